/*
 * Checks the replaceable sources of random numbers, time and device settings. The random tests
 * compare draws with a reference generator and a scripted sequence, the clock test swaps in a fake
 * and returns to the system clock, and the device tests cover locale names, environment variables
 * and overrides. All of this is state shared by the whole process, so tests put back the default
 * source, clock, variables and platform before they end, and those that rely on a seed set it
 * first.
 */
#include "engine/platform/Clock.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/EngineRandom.hpp"
#include "engine/platform/RandomSource.hpp"

#include "tests/support/FakeClock.hpp"
#include "tests/support/ScriptedRandomSource.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <random>
#include <set>
#include <string>

using eng::Device;
using eng::EngineRandom;
using eng::LanguageType;
using eng::TargetPlatform;

namespace {

TEST(EngineRandom, SameSeedSameDrawsWithTheDocumentedReduction)
{
    EngineRandom::seed(20250304);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i)
        first.push_back(EngineRandom::randomInt(0, 9));

    // The reduction is plain: reject draws at or above the last whole multiple of n, then modulo.
    std::mt19937 reference(20250304);
    // 2^32 is 4294967296 and leaves 6 when divided by 10, so limit is 4294967290 and the six
    // values from there up are rejected. Keeping them would make 0 to 5 slightly likelier than 6
    // to 9.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - (std::uint64_t{1} << 32) % 10;
    for (int i = 0; i < 100; ++i) {
        std::uint64_t v;
        // One result may use up several draws; the reference has to skip the same ones, or the two
        // sequences would drift apart from there on.
        do {
            v = reference();
        } while (v >= limit);
        ASSERT_EQ(first[i], static_cast<int>(v % 10)) << i;
    }
    EngineRandom::seed(20250304);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(EngineRandom::randomInt(0, 9), first[i]);
}

TEST(EngineRandom, RangesAreInclusiveAndSafeAtTheLimits)
{
    EngineRandom::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        int v = EngineRandom::randomInt(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        seen.insert(v);
    }
    // All five values from -2 to 2 must turn up, both ends included; the fixed seed makes the
    // outcome repeatable.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(EngineRandom::randomInt(4, 4), 4);
    // With the bounds the wrong way round, the first argument comes back.
    EXPECT_EQ(EngineRandom::randomInt(5, 1), 5);
    // INT_MIN to INT_MAX spans 2^32 values, a width that fits neither int nor a 32-bit unsigned
    // type, and the second range ends right at the largest int.
    for (int i = 0; i < 100; ++i) {
        (void)EngineRandom::randomInt(INT_MIN, INT_MAX);
        int v = EngineRandom::randomInt(INT_MAX - 1, INT_MAX);
        ASSERT_GE(v, INT_MAX - 1);
        float f = EngineRandom::random01();
        ASSERT_GE(f, 0.f);
        ASSERT_LT(f, 1.f);
    }
}

TEST(RandomSource, ScriptedSequenceThenDefaultAgain)
{
    auto* scripted = testsupport::ScriptedRandomSource::install({5, 0xFFFFFFFFu, 2});
    EXPECT_EQ(eng::RandomSource::draw(), 5u);
    EXPECT_EQ(eng::RandomSource::draw(), 0xFFFFFFFFu);
    EXPECT_EQ(eng::RandomSource::draw(), 2u);
    // The script has three values and starts over, so the fourth draw is 5 again; draws() counts
    // calls, not script entries.
    EXPECT_EQ(eng::RandomSource::draw(), 5u);
    EXPECT_EQ(scripted->draws(), 4u);

    eng::RandomSource::seedDefault(99);
    std::vector<std::uint32_t> run;
    for (int i = 0; i < 10; ++i)
        run.push_back(eng::RandomSource::draw());
    // A script still in place would fail here: ten draws are not a multiple of three, so the
    // second run would start one value further on.
    eng::RandomSource::seedDefault(99);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(eng::RandomSource::draw(), run[i]);
    // A null source selects the default one, so drawing still works afterwards.
    eng::RandomSource::set(nullptr);
    (void)eng::RandomSource::draw();
}

TEST(Clock, FakeClockIsInjectableAndSystemClockIsReal)
{
    auto* fake = testsupport::FakeClock::install(100.25);
    EXPECT_DOUBLE_EQ(eng::Clock::now(), 100.25);
    fake->advance(0.000001);
    EXPECT_DOUBLE_EQ(eng::Clock::now(), 100.250001);
    // Local time is given field by field and does not follow from the 100.25 s above. Months count
    // from 0, so 2 is March.
    fake->setLocalTime({2025, 2, 4, 9, 5, 7});
    EXPECT_EQ(eng::Clock::localNow(), (eng::Clock::LocalTime{2025, 2, 4, 9, 5, 7}));
    eng::Clock::set(nullptr);

    // Whole seconds are read first, so now() with its fraction cannot be lower unless the system
    // time is set back; 5 s leave room for a slow machine.
    double before = static_cast<double>(std::time(nullptr));
    double now = eng::Clock::now();
    EXPECT_GE(now, before);
    EXPECT_LT(now, before + 5);

    std::time_t t = std::time(nullptr);
    std::tm tm {};
    ::localtime_r(&t, &tm);
    // Only the date is compared, since the time of day may move on between the two readings.
    eng::Clock::LocalTime lt = eng::Clock::localNow();
    EXPECT_EQ(lt.year, tm.tm_year + 1900);
    EXPECT_EQ(lt.month, tm.tm_mon);  // counted from 0
    EXPECT_EQ(lt.day, tm.tm_mday);
}

// The language part alone decides, in either letter case and with "_" or "-" after it. "C",
// "POSIX" and an unknown code such as "xx" give English.
TEST(Device, LanguageFromLocaleNames)
{
    const std::pair<const char*, LanguageType> cases[] = {
        {"ja_JP.UTF-8", LanguageType::Japanese}, {"en_US.UTF-8", LanguageType::English},
        {"fr_FR", LanguageType::French},         {"es", LanguageType::Spanish},
        {"ko_KR.UTF-8", LanguageType::Korean},   {"pt-BR", LanguageType::Portuguese},
        {"de_DE@euro", LanguageType::German},    {"C", LanguageType::English},
        {"POSIX", LanguageType::English},        {"", LanguageType::English},
        {"xx_YY", LanguageType::English},        {"JA_jp", LanguageType::Japanese},
    };
    for (const auto& [locale, lang] : cases)
        EXPECT_EQ(Device::languageFromLocale(locale), lang) << locale;
    // These numbers matter in themselves, because languages are also passed as plain ints: 9 is
    // read and 5 is set that way in the next test.
    EXPECT_EQ(static_cast<int>(LanguageType::Japanese), 9);
    EXPECT_EQ(static_cast<int>(LanguageType::English), 0);
    EXPECT_EQ(static_cast<int>(LanguageType::French), 2);
    EXPECT_EQ(static_cast<int>(LanguageType::Spanish), 5);
}

TEST(Device, EnvironmentPrecedenceAndOverrides)
{
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The optional keeps an unset variable apart from one set to an empty string, and the copy is
    // needed because getenv's pointer may not survive unsetenv.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const char* v : vars) {
        const char* cur = std::getenv(v);
        saved.emplace_back(v, cur ? std::optional<std::string>(cur) : std::nullopt);
        ::unsetenv(v);
    }
    Device::resetCurrentLanguage();
    EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::English);
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::French);
    ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
    // LC_ALL wins over LANG, and the change is seen without a reset, so the environment is read
    // again on each of these calls.
    EXPECT_EQ(Device::getCurrentLanguageNumber(), 9);

    Device::setCurrentLanguage(LanguageType::Korean);
    EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::Korean);
    Device::setCurrentLanguage(5);
    EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::Spanish);
    // The override only hid the environment; LC_ALL still names Japanese, which therefore returns.
    Device::resetCurrentLanguage();
    EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::Japanese);

    // The checks above are EXPECTs, so this loop runs even when one fails. An ASSERT would return
    // early and leave the variables changed for later tests.
    for (const auto& [name, value] : saved) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }

    EXPECT_EQ(Device::getTargetPlatform(), TargetPlatform::Linux);
    Device::setTargetPlatform(TargetPlatform::IPad);
    EXPECT_EQ(Device::getTargetPlatformNumber(), 5);
    Device::setTargetPlatform(TargetPlatform::IPhone);
    EXPECT_EQ(Device::getTargetPlatformNumber(), 4);
    Device::resetTargetPlatform();
    EXPECT_EQ(Device::getTargetPlatform(), TargetPlatform::Linux);
}

} // namespace
