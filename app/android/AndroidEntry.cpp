// Android entry point of the game library: the shell loads the library, the
// game's application object comes into being and the bridge to the shell's
// activity is installed. The engine's Android support drives the application
// from there. Not part of the desktop build.
#include "app/RouteTable.hpp"
#include "core/GameApp.hpp"
#include "core/PlatformShell.hpp"
#include "core/jni/JniShell.hpp"
#include "engine/platform/JniHelper.hpp"

#include <jni.h>

#include <memory>

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*)
{
    eng::JniHelper::setJavaVM(vm);
    PlatformShell::set(std::make_unique<JniShell>());
    // Every screen the title leads to, before the first scene is made.
    fillRouteTable();
    // Lives for the whole process, like the library.
    static GameApp app;
    return JNI_VERSION_1_4;
}
