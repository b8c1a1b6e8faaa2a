/*
 * Checks how FileUtils turns short names into paths, reads bytes, chooses the writable folder and
 * shares cached plist rows. The tests write files under two temporary roots and then ask the
 * FileUtils instance for them by name. That instance is shared between tests, so the fixture sets
 * its roots and search folders before each one and clears them afterwards.
 */
#include "engine/data/FileUtils.hpp"

#include "DataTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

using eng::FileUtils;

namespace {

// Searches first before second. The folders are members, so they still exist while TearDown runs,
// and the shared instance no longer points at them when they are removed.
class FileLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        fu.setResourceRoots({first.path(), second.path()});
        fu.setSearchPaths({"Published-iOS"});
        fu.setSearchResolutionsOrder({"resources-iphonehd"});
        fu.purgeCachedEntries();
    }
    void TearDown() override
    {
        // An observer set by a test captures that test's locals by reference, and those are gone
        // once its body has returned.
        fu.setLookupObserver(nullptr);
        fu.setResourceRoots({});
        fu.setSearchPaths({});
        fu.setSearchResolutionsOrder({});
        fu.setWritablePath("");
        fu.purgeCachedEntries();
    }
    FileUtils& fu = FileUtils::getInstance();
    datatest::TempFolder first;
    datatest::TempFolder second;
};

TEST_F(FileLookup, ResolutionFolderThenSearchPathThenRootThenNextRoot)
{
    const std::string inRes = "Published-iOS/resources-iphonehd/";
    const std::string inSearch = "Published-iOS/";
    struct Case {
        const char* name;
        std::vector<std::pair<const datatest::TempFolder*, std::string>> present;
        std::pair<const datatest::TempFolder*, std::string> expected;
    };
    // The root outweighs the folder depth: c.png lies directly in first and also in the resolution
    // folder of second, and the copy in first is expected. Each case has a file name of its own,
    // so files left by earlier cases cannot answer for it.
    const Case cases[] = {
        {"a.png", {{&first, inRes}, {&first, inSearch}, {&first, ""}}, {&first, inRes}},
        {"b.png", {{&first, inSearch}, {&first, ""}}, {&first, inSearch}},
        {"c.png", {{&first, ""}, {&second, inRes}}, {&first, ""}},
        {"d.png", {{&second, inRes}, {&second, inSearch}}, {&second, inRes}},
        {"e.png", {{&second, ""}}, {&second, ""}},
        {"sub/f.png", {{&second, inSearch}}, {&second, inSearch}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [root, folder] : c.present)
            root->write(folder + c.name, "x");
        EXPECT_EQ(fu.fullPathForFilename(c.name), c.expected.first->file(c.expected.second + c.name));
        EXPECT_TRUE(fu.isFileExist(c.name));
    }
    EXPECT_EQ(fu.fullPathForFilename("none.png"), "");
    EXPECT_FALSE(fu.isFileExist("none.png"));
    EXPECT_FALSE(fu.isFileExist(""));
    EXPECT_FALSE(fu.isFileExist("Published-iOS"));  // folders are not files
}

TEST_F(FileLookup, AbsolutePathsPassThroughAndLookupsAreObserved)
{
    std::string path = first.write("voice.mp3", "x");
    std::vector<std::pair<std::string, bool>> seen;
    fu.setLookupObserver([&](const std::string& name, bool found) { seen.emplace_back(name, found); });
    EXPECT_EQ(fu.fullPathForFilename(path), path);
    EXPECT_EQ(fu.fullPathForFilename(first.file("gone.mp3")), "");
    EXPECT_TRUE(fu.isFileExist("voice.mp3"));
    EXPECT_FALSE(fu.isFileExist("v_missing.mp3"));
    // Exact equality also shows that neither absolute path was reported, whether its file was
    // there or not.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"voice.mp3", true}, {"v_missing.mp3", false}}));
}

TEST_F(FileLookup, FilesAppearingOrDisappearingAreNoticed)
{
    // This miss must not be remembered: the same name is expected to resolve right after the file
    // is written, with no purge between.
    EXPECT_FALSE(fu.isFileExist("late.plist"));
    std::string p = second.write("late.plist", "x");
    EXPECT_EQ(fu.fullPathForFilename("late.plist"), p);
    std::string earlier = first.write("late.plist", "x");
    // The path found before still names an existing file, so cached entries are dropped before the
    // copy in the earlier root is expected to win.
    fu.purgeCachedEntries();
    EXPECT_EQ(fu.fullPathForFilename("late.plist"), earlier);
    // No purge follows this time: a result whose file has vanished must give way to the copy in
    // second.
    std::remove(earlier.c_str());
    EXPECT_EQ(fu.fullPathForFilename("late.plist"), p);
}

TEST_F(FileLookup, ReadsBytes)
{
    // The explicit length is needed because the literal starts with a NUL byte and would otherwise
    // make an empty string.
    first.write("Published-iOS/data.bin", std::string("\0\1\2", 3));
    auto bytes = fu.getDataFromFile("data.bin");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_FALSE(fu.getDataFromFile("nothing.bin"));
}

TEST_F(FileLookup, WritablePathIsOverridableAndFollowsXdgRules)
{
    fu.setWritablePath(first.file("w/deeper"));
    // The path was given without a trailing slash and comes back with one; the stat below shows
    // that both nested folders exist by then.
    EXPECT_EQ(fu.getWritablePath(), first.file("w/deeper/"));
    struct stat st {};
    EXPECT_EQ(::stat(first.file("w/deeper").c_str(), &st), 0);

    fu.setWritablePath("");  // back to the default
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate what getenv returned. Later the old
    // pointer only tells a variable that was set, even to empty text, from one that was not.
    std::string savedXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    std::string savedHome = oldHome ? oldHome : "";

    ::setenv("XDG_DATA_HOME", second.file("xdg").c_str(), 1);
    EXPECT_EQ(fu.getWritablePath(), second.file("xdg/DorvRunel/"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", second.path().c_str(), 1);
    // A relative XDG_DATA_HOME does not count, so the path is built from HOME instead.
    EXPECT_EQ(fu.getWritablePath(), second.file(".local/share/DorvRunel/"));

    if (oldXdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
}

} // namespace

namespace {

// The word goes into the XML unescaped, so it must not contain markup characters such as & or <.
std::string rowsPlist(const std::string& word)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array><dict><key>Runel</key><string>" +
           word + "</string></dict></array></plist>\n";
}

std::string firstWord(const eng::ValueVector& rows)
{
    return rows.empty() ? std::string() : rows[0].asValueMap().at("Runel").asString();
}

// Rows held across later reads stay whole: the file changing, and the cache
// letting every entry go when many files pass through it.
TEST_F(FileLookup, CachedRowsOutliveLaterReadsAndTheCacheLettingGo)
{
    first.write("words.plist", rowsPlist("first"));
    const auto held = fu.getCachedValueVectorFromFile("words.plist");
    ASSERT_NE(held, nullptr);
    // This compares pointers, not contents: equal rows in a second copy would fail.
    EXPECT_EQ(held, fu.getCachedValueVectorFromFile("words.plist")) << "a second read shares the rows";

    // The new text differs in length as well, so the change shows in the file size even if both
    // writes carry the same timestamp.
    first.write("words.plist", rowsPlist("second-and-longer"));
    EXPECT_EQ(firstWord(*fu.getCachedValueVectorFromFile("words.plist")), "second-and-longer");
    for (int i = 0; i < 80; ++i) {
        const std::string name = "other" + std::to_string(i) + ".plist";
        first.write(name, rowsPlist(name));
        EXPECT_EQ(firstWord(*fu.getCachedValueVectorFromFile(name)), name);
    }
    EXPECT_EQ(firstWord(*held), "first");
    // A missing file yields a pointer to an empty vector, not null, so callers can dereference the
    // result directly.
    ASSERT_NE(fu.getCachedValueVectorFromFile("missing.plist"), nullptr);
    EXPECT_TRUE(fu.getCachedValueVectorFromFile("missing.plist")->empty());
}

} // namespace
