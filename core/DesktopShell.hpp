#pragma once

#include "core/PlatformShell.hpp"

// The desktop stands in for the app shell: ads are logged; links are checked
// and logged, and in a window handed to the desktop's opener (xdg-open, or
// DORV_OPENER) as one argument, never through a shell command line.
class DesktopShell : public PlatformShell {
public:
    // Whether links may start the opener: only a run in a window, where a
    // person is at the desktop; headless runs and tests start no program.
    static void setOpensPrograms(bool on);
    static bool opensPrograms();

    void launchUrl(const char* url) override;
    void startAdmob() override;
    void ResumeAd() override;
    void stopAd() override;
    void readyInter() override;
    void showAdmobInter() override;
};
