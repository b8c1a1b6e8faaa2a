// The JNI bridge against a real Java VM: stand-in shell classes of our own
// (tests/fixtures/jni) record what they are asked. The VM runs with
// -Xcheck:jni, whose warnings (local references left behind, calls made with
// an exception pending) are captured and must stay empty.
#include "core/NativeCodeLauncher.hpp"
#include "core/PlatformShell.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/JniHelper.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#if defined(DORV_HAVE_JNI) && defined(DORV_JNI_TEST_CLASSPATH)
#define DORV_JNI_TEST 1
#include "core/jni/JniShell.hpp"

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <sstream>
#include <thread>

// The VM is never destroyed (one per process), so what it allocated is still
// held at exit; that is not ours to report.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\n";
}
#endif

namespace {

#if defined(DORV_JNI_TEST)

constexpr const char* kShell = "org/dorv/testshell/ShellActivity";
constexpr const char* kPartial = "org/dorv/testshell/PartialActivity";
constexpr const char* kThrowing = "org/dorv/testshell/ThrowingActivity";
constexpr const char* kMissing = "org/dorv/testshell/NoSuchActivity";

// Everything the VM printed (its -Xcheck:jni warnings among it).
std::string& vmOutput()
{
    static std::string text;
    return text;
}

jint JNICALL captureVmOutput(FILE*, const char* format, va_list args)
{
    char line[2048];
    const int n = std::vsnprintf(line, sizeof line, format, args);
    vmOutput() += line;
    return n;
}

// Only one VM can be made per process: it is made on first use and kept.
JavaVM* testVM()
{
    static JavaVM* vm = [] {
        // A small VM that leaves the process's signals and /tmp alone.
        std::vector<std::string> texts = {std::string("-Djava.class.path=") + DORV_JNI_TEST_CLASSPATH,
                                          "-Xcheck:jni", "-Xrs", "-Xmx32m", "-XX:+UseSerialGC",
                                          "-XX:-UsePerfData", "vfprintf"};
        std::vector<JavaVMOption> options(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i)
            options[i].optionString = texts[i].data();
        options.back().extraInfo = reinterpret_cast<void*>(&captureVmOutput);
        JavaVMInitArgs args = {};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(options.size());
        args.options = options.data();
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* made = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return made;
    }();
    return vm;
}

JNIEnv* mainEnv()
{
    JNIEnv* env = nullptr;
    testVM()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    return env;
}

// The calls the stand-in shells recorded since the last look, oldest first.
std::vector<std::string> takeJavaCalls()
{
    JNIEnv* env = mainEnv();
    jclass recorder = env->FindClass("org/dorv/testshell/Recorder");
    if (!recorder) {
        env->ExceptionClear();
        ADD_FAILURE() << "Recorder class not on the class path";
        return {};
    }
    jmethodID drain = env->GetStaticMethodID(recorder, "drain", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(recorder, drain));
    env->ExceptionCheck();
    std::vector<std::string> calls;
    if (text) {
        const char* chars = env->GetStringUTFChars(text, nullptr);
        std::istringstream lines(chars);
        for (std::string line; std::getline(lines, line);)
            calls.push_back(line);
        env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(recorder);
    return calls;
}

class JniShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(testVM(), nullptr) << "Java VM could not be created";
        previousSink_ = eng::Log::setSink([this](eng::LogLevel, std::string_view tag, std::string_view msg) {
            if (tag == "BrowserLauncher")
                logged.emplace_back(msg);
        });
        eng::JniHelper::setJavaVM(testVM());
        eng::JniHelper::setActivityClassName(kShell);
        PlatformShell::set(std::make_unique<JniShell>());
        takeJavaCalls();
        vmOutput().clear();
    }

    void TearDown() override
    {
        EXPECT_TRUE(vmOutput().empty()) << "the Java VM's JNI checks complained:\n" << vmOutput().substr(0, 800);
        if (testVM()) {
            EXPECT_FALSE(mainEnv()->ExceptionCheck()) << "a Java exception was left pending";
        }
        PlatformShell::set(nullptr);
        eng::JniHelper::setJavaVM(nullptr);
        eng::JniHelper::setActivityClassName(eng::JniHelper::kDefaultActivityClass);
        eng::Log::setSink(previousSink_);
    }

    static void callEveryOperation(const char* url)
    {
        NativeCodeLauncher::launchUrl(url);
        NativeCodeLauncher::startAdmob();
        NativeCodeLauncher::ResumeAd();
        NativeCodeLauncher::stopAd();
        NativeCodeLauncher::readyInter();
        NativeCodeLauncher::showAdmobInter();
    }

    std::vector<std::string> logged;

private:
    eng::Log::Sink previousSink_;
};

TEST_F(JniShellTest, EveryOperationCallsItsJavaMethod)
{
    // Korean text checks that the UTF-8 reaches Java intact.
    const std::string url = "https://example.org/app?id=7&q=\xED\x95\x9C\xEA\xB8\x80";
    callEveryOperation(url.c_str());
    NativeCodeLauncher::trackView("Runel TaisenGame");
    NativeCodeLauncher::AudioActive();
    EXPECT_FALSE(NativeCodeLauncher::chkRewardedVideo());

    const std::vector<std::string> expected = {"launchUrl " + url, "startAdmob", "ResumeAd",
                                               "stopAd",           "readyInter", "showAdmobInter"};
    EXPECT_EQ(takeJavaCalls(), expected);
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(JniShellTest, NullUrlIsIgnored)
{
    launchUrlJNI(nullptr);
    NativeCodeLauncher::launchUrl(nullptr);
    EXPECT_TRUE(takeJavaCalls().empty());
    EXPECT_TRUE(logged.empty());
}

TEST_F(JniShellTest, MissingMethodLogsAndOnlyThatOperationIsDropped)
{
    // The partial shell lacks showAdmobInter and has launchUrl with another signature.
    eng::JniHelper::setActivityClassName(kPartial);
    callEveryOperation("https://example.org/");
    EXPECT_EQ(takeJavaCalls(), (std::vector<std::string>{"partial startAdmob", "partial ResumeAd",
                                                         "partial stopAd", "partial readyInter"}));
    EXPECT_EQ(logged, (std::vector<std::string>{"Failed to find static method id of launchUrl",
                                                "Failed to find static method id of showAdmobInter"}));

    // The game goes on: the next calls work.
    eng::JniHelper::setActivityClassName(kShell);
    logged.clear();
    NativeCodeLauncher::showAdmobInter();
    NativeCodeLauncher::launchUrl("https://example.org/next");
    EXPECT_EQ(takeJavaCalls(), (std::vector<std::string>{"showAdmobInter", "launchUrl https://example.org/next"}));
    EXPECT_TRUE(logged.empty());
}

TEST_F(JniShellTest, MissingClassLogsItsPathAndCallsNothing)
{
    eng::JniHelper::setActivityClassName(kMissing);
    callEveryOperation("https://example.org/");
    EXPECT_TRUE(takeJavaCalls().empty());
    ASSERT_EQ(logged.size(), 6u);
    for (const std::string& line : logged)
        EXPECT_EQ(line, std::string("Failed to find class of ") + kMissing);

    eng::JniHelper::setActivityClassName(kShell);
    NativeCodeLauncher::startAdmob();
    EXPECT_EQ(takeJavaCalls(), std::vector<std::string>{"startAdmob"});
}

TEST_F(JniShellTest, ExceptionInJavaIsLoggedAndClearedSoTheNextCallWorks)
{
    eng::JniHelper::setActivityClassName(kThrowing);
    NativeCodeLauncher::startAdmob();
    EXPECT_FALSE(mainEnv()->ExceptionCheck());
    NativeCodeLauncher::launchUrl("https://example.org/x");
    EXPECT_FALSE(mainEnv()->ExceptionCheck());
    EXPECT_EQ(logged, (std::vector<std::string>{"Exception in startAdmob, cleared", "Exception in launchUrl, cleared"}));

    eng::JniHelper::setActivityClassName(kShell);
    NativeCodeLauncher::readyInter();
    EXPECT_EQ(takeJavaCalls(), (std::vector<std::string>{"throwing startAdmob", "throwing launchUrl https://example.org/x",
                                                         "readyInter"}));
}

TEST_F(JniShellTest, LocalReferencesAreReleasedOnEveryPath)
{
    // The checked VM warns once more local references are live than a native
    // frame plans for (32); every path runs more often than that.
    struct Path {
        const char* activity;
    } paths[] = {{kShell}, {kPartial}, {kThrowing}, {kMissing}};
    for (const Path& p : paths) {
        SCOPED_TRACE(p.activity);
        eng::JniHelper::setActivityClassName(p.activity);
        for (int i = 0; i < 40; ++i)
            callEveryOperation("https://example.org/");
        EXPECT_TRUE(vmOutput().empty()) << vmOutput().substr(0, 800);
    }
    takeJavaCalls();
    logged.clear();
}

TEST_F(JniShellTest, AThreadWithoutEnvironmentIsAttachedAndServed)
{
    std::thread worker([] {
        NativeCodeLauncher::stopAd();
        // The bridge never detaches; the test's own thread must before it ends.
        testVM()->DetachCurrentThread();
    });
    worker.join();
    EXPECT_EQ(logged, std::vector<std::string>{"Failed to get the environment using GetEnv()"});
    EXPECT_EQ(takeJavaCalls(), std::vector<std::string>{"stopAd"});
}

TEST_F(JniShellTest, WithoutAJavaVmNothingIsCalled)
{
    eng::JniHelper::setJavaVM(nullptr);
    callEveryOperation("https://example.org/");
    EXPECT_EQ(logged.size(), 6u);
    eng::JniHelper::setJavaVM(testVM());
    EXPECT_TRUE(takeJavaCalls().empty());
}

#else

TEST(JniShellTest, NeedsAJdk)
{
    GTEST_SKIP() << "built without JNI (no JDK found)";
}

#endif

} // namespace
