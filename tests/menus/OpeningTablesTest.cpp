/*
 * Calls the functions of namespace opening directly with plain values, so no scene or stored
 * setting has to be set up. The table-driven tests keep the inputs and the expected answer in one
 * row and put the tag or mode into the failure text, so a bad row can be found. Between them the
 * cases tie button tag, language and input mode to a play mode, a picture name, a marked button or
 * a toggle position. The last test fills one link record by hand, then spoils its ids step by step
 * and expects an empty address each time.
 */
#include "core/GameManager.hpp"
#include "menus/OpeningTables.hpp"

#include <gtest/gtest.h>

namespace {

using namespace opening;

TEST(OpeningTables, ModeButtonsSetTheirPlayModeByInputMode)
{
    // Both numbers are expected play modes: read for the flag true, spell for false.
    // Tag_TimeAttack gives 8 or 18, while Tag_Dic and Tag_Training give the same number either
    // way.
    struct Case {
        int tag, read, spell;
        Route route;
    };
    const Case cases[] = {
        {Tag_Challenge, 1, 3, Route::Menu},      {Tag_ChallengeNoLimit, 6, 7, Route::Menu},
        {Tag_TimeAttack, 8, 18, Route::Menu},    {Tag_Dic, 101, 101, Route::Dictionary},
        {Tag_Street, 5, 15, Route::Menu},        {Tag_Sparring, 4, 14, Route::Menu},
        {Tag_Training, 2, 2, Route::Menu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(playModeFor(c.tag, true), c.read);
        EXPECT_EQ(playModeFor(c.tag, false), c.spell);
        // An ASSERT, because the next line dereferences the entry; a missing button ends the whole
        // test, not just this row.
        ASSERT_NE(modeButton(c.tag), nullptr);
        EXPECT_EQ(modeButton(c.tag)->route, c.route);
    }
    // A tag that starts no play mode answers 0.
    EXPECT_EQ(playModeFor(Tag_Privacy, true), 0);
    // The count equals the number of rows above, so a mode button added to the table fails here
    // until the number is raised, a reminder to give it a row too.
    int count = 0;
    modeButtons(count);
    EXPECT_EQ(count, 7);
}

TEST(OpeningTables, PictureNamesByLanguageAndInputMode)
{
    struct Case {
        int tag, lang;
        bool read;
        const char* name;
    };
    // Sheet pictures carry a language suffix (none for Japanese) and no extension; the others are
    // file names whose number may stand for the language. That numbering differs by button: French
    // is 0003 for Tag_Dic but 0002 for Tag_Review. The sticker has no number at all.
    const Case cases[] = {
        {Tag_Challenge, Lang_Japanese, true, "Btn_Menu0000"},
        {Tag_Challenge, Lang_English, false, "Btn_Menu_en0001"},
        {Tag_ChallengeNoLimit, Lang_French, false, "Btn_Menu_fr0006"},
        {Tag_TimeAttack, Lang_Spanish, false, "Btn_Menu_es0007"},
        {Tag_Street, 8 /* Korean: English pictures */, true, "Btn_Menu_en0004"},
        {Tag_Sparring, Lang_Japanese, false, "Btn_Menu0003"},
        {Tag_Training, Lang_Spanish, true, "Btn_Menu_es0002"},
        {Tag_Dic, Lang_French, true, "Btn_Dic0003.png"},
        {Tag_Dic, Lang_Spanish, false, "Btn_Dic0004.png"},
        {Tag_Review, Lang_French, true, "RevBtn0002.png"},
        {Tag_Apps, Lang_Japanese, true, "AdsBtn0001.png"},
        {Tag_Privacy, Lang_Spanish, true, "PrivacyPolicyBtn0002.png"},
        {Tag_Sticker, Lang_Japanese, true, "StickerBtn.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menuSpriteName(c.tag, c.lang, c.read), c.name) << c.tag << " " << c.lang;
    // Agrees with the names above: only the name without ".png" is looked up as a sheet frame.
    EXPECT_TRUE(isSheetFrame(Tag_Training));
    EXPECT_FALSE(isSheetFrame(Tag_Dic));
    EXPECT_FALSE(isSheetFrame(Tag_Review));
}

TEST(OpeningTables, LastPlayMarkFollowsTheInputMode)
{
    struct Case {
        int mode;
        bool read;
        std::optional<int> tag;
    };
    // A mode marks its button only under the input mode it belongs to. Mode 3 is the spelling form
    // of Tag_Challenge, so it marks that button with read false and nothing with read true. Mode 2
    // serves both input modes and marks Tag_Training in each. Modes 0 and 21 belong to no button.
    const Case cases[] = {
        {1, true, Tag_Challenge},   {3, true, std::nullopt},  {3, false, Tag_Challenge},
        {1, false, std::nullopt},   {6, true, Tag_ChallengeNoLimit}, {7, false, Tag_ChallengeNoLimit},
        {8, true, Tag_TimeAttack},  {18, false, Tag_TimeAttack}, {4, true, Tag_Sparring},
        {14, false, Tag_Sparring},  {5, true, Tag_Street},    {15, false, Tag_Street},
        {15, true, std::nullopt},   {2, true, Tag_Training},  {2, false, Tag_Training},
        {101, false, Tag_Dic},      {0, true, std::nullopt},  {21, true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lastPlayTag(c.mode, c.read), c.tag) << c.mode << (c.read ? " read" : " spell");
}

TEST(OpeningTables, LanguageToggleStateStaysInRange)
{
    EXPECT_EQ(countryToggleIndex(0, Lang_Japanese), 0);
    EXPECT_EQ(countryToggleIndex(3, Lang_Spanish), 3);
    // A stored choice outside 0..3 shows the language the screen is shown in.
    EXPECT_EQ(countryToggleIndex(7, Lang_English), 1);
    EXPECT_EQ(countryToggleIndex(-1, Lang_French), 2);
    // 4 is the first value above the range, so this pins the upper bound.
    EXPECT_EQ(countryToggleIndex(4, Lang_Spanish), 3);
    EXPECT_EQ(countryToggleIndex(9, Lang_Japanese), 0);
    // Neither argument is a toggle position here: 12 is out of range and language 8 has no place
    // of its own, so the answer is 1, the English one, just as language 8 gets English pictures.
    EXPECT_EQ(countryToggleIndex(12, 8), 1);
}

TEST(OpeningTables, ReviewLinkByPlatformAndStoreAndOnlyPlainWebLinks)
{
    StoreLinks l;
    l.AppStorePrefix = "https://apps.example.com/ios/id";
    l.ProductIos = "123";
    l.GooglePlayPrefix = "https://apps.example.com/android?id=";
    l.ProductAndroid = "com.example.game";
    l.AmazonPrefix = "https://shop.example.com/intl/";
    l.AmazonPrefix_ja = "https://shop.example.com/jp/";
    l.ProductAmazon = "B0";
    l.SamsungPrefix = "https://apps.example.com/samsung/";
    l.ProductSamsung = "42";
    // The iOS platform decides alone; the store argument, here Samsung, does not change the link.
    EXPECT_EQ(reviewUrl(l, LinkPlatform::IOS, Store_Samsung, false), "https://apps.example.com/ios/id123");
    EXPECT_EQ(reviewUrl(l, LinkPlatform::Other, Store_GooglePlay, true),
              "https://apps.example.com/android?id=com.example.game");
    // The last argument picks between the two Amazon prefixes, while the product id stays the
    // same.
    EXPECT_EQ(reviewUrl(l, LinkPlatform::Other, Store_Amazon, true), "https://shop.example.com/jp/B0");
    EXPECT_EQ(reviewUrl(l, LinkPlatform::Other, Store_Amazon, false), "https://shop.example.com/intl/B0");
    EXPECT_EQ(reviewUrl(l, LinkPlatform::Other, Store_Samsung, false), "https://apps.example.com/samsung/42");
    // 9 is none of the known stores, and the answer is an empty string rather than some default
    // store.
    EXPECT_EQ(reviewUrl(l, LinkPlatform::Other, 9, false), "");

    // The record is reused from here on, so each change stays in force for the checks below it.
    l.ProductAndroid = "com.example/../x";
    EXPECT_EQ(reviewUrl(l, LinkPlatform::Other, Store_GooglePlay, false), "") << "an id of another form";
    // Each store's id has that store's form: digits for the iOS store, a package name for Android.
    l.ProductIos = "12a";
    EXPECT_EQ(reviewUrl(l, LinkPlatform::IOS, Store_GooglePlay, false), "") << "letters in a store id";
    l.ProductAndroid = "com.example-game";
    EXPECT_EQ(reviewUrl(l, LinkPlatform::Other, Store_GooglePlay, false), "") << "a dash in a package name";
    l.ProductAndroid = "x y";
    EXPECT_EQ(reviewUrl(l, LinkPlatform::Other, Store_GooglePlay, false), "") << "a blank in the link";
    // With an empty prefix the id would be the entire link, so this shows that a script address
    // cannot come out that way.
    l.GooglePlayPrefix = "";
    l.ProductAndroid = "javascript:alert(1)";
    EXPECT_EQ(reviewUrl(l, LinkPlatform::Other, Store_GooglePlay, false), "");
}

} // namespace
