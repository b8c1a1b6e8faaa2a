#pragma once

#include <string>

namespace eng {

// Where the game reaches the Java side of an Android app: the process's Java VM
// (given by the Android entry point, or by a test that made one) and the JNI
// class path of the shell's activity class, whose static methods the game calls.
//
// The engine builds without jni.h, so the VM is held untyped; the JNI bridge
// casts it back to JavaVM*. Main thread only.
class JniHelper {
public:
    static constexpr const char* kDefaultActivityClass = "org/dorv/runel/ShellActivity";

    // Not owned: the VM lives as long as the process. Null clears it.
    static void setJavaVM(void* vm);
    static void* getJavaVM();

    // JNI class path, slashes between packages ("org/dorv/runel/ShellActivity").
    static void setActivityClassName(const std::string& path);
    static const std::string& getActivityClassName();
};

} // namespace eng
