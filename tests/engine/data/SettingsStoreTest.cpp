/*
 * Drives the settings store against real files: values across a restart, damaged or unreadable
 * files, failed writes and leftover temporaries. It also checks how a Director frame paces the
 * store's writes together with the files queued in FileUtils. The store, Director, FileUtils and
 * the rename hook are shared by the whole process, so tests reset what they use. Many checks
 * reopen the store first, so that the answer comes from disk and not from memory.
 */
#include "engine/data/AtomicFile.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/SettingsStore.hpp"
#include "engine/director/Director.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scheduler/Scheduler.hpp"

#include "DataTestSupport.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using eng::SettingsStore;
using eng::Value;
using eng::ValueMap;

namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }
    // Stands in for a restart: the store is set up again on the same path, and changes that were
    // not flushed are lost. Use the returned reference from then on, not one taken earlier.
    SettingsStore& reopen()
    {
        SettingsStore::resetForTests(path);
        return SettingsStore::getInstance();
    }
    SettingsStore& store() { return SettingsStore::getInstance(); }

    datatest::TempFolder dir;
    // Initialised from dir, so it must stay declared after it.
    std::string path = dir.file("settings.plist");
};

TEST_F(Settings, TypedValuesSurviveARestart)
{
    store().setIntegerForKey("CountryStatus", 2);
    store().setBoolForKey("soundStatus", false);
    store().setFloatForKey("A_clr_lv_1_3", 999.9f);
    store().setDoubleForKey("d", 0.1);
    // A string made of digits must come back as the same string; taken for a number it would lose
    // its zeros.
    store().setStringForKey("missionClear1_A", "000000000000000000000");
    store().setStringForKey("odd", "<&> \xea\xb0\x80");
    store().flush();

    SettingsStore& s = reopen();
    EXPECT_EQ(s.getIntegerForKey("CountryStatus"), 2);
    EXPECT_FALSE(s.getBoolForKey("soundStatus", true));
    EXPECT_EQ(s.getFloatForKey("A_clr_lv_1_3"), 999.9f);
    EXPECT_EQ(s.getDoubleForKey("d"), 0.1);
    EXPECT_EQ(s.getStringForKey("missionClear1_A"), "000000000000000000000");
    EXPECT_EQ(s.getStringForKey("odd"), "<&> \xea\xb0\x80");
}

TEST_F(Settings, AbsentKeysGiveTheDefaultAndWriteNothing)
{
    // With no default given, an absent integer reads as 0. None of these reads may store the
    // default it returns, which hasKey and the flush then confirm.
    EXPECT_EQ(store().getIntegerForKey("RoundTimeStatus"), 0);
    EXPECT_TRUE(store().getBoolForKey("bgmStatus", true));
    EXPECT_FLOAT_EQ(store().getFloatForKey("A_clr_lv_1_1", 999.9f), 999.9f);
    EXPECT_EQ(store().getStringForKey("missionClear1_A", "none"), "none");
    EXPECT_FALSE(store().hasKey("RoundTimeStatus"));
    store().flush();
    struct stat st {};
    EXPECT_NE(::stat(path.c_str(), &st), 0);  // no file made by reading
}

TEST_F(Settings, UnflushedChangesAreNotWritten)
{
    store().setIntegerForKey("a", 1);
    store().flush();
    // Set but never flushed, so the reopened store must still see the 1 on disk.
    store().setIntegerForKey("a", 2);
    EXPECT_EQ(reopen().getIntegerForKey("a"), 1);
}

TEST_F(Settings, ValuesOfAnotherTypeConvertOrGiveTheDefaultAndKeepTheRest)
{
    ValueMap stored{
        {"text12", Value("12")},       {"textAbc", Value("abc")}, {"int5", Value(5)},
        {"real", Value(2.75)},         {"textTrue", Value("true")}, {"dict", Value(ValueMap{{"x", Value(1)}})},
        {"int1", Value(1)},
    };
    // Written around the store, so that the file can hold types its getters do not expect.
    ASSERT_TRUE(eng::FileUtils::getInstance().writeToFile(stored, path));
    SettingsStore& s = reopen();
    EXPECT_EQ(s.getIntegerForKey("text12", -1), 12);
    EXPECT_EQ(s.getIntegerForKey("textAbc", -1), -1);
    // The fraction is dropped, not rounded: 2.75 gives 2.
    EXPECT_EQ(s.getIntegerForKey("real", -1), 2);
    EXPECT_EQ(s.getIntegerForKey("dict", -1), -1);
    EXPECT_EQ(s.getStringForKey("int5"), "5");
    EXPECT_EQ(s.getStringForKey("dict", "d"), "d");
    EXPECT_TRUE(s.getBoolForKey("textTrue"));
    EXPECT_TRUE(s.getBoolForKey("int1"));
    // Asked with both defaults, so that a fixed answer for unusable text could not pass.
    EXPECT_TRUE(s.getBoolForKey("textAbc", true));
    EXPECT_FALSE(s.getBoolForKey("textAbc", false));
    EXPECT_DOUBLE_EQ(s.getDoubleForKey("text12"), 12.0);

    // Saving one key rewrites the file, and the other entries must keep their stored types:
    // reading "12" as a number must not turn it into one, and the dictionary no getter could use
    // must survive.
    s.setIntegerForKey("new", 1);
    s.flush();
    ValueMap after = eng::FileUtils::getInstance().getValueMapFromFile(path);
    stored["new"] = Value(1);
    EXPECT_EQ(after, stored);
}

TEST_F(Settings, DamagedFileIsKeptAsideAndDefaultsAreUsed)
{
    const std::string damaged[] = {
        "<?xml version=\"1.0\"?><plist><dict><key>soundStatus</key><false/>",  // torn write
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>",       // wrong root
        std::string("bplist00\xff\xff", 10),
    };
    // Copies from earlier rounds stay in the folder, so round n must pick the suffix n and not
    // overwrite one of them.
    int n = 0;
    for (const std::string& bytes : damaged) {
        ++n;
        SCOPED_TRACE(n);
        dir.write("settings.plist", bytes);
        // Has to exist before the reopen to catch the report. Three getters follow, yet one line
        // is expected, so the damage is reported once and not for each read.
        datatest::LogCapture log;
        SettingsStore& s = reopen();
        EXPECT_TRUE(s.getBoolForKey("soundStatus", true));
        EXPECT_EQ(s.getIntegerForKey("CountryStatus"), 0);
        EXPECT_TRUE(s.getBoolForKey("bgmStatus", true));
        ASSERT_EQ(log.lines.size(), 1u);
        const std::string aside = path + ".damaged-" + std::to_string(n);
        EXPECT_NE(log.lines[0].find(path), std::string::npos);
        EXPECT_NE(log.lines[0].find(aside), std::string::npos);
        EXPECT_EQ(s.getDamagedCopyPath(), aside);
        EXPECT_EQ(datatest::readFile(aside), bytes);  // kept byte for byte

        // Once the bad file is out of the way the store must work normally: the new value reaches
        // the old path, and opening that file adds no further log line.
        s.setIntegerForKey("CountryStatus", 3);
        s.flush();
        EXPECT_EQ(reopen().getIntegerForKey("CountryStatus"), 3);
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST_F(Settings, FailedFlushIsReportedAndRetried)
{
    // The folder "later" does not exist yet, so writing there fails until it is made below.
    std::string missing = dir.file("later/settings.plist");
    SettingsStore::resetForTests(missing);
    SettingsStore& s = store();
    s.setIntegerForKey("a", 7);
    {
        datatest::LogCapture log;
        s.flush();
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(missing), std::string::npos);
        // Flushed every frame: the same failure is not said again.
        s.flush();
        s.flush();
        EXPECT_EQ(log.lines.size(), 1u);
    }
    ::mkdir(dir.file("later").c_str(), 0755);
    // No key is set again before this flush, so it writes only if the failed ones left the change
    // pending.
    s.flush();
    SettingsStore::resetForTests(missing);
    EXPECT_EQ(store().getIntegerForKey("a"), 7);
}

// Renames of files the atomic writer makes, counted while the counter lives.
class RenameCount {
public:
    // Starts the shared count from zero and takes the one hook, so two counters must not live at
    // once. The count is static because the hook captures nothing.
    RenameCount()
    {
        renames = 0;
        eng::AtomicFile::setOpHook([](eng::AtomicFile::Op op, const std::string&) {
            renames += op == eng::AtomicFile::Op::Rename;
        });
    }
    // Without this the hook would go on counting writes made by later tests.
    ~RenameCount() { eng::AtomicFile::setOpHook(nullptr); }
    static inline int renames = 0;
};

TEST_F(Settings, AFrameThatSetsManyKeysWritesTheFileOnce)
{
    eng::Director& director = eng::Director::getInstance();
    director.reset();
    eng::RefPtr<eng::Node> owner(eng::Node::create());
    int frame = 0;
    // The callback holds references to locals of this test, so it must not run after the test body
    // ends.
    director.getScheduler()->schedule(
        [&](float) {
            ++frame;
            if (frame == 1)
                for (int k = 0; k < 30; ++k)
                    store().setIntegerForKey("Key_" + std::to_string(k), k);
        },
        owner.get(), "setter", 0.f, false);
    RenameCount count;
    // Nothing here calls flush: the step itself has to write, after the callback has set its 30
    // keys. The write shows as one rename.
    director.step(1.f / 60);
    EXPECT_EQ(RenameCount::renames, 1);
    director.step(1.f / 60); // nothing changed: nothing written
    EXPECT_EQ(RenameCount::renames, 1);
    director.reset();
    // What the frame set is on disk, all of it.
    SettingsStore::resetForTests(path);
    // Key_0 holds 0, the same as the usual default, so -1 is passed to tell a stored 0 from a
    // missing key.
    EXPECT_EQ(store().getIntegerForKey("Key_0", -1), 0);
    EXPECT_EQ(store().getIntegerForKey("Key_29", -1), 29);
}

// One durable write a frame: the settings first, then each waiting file in
// the order it was queued; a waiting file reads as its queued contents.
TEST_F(Settings, AFrameMakesOneDurableWriteAndQueuedFilesFollowOneAFrame)
{
    eng::Director& director = eng::Director::getInstance();
    director.reset();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string logA = dir.file("logA.plist"), logB = dir.file("logB.plist");
    auto row = [](int n) {
        ValueMap m;
        m["n"] = Value(n);
        return m;
    };
    // Gives -1 when the file cannot be read, a value no row uses.
    auto nOf = [](const std::string& p) {
        const auto got = eng::FileUtils::readPlistAt(p);
        return got.state == eng::FileUtils::PlistAtPath::State::Read ? got.value.asValueMap().at("n").asInt() : -1;
    };
    eng::RefPtr<eng::Node> owner(eng::Node::create());
    int frame = 0;
    director.getScheduler()->schedule(
        [&](float) {
            // Work is queued in the first frame alone, so the later frames show the queue draining
            // by itself.
            if (++frame != 1)
                return;
            store().setIntegerForKey("a", 1);
            // The assertion returns from the callback, not from the test, which is allowed because
            // the callback returns nothing.
            ASSERT_TRUE(files.queueWriteToFile(row(1), logA));
            ASSERT_TRUE(files.queueWriteToFile(row(2), logB));
            ASSERT_TRUE(files.queueWriteToFile(row(3), logA)); // replaces the waiting version
        },
        owner.get(), "setter", 0.f, false);
    RenameCount count;
    // Frame 1 writes the settings, frame 2 logA, frame 3 logB, and frame 4 finds nothing to do.
    // The second version of logA keeps the place of the first, so it still goes before logB, and
    // the replaced row costs no write.
    const std::vector<std::pair<int, std::vector<bool>>> afterFrame = {
        // renames so far, and which of settings, logA, logB are on disk
        {1, {true, false, false}}, {2, {true, true, false}}, {3, {true, true, true}}, {3, {true, true, true}}};
    for (const auto& [renames, onDisk] : afterFrame) {
        director.step(1.f / 60);
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(RenameCount::renames, renames);
        EXPECT_EQ(std::filesystem::exists(path), onDisk[0]);
        EXPECT_EQ(std::filesystem::exists(logA), onDisk[1]);
        EXPECT_EQ(std::filesystem::exists(logB), onDisk[2]);
        // After frame 1 neither log is on disk, yet both must already read as their latest queued
        // rows.
        EXPECT_EQ(nOf(logA), 3); // read back whether waiting or written
        EXPECT_EQ(nOf(logB), 2);
    }
    EXPECT_FALSE(files.hasQueuedWrites());

    // Going to the background or quitting writes everything that still waits.
    ASSERT_TRUE(files.queueWriteToFile(row(4), logA));
    ASSERT_TRUE(files.queueWriteToFile(row(5), logB));
    files.writeAllQueued();
    // Three renames from the frames plus one for each of the two files just queued.
    EXPECT_EQ(RenameCount::renames, 5);
    EXPECT_FALSE(files.hasQueuedWrites());
    director.reset();
    files.reset();
    EXPECT_EQ(nOf(logA), 4);
    EXPECT_EQ(nOf(logB), 5);
}

TEST_F(Settings, TemporariesLeftByInterruptedWritesAreRemovedOnOpen)
{
    store().setIntegerForKey("a", 1);
    store().flush();
    // What counts as a leftover is the settings file's own name, then ".tmp-" and exactly six
    // letters or digits.
    const std::string ours[] = {"settings.plist.tmp-AbC123", "settings.plist.tmp-000000"};
    // Near misses that must survive: five characters, seven, one that is a dot, another file's
    // temporary, a damaged copy and an unrelated file.
    const std::string others[] = {"settings.plist.tmp-AbC12", "settings.plist.tmp-AbC1234", "settings.plist.tmp-Ab.123",
                                  "other.plist.tmp-AbC123", "settings.plist.damaged-1", "notes.txt"};
    for (const auto& n : ours)
        dir.write(n, "<?xml");
    for (const auto& n : others)
        dir.write(n, "keep");
    datatest::LogCapture log;
    EXPECT_EQ(reopen().getIntegerForKey("a"), 1);
    for (const auto& n : ours)
        EXPECT_FALSE(std::filesystem::exists(dir.file(n))) << n;
    for (const auto& n : others)
        EXPECT_TRUE(std::filesystem::exists(dir.file(n))) << n;
    ASSERT_EQ(log.lines.size(), 1u);
    // Both removals share one line that carries their number.
    EXPECT_NE(log.lines[0].find("removed 2"), std::string::npos) << log.lines[0];
}

TEST_F(Settings, AFileThatCannotBeReadIsReportedAndNeitherMovedNorOverwritten)
{
    // A folder where the file should be reads as an error whoever runs the test
    // (permissions do not stop the superuser).
    std::filesystem::create_directories(path);
    dir.write("settings.plist/inside", "kept");
    datatest::LogCapture log;
    SettingsStore& s = reopen();
    EXPECT_TRUE(s.getBoolForKey("soundStatus", true));
    // Unreadable is not damaged: the contents are unknown, so no copy may be made and the log must
    // not speak of damage.
    EXPECT_EQ(s.getDamagedCopyPath(), "");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("unreadable"), std::string::npos) << log.lines[0];
    EXPECT_EQ(log.lines[0].find("damaged"), std::string::npos) << log.lines[0];
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));
    s.setIntegerForKey("CountryStatus", 3);
    // The store never saw what is at this path, so even with a changed key the flush must not
    // replace it.
    s.flush();
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(datatest::readFile(dir.file("settings.plist/inside")), "kept");
}

TEST_F(Settings, ADamagedFileThatCannotBeMovedAsideSaysSoAndIsKept)
{
    // The copy's name is longer than a file name may be, so the rename fails.
    const std::string longPath = dir.file(std::string(240, 's') + ".plist");
    // The name has 240 letters plus ".plist", 246 bytes, which fits the usual limit of 255. Adding
    // ".damaged-1" makes 256, one too many.
    const std::string bytes = "<?xml version=\"1.0\"?><plist><dict><key>a</key>";
    std::ofstream(longPath, std::ios::binary) << bytes;
    datatest::LogCapture log;
    SettingsStore::resetForTests(longPath);
    SettingsStore& s = store();
    EXPECT_EQ(s.getIntegerForKey("a", 5), 5);
    EXPECT_EQ(s.getDamagedCopyPath(), "");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].find("moved to"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("stays where it is"), std::string::npos) << log.lines[0];
    // With no copy made, writing here would destroy the last trace of the old settings, so the
    // flush has to leave the file alone.
    s.setIntegerForKey("a", 6);
    s.flush();
    EXPECT_EQ(datatest::readFile(longPath), bytes); // the only copy stays
}

TEST_F(Settings, ABinaryFileThatWouldExpandPastTheBoundIsDamagedAndMovedAside)
{
    // About 100 KB on disk that would be 100 MB as values.
    const std::string bytes = datatest::expandingBinaryDoc(100 * 1024, 1000);
    dir.write("settings.plist", bytes);
    datatest::LogCapture log;
    SettingsStore& s = reopen();
    EXPECT_FALSE(s.hasKey("a"));
    // Being too large once expanded is treated as damage, not as unreadable, so the file is moved
    // aside byte for byte and the log passes on the parser's reason.
    EXPECT_EQ(s.getDamagedCopyPath(), path + ".damaged-1");
    EXPECT_EQ(datatest::readFile(path + ".damaged-1"), bytes);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("MB in memory"), std::string::npos) << log.lines[0];
}

} // namespace
