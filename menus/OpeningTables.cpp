/*
 * Turns button tags, languages, input modes and store types into sprite names, play modes, toggle
 * positions and review links, keeping no state of its own. The constant table kModeButtons holds
 * what differs between the mode buttons. modeButton() finds a row by tag for the name and mode
 * functions, while lastPlayTag() searches the table the other way, from a play mode back to a tag.
 * Unknown input is not reported as an error but gets a fixed fallback, such as the "_en" art, 0,
 * an empty string or no value.
 */
#include "menus/OpeningTables.hpp"

#include "core/GameManager.hpp"
#include "core/LinkCheck.hpp"

#include <cctype>
#include <cstdio>
#include <iterator>

namespace opening {

namespace {

// Marks a row that has no sheet frame. It must be tested before a frame number is formatted, since
// -1 would print as "-001".
constexpr int kDicPicture = -1;

// The number pairs and mode pairs are ordered read input first, then spell input. Equal modes in a
// row mean that the input mode makes no difference to what the button starts; lastPlayTag() treats
// such rows apart.
constexpr ModeButton kModeButtons[] = {
    {Tag_Challenge, true, 4.05f, 0, 1, Mode_Challenge, Mode_ChallengeSpell, Route::Menu},
    {Tag_ChallengeNoLimit, true, 2.95f, 5, 6, Mode_ChallengeNoLimit, Mode_ChallengeNoLimitSpell, Route::Menu},
    {Tag_TimeAttack, true, 1.85f, 7, 7, Mode_TimeAttack, Mode_TimeAttackSpell, Route::Menu},
    {Tag_Dic, true, 0.75f, kDicPicture, kDicPicture, Mode_Dic, Mode_Dic, Route::Dictionary},
    {Tag_Street, false, 2.95f, 4, 4, Mode_Street, Mode_StreetSpell, Route::Menu},
    {Tag_Sparring, false, 1.85f, 3, 3, Mode_Sparring, Mode_SparringSpell, Route::Menu},
    {Tag_Training, false, 0.75f, 2, 2, Mode_Training, Mode_Training, Route::Menu},
};

// A product id from the links file: letters, digits, '.', '_' and '-' only.
} // namespace

// The pointer refers to the static table: callers must not free it and may keep it.
const ModeButton* modeButtons(int& count)
{
    count = static_cast<int>(std::size(kModeButtons));
    return kModeButtons;
}

// Null for a tag that is not a mode button, so the result has to be checked before use.
const ModeButton* modeButton(int tag)
{
    for (const ModeButton& b : kModeButtons)
        if (b.tag == tag)
            return &b;
    return nullptr;
}

const char* langSuffix(int langType)
{
    switch (langType) {
    case Lang_Japanese: return "";
    case Lang_French: return "_fr";
    case Lang_Spanish: return "_es";
    default: return "_en";
    }
}

// These numbers are part of the picture names, so their order must follow the image files, not the
// language constants.
int fourWayNumber(int langType)
{
    switch (langType) {
    case Lang_Japanese: return 1;
    case Lang_French: return 3;
    case Lang_Spanish: return 4;
    default: return 2;
    }
}

int twoWayNumber(int langType)
{
    return langType == Lang_Japanese ? 1 : 2;
}

// "Btn_Dic" with 3 gives "Btn_Dic0003.png".
std::string numbered(const char* stem, int number)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", number);
    return std::string(stem) + digits + ".png";
}

bool isSheetFrame(int tag)
{
    const ModeButton* b = modeButton(tag);
    return b && b->frameRead != kDicPicture;
}

std::string menuSpriteName(int tag, int langType, bool readInput)
{
    if (const ModeButton* b = modeButton(tag)) {
        if (b->frameRead == kDicPicture)
            return numbered("Btn_Dic", fourWayNumber(langType));
        // Eight bytes are enough for the table's frames, 0 to 7, which print as four digits. A
        // sheet frame name has no ".png": Tag_Challenge in French with spell input gives
        // "Btn_Menu_fr0001".
        char frame[8];
        std::snprintf(frame, sizeof frame, "%04d", readInput ? b->frameRead : b->frameSpell);
        return std::string("Btn_Menu") + langSuffix(langType) + frame;
    }
    switch (tag) {
    case Tag_Review: return numbered("RevBtn", twoWayNumber(langType));
    case Tag_Apps: return numbered("AdsBtn", twoWayNumber(langType));
    case Tag_Privacy: return numbered("PrivacyPolicyBtn", twoWayNumber(langType));
    case Tag_Sticker: return "StickerBtn.png";
    default: return {};
    }
}

int playModeFor(int tag, bool readInput)
{
    const ModeButton* b = modeButton(tag);
    if (!b)
        return 0;
    return readInput ? b->modeRead : b->modeSpell;
}

std::optional<int> lastPlayTag(int lastMode, bool readInput)
{
    // These two modes belong to rows whose read and spell modes are equal, so they match under
    // either input mode. The loop below skips such rows; a new one needs its own case here.
    switch (lastMode) {
    case Mode_Training: return Tag_Training;
    case Mode_Dic: return Tag_Dic;
    default: break;
    }
    for (const ModeButton& b : kModeButtons) {
        if (b.modeRead == b.modeSpell)
            continue;
        // A mode matches only under the input mode it belongs to: Mode_StreetSpell finds
        // Tag_Street with spell input and nothing with read input.
        if (readInput && lastMode == b.modeRead)
            return b.tag;
        if (!readInput && lastMode == b.modeSpell)
            return b.tag;
    }
    return std::nullopt;
}

int countryToggleIndex(int countryNum, int langType)
{
    // A stored country within the range wins over the language. The test relies on Country_JP
    // being the lowest and Country_ES the highest of the constants.
    if (countryNum >= Country_JP && countryNum <= Country_ES)
        return countryNum;
    switch (langType) {
    case Lang_Japanese: return Country_JP;
    case Lang_French: return Country_FR;
    case Lang_Spanish: return Country_ES;
    default: return Country_US;
    }
}

std::string versionText(bool kidsBuild)
{
    return std::string("1.5.7 ") + (kidsBuild ? "Kids" : "Standard");
}

std::string reviewUrl(const StoreLinks& links, LinkPlatform platform, int storeType, bool deviceJapanese)
{
    using namespace linkcheck;
    // Checked before the store type, which therefore has no effect on iOS.
    if (platform == LinkPlatform::IOS)
        return joinChecked(links.AppStorePrefix, links.ProductIos, isStoreId);
    // Each store passes the id check that fits its own kind of product id, so a new store needs a
    // prefix, an id and a check.
    switch (storeType) {
    case Store_GooglePlay: return joinChecked(links.GooglePlayPrefix, links.ProductAndroid, isPackageId);
    case Store_Amazon:
        return joinChecked(deviceJapanese ? links.AmazonPrefix_ja : links.AmazonPrefix, links.ProductAmazon,
                           isProductId);
    case Store_Samsung: return joinChecked(links.SamsungPrefix, links.ProductSamsung, isProductId);
    default: return {};
    }
}

} // namespace opening
