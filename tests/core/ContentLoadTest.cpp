// The committed word lists, loaded the way the game loads them: every element
// of every list must reach its list store, and the dictionary of each display
// language must hold every word it should, in reading order.
#include "core/GameManager.hpp"
#include "core/Tango.hpp"
#include "core/TangoDataControl.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/Value.hpp"
#include "tests/support/CoreFixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kListDir = std::string(DORV_SOURCE_RESOURCES) + "/Published-iOS/resources-iphonehd";

// Every mode that has word lists, and every course number a menu offers.
constexpr int kListModes[] = {1, 3, 4, 5, 6, 7, 8, 14, 15, 18, 21};
// Reaches past the 21 courses that the largest menu offers. Pairs without a list cost nothing, as
// ListFileFor returns null for them.
constexpr int kMaxCourse = 25;

// Courses the mode's menu offers: challenge family 15, sparring 21, street 6.
int coursesOf(int mode)
{
    switch (mode) {
    case 4: case 14: return 21;
    case 5: case 15: return 6;
    default: return 15;
    }
}

// What changes with the display language: the GameManager call that selects it, the plist key
// holding the word's meaning, and whether the dictionary takes its readings from Kana or from
// Roma.
struct Language {
    const char* name;
    void (GameManager::*choose)();
    const char* meaningKey;
    bool kanaDictionary;
};

const Language kLanguages[] = {
    {"Japanese", &GameManager::SetCountry_JP, "Imi", true},
    {"English", &GameManager::SetCountry_US, "English", false},
    {"French", &GameManager::SetCountry_FR, "French", false},
    {"Spanish", &GameManager::SetCountry_ES, "Spanish", false},
};

// A key that is absent reads as an empty string, so a word without the field and one with an empty
// field are treated alike.
std::string text(const eng::ValueMap& e, const char* key)
{
    auto it = e.find(key);
    return it == e.end() ? std::string() : it->second.asString();
}

// Like text(), but an absent number reads as 0.
int number(const eng::ValueMap& e, const char* key)
{
    auto it = e.find(key);
    return it == e.end() ? 0 : it->second.asInt();
}

class ContentLoadTest : public testsupport::CoreTest {
protected:
    // The base fixture is set up first and its resource root is then replaced by the committed
    // resources. The purge keeps entries cached under the previous root from being used.
    void SetUp() override
    {
        CoreTest::SetUp();
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        fu.setResourceRoots({DORV_SOURCE_RESOURCES});
        fu.purgeCachedEntries();
    }

    // Reads the raw rows by full path, without going through TangoDataControl, so the expected
    // values do not come from the code under test.
    static eng::ValueVector rowsOf(const std::string& file)
    {
        return eng::FileUtils::getInstance().getValueVectorFromFile(kListDir + "/" + file);
    }

    // Representative (mode, course) of each list file the modes and courses reach.
    static std::map<std::string, std::pair<int, int>> reachedLists()
    {
        // Keyed by file name, and emplace keeps the first pair: a list shared by courses 1 to 5 of
        // a mode is represented by course 1. Each file is therefore loaded once per setting and
        // not once per course.
        std::map<std::string, std::pair<int, int>> lists;
        for (int mode : kListModes)
            for (int course = 1; course <= kMaxCourse; ++course)
                if (const char* f = TangoDataControl::ListFileFor(mode, course))
                    lists.emplace(f, std::make_pair(mode, course));
        return lists;
    }
};

// Compares the two sets as wholes, so it fails both for a list on disk that no mode reaches and
// for a list the code names that is not on disk.
TEST_F(ContentLoadTest, EveryCommittedListIsReachedByAModeAndCourse)
{
    std::set<std::string> onDisk;
    for (const auto& entry : std::filesystem::directory_iterator(kListDir)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 tests only for the prefix, which leaves out other plists in the
        // same directory.
        if (name.rfind("runel_tango", 0) == 0 && entry.path().extension() == ".plist")
            onDisk.insert(name);
    }
    std::set<std::string> reached;
    for (const auto& [file, at] : reachedLists())
        reached.insert(file);
    // Pins the number of lists. A new one needs this changed and, if it belongs in the dictionary,
    // an entry in the file names of the dictionary test.
    EXPECT_EQ(onDisk.size(), 24u);
    EXPECT_EQ(reached, onDisk);
}

// Loads each list under four languages times two reading settings and compares it field by field
// with its raw rows.
TEST_F(ContentLoadTest, EveryElementReachesItsListStoreInEveryLanguage)
{
    for (const Language& lang : kLanguages) {
        for (bool kana : {true, false}) {
            (gm()->*lang.choose)();
            // Language and reading are chosen before the store is built, since the readings and
            // meanings compared below depend on both.
            kana ? gm()->setYomiMoji_Kana() : gm()->setYomiMoji_Roma();
            for (const auto& [file, at] : reachedLists()) {
                SCOPED_TRACE(testing::Message() << file << ", " << lang.name << (kana ? ", kana" : ", Latin"));
                const eng::ValueVector rows = rowsOf(file);
                ASSERT_FALSE(rows.empty());
                TangoDataControl* store = TangoDataControl::create();
                store->init(at.first, at.second);
                // Must be an assertion: the loop below uses the row number as the store index,
                // which only holds when the counts agree.
                ASSERT_EQ(store->GetTangoCount(), static_cast<int>(rows.size())) << "words lost or merged";
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    const eng::ValueMap& e = rows[i].asValueMap();
                    // A list store keeps file order.
                    const Tango* t = store->GetTangoData(static_cast<int>(i));
                    ASSERT_NE(t, nullptr);
                    EXPECT_EQ(t->getTangoNum(), number(e, "No"));
                    EXPECT_EQ(t->getGroupNum(), number(e, "Gno"));
                    EXPECT_EQ(t->GetModeNum(), number(e, "Mode"));
                    EXPECT_EQ(t->IllustNum(), number(e, "iL"));
                    EXPECT_EQ(t->getRunel(), text(e, "Runel"));
                    EXPECT_EQ(t->getKana(), text(e, "Kana"));
                    EXPECT_EQ(t->getRoma(), text(e, "Roma"));
                    // The displayed reading follows the kana or Latin setting, while getKana and
                    // getRoma above must return their own fields under both.
                    EXPECT_EQ(t->getYomi(), text(e, kana ? "Kana" : "Roma"));
                    EXPECT_EQ(t->getImi(), text(e, lang.meaningKey));
                    EXPECT_FALSE(t->getImi().empty()) << "word " << t->getTangoNum() << " has no meaning";
                    // Looks the word up by number alone, so two words of one list sharing a number
                    // but not their text would fail here.
                    EXPECT_EQ(store->GetRunel(t->getTangoNum()), t->getRunel());
                }
                // Every course a menu offers finds words of its group.
                for (int course = 1; course <= coursesOf(at.first); ++course) {
                    // The store holds just this file's words, so courses of the mode that use
                    // another list are skipped. The comparison is between a std::string and a C
                    // string, hence by content and not by pointer.
                    const char* f = TangoDataControl::ListFileFor(at.first, course);
                    if (f && file == f && store->GetTangoCount_ByGroup(course) == 0)
                        ADD_FAILURE() << "mode " << at.first << " course " << course << " has no words";
                }
            }
            // Runs once for each of the eight settings, so pooled objects from one pass are not
            // kept through the rest.
            eng::AutoreleasePool::current().drain();
        }
    }
}

// Builds the expected dictionary from the raw files, then walks the real one in order and strikes
// off each word it meets. What is left at the end is missing; what cannot be struck off is
// unexpected or repeated.
TEST_F(ContentLoadTest, DictionaryHoldsEveryWordOfItsLanguageInReadingOrder)
{
    // These 14 lists belong to the dictionary in each of the four languages. Together with the 10
    // below they make up the 24 lists counted on disk.
    const std::vector<std::string> always = {
        "runel_tango.plist",         "runel_tango_hito.plist",     "runel_tango_tatemono.plist",
        "runel_tango_irogara.plist", "runel_tango_leisure.plist",  "runel_tango_ryokou.plist",
        "runel_tango_syukuhaku.plist", "runel_tango_kanko.plist",  "runel_tango_kaimono1.plist",
        "runel_tango_kaimono2.plist", "runel_tango_house.plist",   "runel_tango_verb.plist",
        "runel_tango_adjective.plist", "runel_tango_talk.plist"};
    const std::vector<std::string> notInSpanish = {
        "runel_tango_kosoado.plist",   "runel_tango_kazu1.plist",     "runel_tango_kazu2.plist",
        "runel_tango_kazu3.plist",     "runel_tango_kazu4.plist",     "runel_tango_calendar1.plist",
        "runel_tango_calendar2.plist", "runel_tango_time1.plist",     "runel_tango_time2.plist",
        "runel_tango_conjunction.plist"};

    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        (gm()->*lang.choose)();
        const bool spanish = std::string(lang.name) == "Spanish";
        const char* readingKey = lang.kanaDictionary ? "Kana" : "Roma";

        // Store key -> element expected in the dictionary.
        std::map<int, eng::ValueMap> expected;
        std::vector<std::string> files = always;
        if (!spanish)
            files.insert(files.end(), notInSpanish.begin(), notInSpanish.end());
        for (const std::string& file : files)
            for (const eng::Value& row : rowsOf(file)) {
                const eng::ValueMap& e = row.asValueMap();
                // A word without its text or without a reading in this language is not expected in
                // the dictionary, as there would be nothing to show or to sort by.
                if (text(e, "Runel").empty() || text(e, readingKey).empty())
                    continue;
                // DicKey combines number, group and mode because word numbers may repeat from list
                // to list. Rows with an equal key replace one another, so expected.size() counts
                // distinct keys, not rows.
                expected[TangoDataControl::DicKey(number(e, "No"), number(e, "Gno"), number(e, "Mode"))] = e;
            }
        ASSERT_FALSE(expected.empty());

        TangoDataControl* dic = TangoDataControl::create();
        // The dictionary is the same class as a list store, selected by Mode_Dic.
        dic->init(Mode_Dic, 0);
        EXPECT_EQ(dic->GetTangoCount(), static_cast<int>(expected.size()));

        // Starts empty, which sorts before the first real key, since that has at least the digits
        // of its group number.
        std::string previousSortKey;
        for (int i = 0; i < dic->GetTangoCount(); ++i) {
            const Tango* t = dic->GetTangoData(i);
            const int key = TangoDataControl::DicKey(t->getTangoNum(), t->getGroupNum(), t->GetModeNum());
            auto it = expected.find(key);
            if (it == expected.end()) {
                ADD_FAILURE() << "unexpected word " << t->getRunel();
                // Skips the comparisons, as there is no expected element to compare with, and
                // leaves previousSortKey as it was.
                continue;
            }
            const eng::ValueMap& e = it->second;
            EXPECT_EQ(t->getRunel(), text(e, "Runel"));
            EXPECT_EQ(t->getYomi(), text(e, readingKey));
            EXPECT_EQ(t->getImi(), text(e, lang.meaningKey));
            EXPECT_EQ(dic->GetRunel(t->getTangoNum(), t->getGroupNum(), t->GetModeNum()), t->getRunel());
            // The group number is appended as text and compared byte by byte: for the reading
            // "ka", group 2 gives "ka2", which comes before "ka3" but after "ka10".
            const std::string sortKey = t->getYomi() + std::to_string(t->getGroupNum());
            // Strictly less, so two words with the same reading and group fail as well as words in
            // the wrong order.
            EXPECT_LT(previousSortKey, sortKey) << "out of order or a sort-key collision at " << t->getRunel();
            previousSortKey = sortKey;
            // Once erased, the same word met again counts as unexpected, so duplicates are caught
            // too.
            expected.erase(it);
        }
        for (const auto& [key, e] : expected)
            ADD_FAILURE() << "missing from the dictionary: " << text(e, "Runel") << " (key " << key << ")";
        eng::AutoreleasePool::current().drain();
    }
}

// Stores keep parsed lists; a list rewritten on disk must be read again, even
// when the rewrite keeps its size and comes within the file system's time
// stamp granularity.
class WordListRereadTest : public testsupport::CoreTest {};

// Writes three versions of one list in turn and loads each into a new store, so a parsed list kept
// from an earlier store would show up as the wrong word or count.
TEST_F(WordListRereadTest, ARewrittenWordListIsReadAgain)
{
    using testsupport::wordRow;
    // The first two versions differ only in text of equal length: each Korean syllable is three
    // bytes, and "ka" and "ga" become "na". Size alone cannot tell them apart; the third version
    // adds a second word.
    const std::vector<std::vector<eng::ValueMap>> versions = {
        {wordRow(1, 1, 1, "\xEA\xB0\x80", "ka", "ga", "first")},  // one word
        {wordRow(1, 1, 1, "\xEB\x82\x98", "na", "na", "first")},  // same size, other word
        {wordRow(1, 1, 1, "\xEB\x82\x98", "na", "na", "first"), wordRow(2, 1, 1, "\xEA\xB0\x80", "ka", "ga", "second")},
    };
    for (std::size_t v = 0; v < versions.size(); ++v) {
        SCOPED_TRACE(v);
        writeTable("runel_tango.plist", versions[v]);
        TangoDataControl* store = TangoDataControl::create();
        store->init(Mode_Challenge, 1);
        // Checked before the loop, which reads the store once per expected word.
        ASSERT_EQ(store->GetTangoCount(), static_cast<int>(versions[v].size()));
        for (std::size_t i = 0; i < versions[v].size(); ++i)
            EXPECT_EQ(store->GetTangoData(static_cast<int>(i))->getRunel(), versions[v][i].at("Runel").asString());
    }
    // A deleted list must leave a new store empty, not filled from the last version. The purge
    // drops what the file layer has cached about the path.
    std::filesystem::remove(resDir() + "/runel_tango.plist");
    eng::FileUtils::getInstance().purgeCachedEntries();
    TangoDataControl* gone = TangoDataControl::create();
    gone->init(Mode_Challenge, 1);
    EXPECT_EQ(gone->GetTangoCount(), 0);
}

} // namespace
