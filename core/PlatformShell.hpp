#pragma once

#include <memory>
#include <string>

// What the app shell offers the game: ads and opening links. On Android it is
// the activity reached over JNI; on the desktop a shell of our own.
class PlatformShell {
public:
    virtual ~PlatformShell() = default;
    virtual void launchUrl(const char* url) = 0;
    virtual void startAdmob() = 0;
    virtual void ResumeAd() = 0;
    virtual void stopAd() = 0;
    virtual void readyInter() = 0;
    virtual void showAdmobInter() = 0;

    // The shell the bridge calls; the platform's own until replaced.
    static PlatformShell& current();
    // Installs another shell (tests, the JNI bridge); null restores the platform's own.
    static void set(std::unique_ptr<PlatformShell> shell);
};
