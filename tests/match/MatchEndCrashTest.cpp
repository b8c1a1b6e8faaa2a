// The end of a match is one change of the stored progress: a process killed
// at any system call of any file write from the knock-out to the hand-over
// leaves the ten-play history and the play count both as they were before the
// match or both as they are after it, never a mix.
#include "tests/match/TaisenFixture.hpp"

#include "engine/data/AtomicFile.hpp"
#include "engine/data/PlistReader.hpp"

#include <array>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using eng::AtomicFile;

constexpr int kMode = Mode_Challenge;
constexpr int kCourse = 2;
constexpr int kFinished = 0;
constexpr int kKilled = 9;

// The child process stops itself before its n-th file operation.
int opsLeft = -1;
std::array<int, 6> opCounts{};

void countOrDie(AtomicFile::Op op, const std::string&)
{
    if (opsLeft > 0 && --opsLeft == 0)
        ::_exit(kKilled);
    ++opCounts[static_cast<std::size_t>(op)];
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::string("(none)");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (bytes != "(none)")
        std::ofstream(path, std::ios::binary) << bytes;
}

// The history of the course and its play count as the file holds them.
struct Progress {
    std::vector<std::string> slots; // "hits/misses/time" of slots 1 to 10
    int count = -1;
    bool operator==(const Progress&) const = default;
};

std::string describe(const Progress& p)
{
    std::string s = "count " + std::to_string(p.count) + ", history";
    for (const auto& slot : p.slots)
        s += " " + slot;
    return s;
}

class MatchEndCrash : public taisentest::BattleTest {
protected:
    std::string settingsPath() const { return root + "/w/settings.plist"; }

    Progress progressOnDisk() const
    {
        std::string error;
        auto v = eng::PlistReader::parse(readFile(settingsPath()), &error);
        EXPECT_TRUE(v) << error;
        Progress p;
        if (!v)
            return p;
        const eng::ValueMap& m = v->asValueMap();
        auto get = [&m](const std::string& key) {
            auto it = m.find(key);
            return it == m.end() ? std::string("-") : it->second.asString();
        };
        const std::string prefix = GameManager::modeStr(kMode) + "_";
        const std::string tail = "_lv_" + std::to_string(kCourse) + "_";
        for (int s = 1; s <= 10; ++s)
            p.slots.push_back(get(prefix + "hit" + tail + std::to_string(s)) + "/" +
                              get(prefix + "mis" + tail + std::to_string(s)) + "/" +
                              get(prefix + "clr" + tail + std::to_string(s)));
        const std::string count = get("Box_PlayCnt_" + std::to_string(kMode) + "_" + std::to_string(kCourse));
        p.count = count == "-" ? 0 : std::stoi(count);
        return p;
    }

    // Runs the rest of the match in a child that stops before its killAt-th
    // file operation (0: never); the child's exit code. A finished child
    // reports its operation counts, and those of the frame of the end step.
    int runChild(int killAt, std::string* report = nullptr)
    {
        int pipeFds[2];
        EXPECT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeFds[0]);
            opsLeft = killAt;
            opCounts.fill(0);
            AtomicFile::setOpHook(&countOrDie);
            std::array<int, 6> endFrame{};
            const bool handedOver = runUntil(
                [this, &endFrame] {
                    if (TaisenGame* b = battle(); b && endFrame == std::array<int, 6>{} && b->Step >= 180) {
                        endFrame = opCounts; // the end step ran in the frame just stepped
                    }
                    return !routes.empty();
                },
                30.f);
            frame(); // the hand-over's own frame ends and saves
            char buf[256];
            const auto& c = opCounts;
            const int n = std::snprintf(buf, sizeof buf,
                                        "whole end: %d renames, %d fsyncs; up to the end step's frame: %d renames, %d "
                                        "fsyncs; handed over %d",
                                        c[4], c[2] + c[5], endFrame[4], endFrame[2] + endFrame[5], handedOver ? 1 : 0);
            (void)!::write(pipeFds[1], buf, static_cast<std::size_t>(n));
            ::_exit(kFinished);
        }
        ::close(pipeFds[1]);
        char buf[256] = {};
        const ssize_t got = ::read(pipeFds[0], buf, sizeof buf - 1);
        ::close(pipeFds[0]);
        if (report && got > 0)
            *report = std::string(buf, static_cast<std::size_t>(got));
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(MatchEndCrash, AKillAtAnyFileOperationOfAMatchEndLeavesHistoryAndCountOldOrNew)
{
    // Ten earlier plays, each slot different, and their count.
    for (int s = 1; s <= 10; ++s) {
        const std::string tail = "_lv_" + std::to_string(kCourse) + "_" + std::to_string(s);
        store().setIntegerForKey(GameManager::modeStr(kMode) + "_hit" + tail, 100 + s);
        store().setIntegerForKey(GameManager::modeStr(kMode) + "_mis" + tail, 200 + s);
        store().setFloatForKey(GameManager::modeStr(kMode) + "_clr" + tail, 300.f + float(s));
    }
    store().setIntegerForKey("Box_PlayCnt_" + std::to_string(kMode) + "_" + std::to_string(kCourse), 10);
    store().flush();

    // Box to the knock-out; the match ends from there.
    player = taisentest::Player::Right;
    start(kMode, kCourse);
    ASSERT_TRUE(runUntil([this] { return battle()->Step == 140 || battle()->Step == 150; }, 400.f))
        << ::testing::PrintToString(steps);
    store().flush();
    const std::string settingsBefore = readFile(settingsPath());
    const std::string logBefore = readFile(trainingLogPath());
    const Progress before = progressOnDisk();
    ASSERT_EQ(before.count, 10);

    std::string report;
    ASSERT_EQ(runChild(0, &report), kFinished);
    ASSERT_NE(report.find("handed over 1"), std::string::npos) << report;
    const Progress after = progressOnDisk();
    const std::string logAfter = readFile(trainingLogPath());
    ASSERT_EQ(after.count, 11);
    ASSERT_EQ(after.slots[1], before.slots[0]); // shifted
    ASSERT_NE(logAfter, logBefore);
    std::printf("match end from the knock-out: %s\n", report.c_str());

    // Kill before every operation in turn, until a child no longer reaches its kill.
    int kills = 0;
    for (int killAt = 1; killAt < 2000; ++killAt) {
        writeFile(settingsPath(), settingsBefore);
        writeFile(trainingLogPath(), logBefore);
        const int code = runChild(killAt);
        if (code == kFinished)
            break;
        ASSERT_EQ(code, kKilled);
        ++kills;
        const Progress got = progressOnDisk();
        EXPECT_TRUE(got == before || got == after)
            << "killed before operation " << killAt << ": " << describe(got) << "\n  before: " << describe(before)
            << "\n  after:  " << describe(after);
        const std::string log = readFile(trainingLogPath());
        EXPECT_TRUE(log == logBefore || log == logAfter) << "killed before operation " << killAt;
    }
    EXPECT_GT(kills, 0);
    std::printf("%d kills\n", kills);

    // The next start finds no leftovers: the temporaries of the cut writes are removed.
    eng::SettingsStore::resetForTests(settingsPath());
    EXPECT_TRUE(store().hasKey("Box_PlayCnt_1_2"));
    for (const auto& e : std::filesystem::directory_iterator(root + "/w"))
        EXPECT_FALSE(eng::AtomicFile::isTemporaryOf(settingsPath(), e.path().string())) << e.path();
}

} // namespace
