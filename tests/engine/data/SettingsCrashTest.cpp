#include "engine/data/PlistReader.hpp"
#include "engine/data/SettingsStore.hpp"

#include "DataTestSupport.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using eng::SettingsStore;
using eng::Value;
using eng::ValueMap;

namespace {

constexpr int kKeys = 300;

// Two complete versions of the settings over the same keys; big enough that a
// write takes a while, so kills land in the middle of writes.
ValueMap version(char which)
{
    ValueMap m;
    for (int k = 0; k < kKeys; ++k) {
        std::string key = "Key_" + std::to_string(k);
        if (k % 3 == 0)
            m[key] = Value(which == 'A' ? k : -k - 1);
        else if (k % 3 == 1)
            m[key] = Value(std::string(40, which) + std::to_string(k));
        else
            m[key] = Value(which == 'A');
    }
    return m;
}

void store(SettingsStore& s, const ValueMap& m)
{
    for (const auto& [key, v] : m) {
        switch (v.getType()) {
        case Value::Type::Integer: s.setIntegerForKey(key, v.asInt()); break;
        case Value::Type::Boolean: s.setBoolForKey(key, v.asBool()); break;
        default: s.setStringForKey(key, v.asString()); break;
        }
    }
    s.flush();
}

TEST(SettingsCrash, KilledWriterLeavesOldOrNewSettingsNeverAMix)
{
    datatest::TempFolder dir;
    const std::string path = dir.file("settings.plist");
    const ValueMap a = version('A');
    const ValueMap b = version('B');
    SettingsStore::resetForTests(path);
    store(SettingsStore::getInstance(), a);

    constexpr int kRounds = 120;
    int sawB = 0;
    int roundsWithWrites = 0;
    // Waits grow while a slow disk lets rounds pass without a finished write.
    int scale = 1;
    for (int round = 0; round < kRounds; ++round) {
        int done[2];
        ASSERT_EQ(::pipe2(done, O_NONBLOCK), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Loop writing B and A alternately until killed; one byte on the pipe per finished write.
            ::close(done[0]);
            SettingsStore::resetForTests(path);
            SettingsStore& s = SettingsStore::getInstance();
            for (unsigned i = 0;; ++i) {
                store(s, i % 2 == 0 ? b : a);
                (void)!::write(done[1], "w", 1);
            }
        }
        ::close(done[1]);
        // Spread the kills over 0.5 ms to about 20 ms after the start.
        std::this_thread::sleep_for(std::chrono::microseconds((500 + (round * 7919) % 20000) * scale));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        char buf[4096];
        ssize_t writes = ::read(done[0], buf, sizeof buf);
        ::close(done[0]);
        if (writes > 0) {
            ++roundsWithWrites;
            scale = scale > 1 ? scale / 2 : 1;
        } else if (scale < 64) {
            scale *= 2;
        }

        std::string error;
        auto root = eng::PlistReader::parse(datatest::readFile(path), &error);
        ASSERT_TRUE(root) << "round " << round << ": " << error;
        const ValueMap& got = root->asValueMap();
        ASSERT_TRUE(got == a || got == b) << "round " << round << ": a torn mix";
        sawB += got == b ? 1 : 0;
    }
    // The kills did land between writes of both versions.
    EXPECT_GT(sawB, 0);
    EXPECT_LT(sawB, kRounds);
    EXPECT_GT(roundsWithWrites, kRounds / 4);

    // The store itself opens the last file without finding it damaged.
    SettingsStore::resetForTests(path);
    SettingsStore::getInstance().hasKey("Key_0");
    EXPECT_EQ(SettingsStore::getInstance().getDamagedCopyPath(), "");
}

} // namespace
