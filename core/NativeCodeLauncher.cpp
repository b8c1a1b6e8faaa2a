#include "core/NativeCodeLauncher.hpp"

#include "core/DesktopShell.hpp"
#include "core/PlatformShell.hpp"

namespace {
std::unique_ptr<PlatformShell>& installed()
{
    static std::unique_ptr<PlatformShell> s;
    return s;
}
} // namespace

PlatformShell& PlatformShell::current()
{
    if (!installed())
        installed() = std::make_unique<DesktopShell>();
    return *installed();
}

void PlatformShell::set(std::unique_ptr<PlatformShell> shell)
{
    installed() = std::move(shell);
}

void NativeCodeLauncher::trackView(const char*) {}

void NativeCodeLauncher::launchUrl(const char* url)
{
    if (url)
        PlatformShell::current().launchUrl(url);
}

void NativeCodeLauncher::startAdmob() { PlatformShell::current().startAdmob(); }
void NativeCodeLauncher::ResumeAd() { PlatformShell::current().ResumeAd(); }
void NativeCodeLauncher::stopAd() { PlatformShell::current().stopAd(); }
void NativeCodeLauncher::readyInter() { PlatformShell::current().readyInter(); }
void NativeCodeLauncher::showAdmobInter() { PlatformShell::current().showAdmobInter(); }
void NativeCodeLauncher::AudioActive() {}
bool NativeCodeLauncher::chkRewardedVideo() { return false; }
