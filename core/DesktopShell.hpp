#pragma once

#include "core/PlatformShell.hpp"

// The desktop stands in for the app shell: ads are logged, links go to the
// desktop's opener as one argument (never through a shell command line).
class DesktopShell : public PlatformShell {
public:
    void launchUrl(const char* url) override;
    void startAdmob() override;
    void ResumeAd() override;
    void stopAd() override;
    void readyInter() override;
    void showAdmobInter() override;
};
