/*
 * Carries the shell calls over JNI to static methods of the Android activity class. Each JniShell
 * method goes through a free function, which looks up the class and method with getStaticMethod(),
 * makes the call and cleans up with finishCall(). Failures end in a debug log line, and the caller
 * is not told. The lookup is repeated on each call, so no Java reference is kept between calls.
 */
#include "core/jni/JniShell.hpp"

#include "engine/base/Log.hpp"
#include "engine/platform/JniHelper.hpp"

#include <jni.h>

#include <string>

namespace {

constexpr const char* kTag = "BrowserLauncher";

void logLine(const std::string& text) { eng::Log::debug(kTag, text); }

// A failed lookup or call leaves a Java exception pending, which would break
// every later JNI call on this thread; drop it.
bool clearPendingException(JNIEnv* env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

struct StaticMethod {
    JNIEnv* env = nullptr;
    jclass classID = nullptr; // local reference, deleted by the caller
    jmethodID methodID = nullptr;
};

bool getStaticMethod(StaticMethod& m, const char* name, const char* signature)
{
    auto* vm = static_cast<JavaVM*>(eng::JniHelper::getJavaVM());
    if (!vm) {
        logLine("No Java VM");
        return false;
    }
    JNIEnv* env = nullptr;
    // A failure here is logged but not final: on a thread not yet attached, the attach below
    // supplies the environment.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK)
        logLine("Failed to get the environment using GetEnv()");
    // Attaching an attached thread is harmless; the thread is never detached.
#if defined(__ANDROID__)
    const jint attached = vm->AttachCurrentThread(&env, nullptr);
#else
    // Desktop JDK headers declare this parameter as void**, Android's as JNIEnv**, hence the two
    // forms.
    const jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (attached < 0)
        logLine("Failed to get the environment using AttachCurrentThread()");
    // The environment pointer decides, not the two result codes above.
    if (!env)
        return false;

    const std::string& classPath = eng::JniHelper::getActivityClassName();
    jclass cls = env->FindClass(classPath.c_str());
    if (!cls) {
        clearPendingException(env);
        logLine("Failed to find class of " + classPath);
        return false;
    }
    jmethodID id = env->GetStaticMethodID(cls, name, signature);
    if (!id) {
        clearPendingException(env);
        logLine(std::string("Failed to find static method id of ") + name);
        // The caller gets nothing to clean up on failure, so the class reference is released here.
        env->DeleteLocalRef(cls);
        return false;
    }
    // Filled in only on success; from then on the caller owes a finishCall().
    m.env = env;
    m.classID = cls;
    m.methodID = id;
    return true;
}

// After the call: an exception thrown by the Java method is logged and
// cleared, then the local references are dropped.
void finishCall(const StaticMethod& m, const char* name, jstring text = nullptr)
{
    // The exception is cleared first so that this thread can make JNI calls again. The references
    // are deleted by hand because on a natively attached thread they would otherwise pile up until
    // it detaches.
    if (clearPendingException(m.env))
        logLine(std::string("Exception in ") + name + ", cleared");
    if (text)
        m.env->DeleteLocalRef(text);
    m.env->DeleteLocalRef(m.classID);
}

void callVoid(const char* name)
{
    StaticMethod m;
    // "()V" stands for a method with no arguments and no result; the Java side must declare it
    // static with exactly this signature.
    if (!getStaticMethod(m, name, "()V"))
        return;
    m.env->CallStaticVoidMethod(m.classID, m.methodID);
    finishCall(m, name);
}

} // namespace

void launchUrlJNI(const char* url)
{
    if (!url)
        return;
    StaticMethod m;
    if (!getStaticMethod(m, "launchUrl", "(Ljava/lang/String;)V"))
        return;
    jstring text = m.env->NewStringUTF(url);
    // A null string comes with a pending Java exception, which finishCall() clears along with the
    // class reference.
    if (!text) {
        logLine("Failed to make a Java string for launchUrl");
        finishCall(m, "launchUrl");
        return;
    }
    m.env->CallStaticVoidMethod(m.classID, m.methodID, text);
    finishCall(m, "launchUrl", text);
}

// These names are looked up at run time, so they must match the Java methods letter for letter; a
// mismatch shows up only as a log line.
void startAdmobJNI() { callVoid("startAdmob"); }
void ResumeAdJNI() { callVoid("ResumeAd"); }
void stopAdJNI() { callVoid("stopAd"); }
void readyInterJNI() { callVoid("readyInter"); }
void showAdmobInterJNI() { callVoid("showAdmobInter"); }

void JniShell::launchUrl(const char* url) { launchUrlJNI(url); }
void JniShell::startAdmob() { startAdmobJNI(); }
void JniShell::ResumeAd() { ResumeAdJNI(); }
void JniShell::stopAd() { stopAdJNI(); }
void JniShell::readyInter() { readyInterJNI(); }
void JniShell::showAdmobInter() { showAdmobInterJNI(); }
