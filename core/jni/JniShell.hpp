#pragma once

#include "core/PlatformShell.hpp"

// The app shell reached over JNI: each operation calls the static void method
// of the same name on the shell's activity class (eng::JniHelper holds the VM
// and the class path). Installed by the Android entry point.
class JniShell : public PlatformShell {
public:
    void launchUrl(const char* url) override;
    void startAdmob() override;
    void ResumeAd() override;
    void stopAd() override;
    void readyInter() override;
    void showAdmobInter() override;
};

// One function per shell method. Each looks the method up, calls it and logs
// any failure under "BrowserLauncher"; none reports back. A null URL is ignored.
void launchUrlJNI(const char* url);
void startAdmobJNI();
void ResumeAdJNI();
void stopAdJNI();
void readyInterJNI();
void showAdmobInterJNI();
