#include "core/DesktopShell.hpp"

#include "core/LinkCheck.hpp"
#include "engine/base/Log.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <system_error>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {
constexpr const char* kTag = "BrowserLauncher";

bool& opensPrograms()
{
    static bool on = false;
    return on;
}
} // namespace

void DesktopShell::setOpensPrograms(bool on) { ::opensPrograms() = on; }
bool DesktopShell::opensPrograms() { return ::opensPrograms(); }

void DesktopShell::launchUrl(const char* url)
{
    if (!url || !*url)
        return;
    const std::string link(url);
    eng::Log::debug(kTag, "launchUrl " + link);
    // The opener would run anything it is given: only https links with a host.
    if (!linkcheck::isOpenableLink(link)) {
        eng::Log::debug(kTag, "not an https link with a host, not opened");
        return;
    }
    if (!::opensPrograms()) {
        eng::Log::debug(kTag, "no window: not handed to the opener");
        return;
    }
    if (std::getenv("DORV_NO_OPENER"))
        return;
    const char* opener = std::getenv("DORV_OPENER");
    if (!opener || !*opener)
        opener = "xdg-open";
    char* argv[] = {const_cast<char*>(opener), const_cast<char*>(link.c_str()), nullptr};
    pid_t pid = 0;
    if (const int e = posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ); e != 0) {
        eng::Log::debug(kTag, std::string("could not start ") + opener + ": " + std::strerror(e));
        return;
    }
    // The opener may take its time (a browser that stays in front): the game
    // goes on, and a waiter that touches nothing else reaps it when it ends.
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error& e) {
        // No waiter: the opener is left to end on its own (a zombie until the game exits).
        eng::Log::debug(kTag, std::string("cannot wait for the opener: ") + e.what());
    }
}

void DesktopShell::startAdmob() { eng::Log::debug(kTag, "startAdmob"); }
void DesktopShell::ResumeAd() { eng::Log::debug(kTag, "ResumeAd"); }
void DesktopShell::stopAd() { eng::Log::debug(kTag, "stopAd"); }
void DesktopShell::readyInter() { eng::Log::debug(kTag, "readyInter"); }
void DesktopShell::showAdmobInter() { eng::Log::debug(kTag, "showAdmobInter"); }
