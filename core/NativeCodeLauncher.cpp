/*
 * Sends the game's ad and link calls to one process-wide PlatformShell, recording a trace event
 * just before each is handed over. The shell lives in a single owning slot: current() fills it
 * with a DesktopShell when it is empty, and set() swaps in another. launchUrl alone checks its
 * argument first, so a refused link leaves no trace event.
 */
#include "core/NativeCodeLauncher.hpp"

#include "core/DesktopShell.hpp"
#include "core/LinkCheck.hpp"
#include "core/PlatformShell.hpp"
#include "engine/base/EventTrace.hpp"
#include "engine/base/Log.hpp"

#include <string>

namespace {
// A function-local static is built on first use, so the slot is ready even for a call from another
// file's static initialiser.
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
    // The previous shell is destroyed here, so a reference kept from current() must not be used
    // afterwards.
    installed() = std::move(shell);
}

// The tags go nowhere; the trace shows which screens and events were tagged.
void NativeCodeLauncher::trackView(const char* screenTag)
{
    if (screenTag)
        eng::EventTrace::emit("track", screenTag);
}

void NativeCodeLauncher::launchUrl(const char* url)
{
    if (!url)
        return;
    // The last gate before the shell, which would open whatever it is given.
    if (!linkcheck::isOpenableLink(url)) {
        eng::Log::error("BrowserLauncher", "refused a link that is not an https address with a host");
        return;
    }
    eng::EventTrace::emit("shell", std::string("launchUrl ") + url);
    PlatformShell::current().launchUrl(url);
}

void NativeCodeLauncher::startAdmob()
{
    eng::EventTrace::emit("shell", "startAdmob");
    PlatformShell::current().startAdmob();
}

void NativeCodeLauncher::ResumeAd()
{
    eng::EventTrace::emit("shell", "ResumeAd");
    PlatformShell::current().ResumeAd();
}

void NativeCodeLauncher::stopAd()
{
    eng::EventTrace::emit("shell", "stopAd");
    PlatformShell::current().stopAd();
}

void NativeCodeLauncher::readyInter()
{
    eng::EventTrace::emit("shell", "readyInter");
    PlatformShell::current().readyInter();
}

void NativeCodeLauncher::showAdmobInter()
{
    eng::EventTrace::emit("shell", "showAdmobInter");
    PlatformShell::current().showAdmobInter();
}
void NativeCodeLauncher::AudioActive() {}
bool NativeCodeLauncher::chkRewardedVideo() { return false; }
