/*
 * Hands web links to an external opener program and answers the ad calls with a log line only. The
 * environment steers launchUrl: DORV_NO_OPENER stops it before anything is started, and
 * DORV_OPENER replaces the default command.
 */
#include "core/DesktopShell.hpp"

#include "engine/base/Log.hpp"

#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace {
constexpr const char* kTag = "BrowserLauncher";

bool isWebLink(const std::string& url)
{
    // With position 0, rfind can match only at the very start; the comparison is case-sensitive,
    // so an upper-case scheme is refused.
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}
} // namespace

void DesktopShell::launchUrl(const char* url)
{
    if (!url || !*url)
        return;
    const std::string link(url);
    eng::Log::debug(kTag, "launchUrl " + link);
    // Only web links are handed on: the opener would run anything else it is given.
    if (!isWebLink(link)) {
        eng::Log::debug(kTag, "not a web link, not opened");
        return;
    }
    // Being set is enough, even to an empty value.
    if (std::getenv("DORV_NO_OPENER"))
        return;
    const char* opener = std::getenv("DORV_OPENER");
    if (!opener)
        opener = "xdg-open";
    char* argv[] = {const_cast<char*>(opener), const_cast<char*>(link.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) {
        eng::Log::debug(kTag, std::string("could not start ") + opener);
        return;
    }
    // The opener returns at once; reap it so no zombie is left.
    int status = 0;
    // This blocks the caller until the child exits, so a command named in DORV_OPENER has to
    // finish promptly.
    waitpid(pid, &status, 0);
}

void DesktopShell::startAdmob() { eng::Log::debug(kTag, "startAdmob"); }
void DesktopShell::ResumeAd() { eng::Log::debug(kTag, "ResumeAd"); }
void DesktopShell::stopAd() { eng::Log::debug(kTag, "stopAd"); }
void DesktopShell::readyInter() { eng::Log::debug(kTag, "readyInter"); }
void DesktopShell::showAdmobInter() { eng::Log::debug(kTag, "showAdmobInter"); }
