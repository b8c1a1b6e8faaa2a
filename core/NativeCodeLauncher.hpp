#pragma once

// The game's only way out to the app shell: banner, interstitial, links.
// Calls never report back; failures are logged under "BrowserLauncher".
// launchUrl hands on only openable links (linkcheck::isOpenableLink).
class NativeCodeLauncher {
public:
    static void trackView(const char* screenTag);
    static void launchUrl(const char* url);
    static void startAdmob();
    static void ResumeAd();
    static void stopAd();
    static void readyInter();
    static void showAdmobInter();
    static void AudioActive();
    static bool chkRewardedVideo();
};
