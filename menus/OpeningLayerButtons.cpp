// The title screen: the mode buttons, the top row and the option button.
#include "menus/OpeningLayer.hpp"

#include "core/GameManager.hpp"
#include "core/NativeCodeLauncher.hpp"
#include "core/Routes.hpp"
#include "menus/OpeningTables.hpp"
#include "menus/OptionDialog.hpp"
#include "engine/base/Log.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/platform/Device.hpp"

namespace {

constexpr const char* kSceneChange = "ReplaceScene";
// As long as kSlideTime, so the slide that Hide_MainMenu() starts has its 0.2 s before the scene
// changes.
constexpr float kSceneChangeDelay = 0.2f;

GameManager* gm()
{
    return GameManager::sharedGameManager();
}

// The store links; a missing key is reported and leaves its link empty.
opening::StoreLinks readStoreLinks()
{
    std::vector<std::string> errors;
    opening::StoreLinks links = linkcheck::loadDeployLinks(errors);
    for (const std::string& e : errors)
        eng::Log::error("BrowserLauncher", e);
    return links;
}

} // namespace

// --- mode buttons -----------------------------------------------------------------

void OpeningLayer::pressMode(int tag)
{
    // One leave flag for every button that replaces the scene: the first press wins.
    if (LeaveFlg)
        return;
    LeaveFlg = true;
    GameManager* g = gm();
    // The input mode is read at the moment of the press: Tag_Challenge gives Mode_Challenge with
    // read input and Mode_ChallengeSpell otherwise. PlayMode has to be set before the delayed
    // scene change, since the course menu is picked by it.
    g->PlayMode = opening::playModeFor(tag, g->IsInputMode_Read());
    g->SetLastPlayMode(g->PlayMode);
    Hide_MainMenu();
    void (OpeningLayer::*change)(float) = nullptr;
    switch (tag) {
    case opening::Tag_Training: change = &OpeningLayer::ReplaceScene_TrainingMenu; break;
    case opening::Tag_Sparring: change = &OpeningLayer::ReplaceScene_SparringMenu; break;
    case opening::Tag_Street: change = &OpeningLayer::ReplaceScene_StreetMenu; break;
    case opening::Tag_Dic: change = &OpeningLayer::ReplaceScene_DicMenu; break;
    // Tag_Challenge, Tag_ChallengeNoLimit and Tag_TimeAttack end up here and share one callback.
    default: change = &OpeningLayer::ReplaceScene_ChallengeMenu; break;
    }
    // The member pointer is captured by value because the callback runs after this function has
    // returned.
    scheduleOnce([this, change](float dt) { (this->*change)(dt); }, kSceneChange, kSceneChangeDelay);
}

// The sender is ignored. Each handler passes its own fixed tag, and pressMode() looks everything
// else up from that tag.
void OpeningLayer::onChallengeButtonPressed(eng::Ref*) { pressMode(opening::Tag_Challenge); }
void OpeningLayer::onChallengeNoLimitButtonPressed(eng::Ref*) { pressMode(opening::Tag_ChallengeNoLimit); }
void OpeningLayer::onTimeAttackButtonPressed(eng::Ref*) { pressMode(opening::Tag_TimeAttack); }
void OpeningLayer::onDicButtonPressed(eng::Ref*) { pressMode(opening::Tag_Dic); }
void OpeningLayer::onStreetButtonPressed(eng::Ref*) { pressMode(opening::Tag_Street); }
void OpeningLayer::onSparringButtonPressed(eng::Ref*) { pressMode(opening::Tag_Sparring); }
void OpeningLayer::onTrainingButtonPressed(eng::Ref*) { pressMode(opening::Tag_Training); }

// The course menu route picks the menu of PlayMode.
void OpeningLayer::ReplaceScene_ChallengeMenu(float) { Routes::go(Route::Menu, Routes::kFade); }
void OpeningLayer::ReplaceScene_TrainingMenu(float) { Routes::go(Route::Menu, Routes::kFade); }
void OpeningLayer::ReplaceScene_SparringMenu(float) { Routes::go(Route::Menu, Routes::kFade); }
void OpeningLayer::ReplaceScene_StreetMenu(float) { Routes::go(Route::Menu, Routes::kFade); }
// These callbacks name their route themselves and do not read the route column of kModeButtons,
// which holds the same values. A change of route has to be made in both places.
void OpeningLayer::ReplaceScene_DicMenu(float) { Routes::go(Route::Dictionary, Routes::kFade); }

// --- top row and option button ------------------------------------------------------------

void OpeningLayer::onReviewButtonPressed(eng::Ref*)
{
    const eng::TargetPlatform p = eng::Device::getTargetPlatform();
    const bool ios = p == eng::TargetPlatform::IPhone || p == eng::TargetPlatform::IPad;
    // On iOS the store type plays no part; elsewhere it picks the link. The device language, not
    // the language chosen in the game, decides between the two Amazon prefixes.
    const std::string url =
        opening::reviewUrl(readStoreLinks(), ios ? opening::LinkPlatform::IOS : opening::LinkPlatform::Other,
                           gm()->StoreType, eng::Device::getCurrentLanguage() == eng::LanguageType::Japanese);
    // A store type without a case in reviewUrl() yields an empty link, and the press then ends
    // with a log line only.
    if (url.empty()) {
        eng::Log::debug("BrowserLauncher", "no review link for this store");
        return;
    }
    NativeCodeLauncher::launchUrl(url.c_str());
}

// Changes the scene at once, with no slide and no delay. The flag it shares with pressMode() keeps
// the two apart: if a mode button was tapped and its change is still waiting out the 0.2 s, a tap
// here returns without starting a second change.
void OpeningLayer::onDorvButtonPressed(eng::Ref*)
{
    if (LeaveFlg)
        return;
    LeaveFlg = true;
    Routes::go(Route::Apps, Routes::kFade);
}

void OpeningLayer::onPrivacyButtonPressed(eng::Ref*)
{
    if (LeaveFlg)
        return;
    LeaveFlg = true;
    Routes::go(Route::Privacy, Routes::kShortFade);
}

void OpeningLayer::onStickerButtonPressed(eng::Ref*)
{
    if (LeaveFlg)
        return;
    LeaveFlg = true;
    Routes::go(Route::Stickers, Routes::kShortFade);
}

// The options open as a child of this layer, so the scene stays and the leave flag is not set. The
// tag given to addChild() is what the check finds on the next press; once the dialog has been
// removed, the button works again.
void OpeningLayer::onOptionButtonPressed(eng::Ref*)
{
    // A second press while the options are up would stack a second card.
    if (getChildByTag(kTagOption))
        return;
    // If create() returns null nothing is added, so the next press simply tries again.
    if (OptionDialog* dialog = OptionDialog::create())
        addChild(dialog, 50, kTagOption);
}
