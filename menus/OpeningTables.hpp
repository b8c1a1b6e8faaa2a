#pragma once

#include "core/LinkCheck.hpp"
#include "core/Routes.hpp"

#include <optional>
#include <string>

// What the title screen shows and does per button, by menu tag, display
// language (GameManager::GetLangType) and input mode. Pure tables.
namespace opening {

enum MenuTag {
    Tag_Review = 107,
    Tag_Apps = 101,
    Tag_Privacy = 110,
    Tag_Sticker = 111,
    Tag_Challenge = 301,
    Tag_ChallengeNoLimit = 302,
    Tag_Training = 305,
    Tag_Sparring = 306,
    Tag_Street = 307,
    Tag_TimeAttack = 308,
    Tag_Dic = 318,
};

// A mode button: its column and row, its picture and the play mode it sets.
struct ModeButton {
    int tag;
    bool left;        // left column (else right)
    float rows;       // y in button heights
    int frameRead;    // sheet frame number in read input (-1: the dictionary picture)
    int frameSpell;   // in spell input
    int modeRead;     // PlayMode set in read input
    int modeSpell;    // in spell input
    Route route;      // where the button goes
};

// The seven mode buttons, in the order they are built.
const ModeButton* modeButtons(int& count);
// Null for a tag that is no mode button.
const ModeButton* modeButton(int tag);

// The top row, in the order it is laid out (the sticker button last).
constexpr int kTopRow[] = {Tag_Review, Tag_Apps, Tag_Privacy, Tag_Sticker};

// Language suffix of the mode-button sheets: "", "_en", "_fr", "_es".
const char* langSuffix(int langType);
// 1 Japanese, 2 English (any other language), 3 French, 4 Spanish.
int fourWayNumber(int langType);
// 1 Japanese, 2 any other language.
int twoWayNumber(int langType);
// stem + four digits of the number + ".png" ("Btn_Dic" -> "Btn_Dic0003.png").
std::string numbered(const char* stem, int number);

// The picture (file name) or sheet frame name of a button.
std::string menuSpriteName(int tag, int langType, bool readInput);
// Whether menuSpriteName() of the tag is a sheet frame (else a picture file).
bool isSheetFrame(int tag);
// PlayMode a mode button sets; 0 for other tags.
int playModeFor(int tag, bool readInput);
// The mode button carrying the last-played mark; nullopt for none.
std::optional<int> lastPlayTag(int lastMode, bool readInput);

// The language toggle's state for the stored choice: CountryNum when 0..3,
// otherwise the state of the language shown.
int countryToggleIndex(int countryNum, int langType);

// Version label: number, a blank and the edition word.
std::string versionText(bool kidsBuild);

} // namespace opening

namespace opening {

// Store pages of the product, from "deploy_links.plist".
using StoreLinks = linkcheck::DeployLinks;

enum class LinkPlatform { IOS, Other };

// The review link: the iOS store on the iPhone and iPad platforms, else by
// store kind (GameManager::StoreType); empty when there is none, the store's id
// lacks its form or the link is not openable (linkcheck::joinChecked).
std::string reviewUrl(const StoreLinks& links, LinkPlatform platform, int storeType, bool deviceJapanese);

} // namespace opening
