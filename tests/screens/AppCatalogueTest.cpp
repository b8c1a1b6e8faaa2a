/*
 * Tests how a list of catalogue rows becomes app entries and how a link is picked for each. The
 * reader takes the rows and a context with platform, store, language and link prefixes, returns
 * the good entries in order and adds a message for each problem it finds. The link chooser then
 * picks one address from an entry. Both steps get the same platform and store, since the reader
 * looks at just the keys that platform needs.
 */
#include "core/GameManager.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "screens/AppInfoCatalogue.hpp"
#include "tests/screens/InfoStage.hpp"

#include <gtest/gtest.h>

namespace {


class AppCatalogue : public ::testing::Test {
protected:
    // Empties the autorelease pool after each test, so objects left in it don't live on into the
    // next one.
    void TearDown() override { eng::AutoreleasePool::current().drain(); }

    // Without arguments this is a Google Play build on a device that isn't Japanese. The prefixes
    // come from the shared test links, so the expected addresses in the tests are built on known
    // text.
    static appcatalogue::Context context(bool ios = false, int store = Store_GooglePlay, bool jaDevice = false)
    {
        appcatalogue::Context c;
        c.iosPlatform = ios;
        c.storeType = store;
        c.japaneseDevice = jaDevice;
        std::vector<std::string> ignored;
        const eng::ValueMap l = infotest::links();
        c.links.AppStorePrefix = l.at("AppStorePrefix").asString();
        c.links.GooglePlayPrefix = l.at("GooglePlayPrefix").asString();
        c.links.AmazonPrefix_ja = l.at("AmazonPrefix_ja").asString();
        c.links.AmazonPrefix = l.at("AmazonPrefix").asString();
        c.links.SitePrefix = l.at("SitePrefix").asString();
        return c;
    }
    // Wraps each map in a Value, the element type the reader expects. Elements of an initializer
    // list are const, so the maps are copied.
    static eng::ValueVector rows(std::initializer_list<eng::ValueMap> r)
    {
        eng::ValueVector v;
        for (const auto& m : r)
            v.emplace_back(m);
        return v;
    }
    // Starts empty in each test because gtest builds a new fixture. Several reads within one test
    // share it.
    std::vector<std::string> errors;
};

TEST_F(AppCatalogue, EntriesReadInOrderWithGenresPricesAndTypes)
{
    // The numbers are out of order on purpose: the result must keep the row order 3, 1, 2 and not
    // sort it.
    const auto list = appcatalogue::read(rows({infotest::entry(3, "EIGO"), infotest::entry(1, "ASOBI", "STAMP", "sale"),
                                               infotest::entry(2, "MATH")}),
                                         context(), errors);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(list.at(0)->Get_AppNum(), 3);
    EXPECT_EQ(list.at(0)->GetStr_Icon(), "Icon_test3.png");
    EXPECT_EQ(list.at(0)->GetStr_AppTitle(), "Title 3");
    EXPECT_EQ(list.at(0)->Get_GenreNum(), 4);
    EXPECT_TRUE(list.at(0)->isSaleFree());
    EXPECT_FALSE(list.at(0)->isTypeStamp());
    EXPECT_EQ(list.at(1)->Get_GenreNum(), 9);
    EXPECT_FALSE(list.at(1)->isSaleFree());
    EXPECT_TRUE(list.at(1)->isTypeStamp());
    EXPECT_EQ(list.at(2)->Get_GenreNum(), 0); // not one of the eight keys

    appcatalogue::Context ja = context();
    // The display language picks the texts and is separate from japaneseDevice, which picks the
    // Amazon shop.
    ja.japaneseDisplay = true;
    const auto jaList = appcatalogue::read(rows({infotest::entry(3, "EIGO")}), ja, errors);
    EXPECT_EQ(jaList.at(0)->GetStr_AppTitle(), "タイトル3");
    EXPECT_EQ(jaList.at(0)->GetStr_AppIntro(), "紹介3");
}

// The rows show the order of choice. A stamp uses its own page on either platform, iOS goes ahead
// of the store type, Amazon splits by device language, and Samsung leads to the site page.
TEST_F(AppCatalogue, LinkChosenByPlatformStoreAndKind)
{
    struct Case {
        bool ios;
        int store;
        bool jaDevice;
        const char* type;
        const char* link;
    } cases[] = {
        {true, Store_GooglePlay, false, "APP", "https://apps.example.com/ios/id100005"},
        {false, Store_GooglePlay, false, "APP", "https://apps.example.com/android?id=com.example.app5"},
        {false, Store_Amazon, true, "APP", "https://shop.example.com/jp/dp/B005"},
        {false, Store_Amazon, false, "APP", "https://shop.example.com/intl/dp/B005"},
        {false, Store_Samsung, false, "APP", "https://dorv.example.com/apps/app5.html"},
        {false, Store_GooglePlay, false, "STAMP", "https://stickers.example.com/set5"},
        {true, Store_GooglePlay, false, "STAMP", "https://stickers.example.com/set5"},
    };
    for (const Case& c : cases) {
        // The platform goes to both calls and has to agree, as an address for the other platform
        // isn't read.
        const auto list = appcatalogue::read(rows({infotest::entry(5, "RIKA", c.type)}),
                                             context(c.ios, c.store, c.jaDevice), errors);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(appcatalogue::chooseLink(*list.at(0), c.ios, c.store), c.link) << c.type << " " << c.store;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(AppCatalogue, MissingKeysAreReportedWithElementAndKeyAndTheEntrySkipped)
{
    eng::ValueMap noTitle = infotest::entry(2, "EIGO");
    // A title in the display language is required, so its absence drops the whole entry.
    noTitle.erase("title_en");
    eng::ValueMap wrongType = infotest::entry(3, "EIGO");
    // The text "3" is not converted to a number; a wrong type counts as an error like a missing
    // key.
    wrongType["No"] = eng::Value("3");
    eng::ValueMap onlyIosMissing = infotest::entry(4, "EIGO");
    onlyIosMissing.erase("ios"); // not read on Android
    const auto list = appcatalogue::read(rows({infotest::entry(1, "EIGO"), noTitle, wrongType, onlyIosMissing}),
                                         context(), errors, "cat.plist");
    ASSERT_EQ(list.size(), 2u);
    // Rows 0 and 3 survive and close up, so a position in the result is not a row number.
    EXPECT_EQ(list.at(1)->Get_AppNum(), 4);
    ASSERT_EQ(errors.size(), 2u);
    // Element numbers count from 0 over the input rows, and the prefix is the name passed as the
    // last argument.
    EXPECT_EQ(errors[0], "cat.plist: element 1: key \"title_en\" missing");
    EXPECT_EQ(errors[1], "cat.plist: element 2: key \"No\" not an integer");
}

TEST_F(AppCatalogue, BadIdsAndIconNamesNeverReachALink)
{
    eng::ValueMap badPackage = infotest::entry(1, "EIGO");
    // The added "&" would put a second parameter into the store address.
    badPackage["android"] = eng::Value("com.x&redirect=https://evil.example");
    eng::ValueMap badPage = infotest::entry(2, "EIGO");
    // The dots and slashes would climb out of the folder that the site prefix names.
    badPage["pc"] = eng::Value("../../admin");
    eng::ValueMap badIcon = infotest::entry(3, "EIGO");
    badIcon["iconpath"] = eng::Value("../secret");
    const auto list = appcatalogue::read(rows({badPackage, badPage, badIcon}), context(false, Store_Samsung), errors);
    ASSERT_EQ(list.size(), 2u); // the bad icon skips its entry
    // A bad id costs an entry its address but not its place, unlike a bad icon name.
    EXPECT_EQ(list.at(0)->GetUrl_Android(), "");
    EXPECT_EQ(list.at(1)->GetUrl_PC(), "");
    EXPECT_EQ(errors.size(), 3u);

    errors.clear();
    const auto android = appcatalogue::read(rows({badPackage}), context(), errors);
    // The chooser must not put the prefix together with the rejected id.
    EXPECT_EQ(appcatalogue::chooseLink(*android.at(0), false, Store_GooglePlay), "");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("key \"android\""), std::string::npos);
}

} // namespace
