/*
 * Holds the game's shared state in one object, built on first use, and connects it to the settings
 * store, the audio engine and the native shell. loadSettings fills the fields from the store; the
 * setters for country, reading, input mode and round time then change field and store together,
 * while the sound, music and word-list flags are changed in the field first and saved by a
 * separate call. SceneNum and PlayMode must be current before PlayBGM, which picks the track from
 * them. KidsFlg and RewardAdFreeFlg decide both whether ads resume and how much room the layout
 * leaves for them.
 */
#include "core/GameManager.hpp"

#include "core/KaitoPunchInfo.hpp"
#include "core/MondaiKaitoInfo.hpp"
#include "core/Moji.hpp"
#include "core/NativeCodeLauncher.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/base/Log.hpp"
#include "engine/data/SettingsStore.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLView.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/AnimationCache.hpp"
#include "engine/render/TextureCache.hpp"

namespace {
// Remembers that the player chose a display language, so that a chosen
// Japanese (stored as 0, like "no choice") survives a restart.
constexpr const char* kCountryChosenKey = "CountryStatusChosen";

eng::SettingsStore& store()
{
    return eng::SettingsStore::getInstance();
}

// False until the GL view exists. The ratio separates tall screens: a frame of 1125 x 2436 gives
// about 2.17 and passes, 750 x 1334 gives about 1.78 and does not. The minimum sizes must hold as
// well.
bool isIPhoneNotchFrame()
{
    if (eng::Device::getTargetPlatform() != eng::TargetPlatform::IPhone)
        return false;
    const eng::Director& d = eng::Director::getInstance();
    const eng::GLView* view = d.getOpenGLView();
    if (!view)
        return false;
    const eng::Size frame = view->getFrameSize();
    const float r = frame.height / frame.width;
    return static_cast<double>(r) >= 2.1 && frame.width >= 700.f && frame.height >= 1600.f;
}
} // namespace

GameManager* GameManager::m_mySingleton = nullptr;

GameManager* GameManager::sharedGameManager()
{
    if (!m_mySingleton) {
        m_mySingleton = new GameManager();
        // Runs after the pointer is set, so that anything it calls that asks for the singleton
        // gets this object instead of building another.
        m_mySingleton->loadSettings();
    }
    return m_mySingleton;
}

void GameManager::resetForTests()
{
    if (m_mySingleton) {
        m_mySingleton->release();
        m_mySingleton = nullptr;
    }
}

GameManager::GameManager() = default;

GameManager::~GameManager() = default;

void GameManager::loadSettings()
{
    CountryNum = store().getIntegerForKey("CountryStatus", 0);
    // The device language is only a guess for a player who has not chosen, and it is not stored:
    // until a choice is made, each launch follows the device again.
    if (CountryNum == 0 && !store().getBoolForKey(kCountryChosenKey, false)) {
        switch (eng::Device::getCurrentLanguage()) {
        case eng::LanguageType::Japanese: CountryNum = Country_JP; break;
        case eng::LanguageType::Spanish: CountryNum = Country_ES; break;
        case eng::LanguageType::French: CountryNum = Country_FR; break;
        default: CountryNum = Country_US; break;
        }
    }
    RoundTimeType = store().getIntegerForKey("RoundTimeStatus", 0);
    InputMode = store().getIntegerForKey("InputMode", 0);
    SetMojiDic();
    SetHangiriMojiDic();
    SoundStatus = store().getBoolForKey("soundStatus", true);
    BgmStatus = store().getBoolForKey("bgmStatus", true);
    YomiMojiStatus = store().getIntegerForKey("YomiMojiStatus", 0);
    // Needs CountryNum, so it must come after the country is settled. This default is not stored
    // either, so it follows the country at the next launch until a reading is chosen.
    if (YomiMojiStatus == YomiMoji_None)
        YomiMojiStatus = CountryNum == Country_JP ? YomiMoji_Kana : YomiMoji_Roma;
}

// --- settings -------------------------------------------------------------

namespace {
void storeCountry(int value)
{
    store().setIntegerForKey("CountryStatus", value);
    store().setBoolForKey(kCountryChosenKey, true);
}
} // namespace

void GameManager::SetCountry_JP() { CountryNum = Country_JP; storeCountry(CountryNum); }
void GameManager::SetCountry_US() { CountryNum = Country_US; storeCountry(CountryNum); }
void GameManager::SetCountry_FR() { CountryNum = Country_FR; storeCountry(CountryNum); }
void GameManager::SetCountry_ES() { CountryNum = Country_ES; storeCountry(CountryNum); }

// The default case serves a stored number that matches none of the four countries.
int GameManager::GetLangType() const
{
    switch (CountryNum) {
    case Country_JP: return Lang_Japanese;
    case Country_US: return Lang_English;
    case Country_FR: return Lang_French;
    case Country_ES: return Lang_Spanish;
    default: return eng::Device::getCurrentLanguageNumber();
    }
}

void GameManager::setYomiMoji_Kana()
{
    YomiMojiStatus = YomiMoji_Kana;
    store().setIntegerForKey("YomiMojiStatus", YomiMojiStatus);
}

void GameManager::setYomiMoji_Roma()
{
    YomiMojiStatus = YomiMoji_Roma;
    store().setIntegerForKey("YomiMojiStatus", YomiMojiStatus);
}

void GameManager::SetInputMode_Read()
{
    InputMode = InputMode_Read;
    store().setIntegerForKey("InputMode", InputMode);
}

void GameManager::SetInputMode_Spell()
{
    InputMode = InputMode_Spell;
    store().setIntegerForKey("InputMode", InputMode);
}

namespace {
void storeRoundTime(int value)
{
    store().setIntegerForKey("RoundTimeStatus", value);
}
} // namespace

void GameManager::SetRoundTime_120() { RoundTimeType = RoundTime_120; storeRoundTime(RoundTimeType); }
void GameManager::SetRoundTime_90() { RoundTimeType = RoundTime_90; storeRoundTime(RoundTimeType); }
void GameManager::SetRoundTime_60() { RoundTimeType = RoundTime_60; storeRoundTime(RoundTimeType); }
void GameManager::SetRoundTime_30() { RoundTimeType = RoundTime_30; storeRoundTime(RoundTimeType); }

// The store holds the code of the choice, not seconds. RoundTime_120 and any unknown code give
// 120.
int GameManager::GetRoundTime() const
{
    switch (RoundTimeType) {
    case RoundTime_90: return 90;
    case RoundTime_60: return 60;
    case RoundTime_30: return 30;
    default: return 120;
    }
}

// Saves the field as it stands; assign SoundStatus first. setBgmStatus works the same way with
// BgmStatus.
void GameManager::setSoundStatus()
{
    store().setBoolForKey("soundStatus", SoundStatus);
}

void GameManager::setBgmStatus()
{
    store().setBoolForKey("bgmStatus", BgmStatus);
}

// loadSettings does not read these two flags, so call this before relying on them; until then both
// are true.
void GameManager::getBtnStatus_TangoList()
{
    BtnStatus_TangoListImi = store().getBoolForKey("btnStatusTangoListImi", true);
    BtnStatus_TangoListYomi = store().getBoolForKey("btnStatusTangoListYomi", true);
}

void GameManager::setBtnStatus_TangoList()
{
    store().setBoolForKey("btnStatusTangoListImi", BtnStatus_TangoListImi);
    store().setBoolForKey("btnStatusTangoListYomi", BtnStatus_TangoListYomi);
}

// --- mode predicates ------------------------------------------------------

bool GameManager::IsRoundTime_Ari() const { return PlayModes::hasRoundTime(PlayMode); }

bool GameManager::IsSpellMode() const { return PlayModes::isSpell(PlayMode); }

// --- music and ads ----------------------------------------------------------

void GameManager::PlayBGM()
{
    // Stopping first keeps two loops from overlapping, and lets a call made after music was
    // switched off silence the current track.
    StopBGM();
    if (!BgmStatus)
        return;
    const char* file = nullptr;
    if (SceneNum == Scene_Kekka) {
        file = "box_bgm_kekka.mp3";
    } else if (SceneNum == Scene_Taisen) {
        file = PlayModes::music(PlayMode);
    }
    if (file)
        BgmId = eng::AudioEngine::play2d(file, true, 0.6f);
    // Also set for a scene without a track: it tells that music is enabled and was requested, not
    // that something is sounding.
    BgmPlayingFlg = true;
}

void GameManager::StopBGM()
{
    eng::AudioEngine::stop(BgmId);
    BgmPlayingFlg = false;
}

void GameManager::StopAd() { NativeCodeLauncher::stopAd(); }

void GameManager::ResumeAd() { NativeCodeLauncher::ResumeAd(); }

bool GameManager::RecheckAdsOff(bool askAlways)
{
    // With the flag down and `askAlways` false the shell is not asked, so a newly earned reward
    // goes unnoticed here. Once the shell answers no, the flag drops and plain calls stop asking.
    if (askAlways || RewardAdFreeFlg)
        RewardAdFreeFlg = NativeCodeLauncher::chkRewardedVideo();
    return KidsFlg || RewardAdFreeFlg;
}

void GameManager::ResumeAdsOnExit(bool askAlways)
{
    // The check refreshes RewardAdFreeFlg, so free time that has run out since the last check
    // brings the ads back now.
    if (!RecheckAdsOff(askAlways))
        ResumeAd();
}

void GameManager::ReadyInter()
{
    if (DebugLogFlg)
        eng::Log::debug("GameManager", "ReadyInter GameManager--------------");
    NativeCodeLauncher::readyInter();
}

void GameManager::ShowInter()
{
    const eng::TargetPlatform p = eng::Device::getTargetPlatform();
    if (p == eng::TargetPlatform::IPhone || p == eng::TargetPlatform::IPad) {
        // This ends the background loop too, and nothing here restarts it; that takes a new
        // PlayBGM call.
        eng::AudioEngine::stopAll();
        NativeCodeLauncher::AudioActive();
    }
    // Set before the shell is called, so it records the request, not whether an ad appeared.
    InterShownFlg = true;
    NativeCodeLauncher::showAdmobInter();
}

// --- layout margins -------------------------------------------------------------

float GameManager::CmHeight()
{
    WinSize = eng::Director::getInstance().getVisibleSize();
    // Uses the flags as they stand, without asking the shell. With ads on a notched phone the
    // result is 100 + 75 = 175, without ads 75; on other devices it is 100 or 0.
    const float band = (KidsFlg || RewardAdFreeFlg) ? 0.f : 100.f;
    return band + SafeMarginTop();
}

float GameManager::SafeMarginTop() const
{
    return isIPhoneNotchFrame() ? 75.f : 0.f;
}

// Unlike CmHeight, this ignores whether ads are off. It also refreshes WinSize, which is why
// neither of the two is const.
float GameManager::Ad_Height()
{
    WinSize = eng::Director::getInstance().getVisibleSize();
    return isIPhoneNotchFrame() ? 58.f : 0.f;
}

void GameManager::ClearMemory()
{
    eng::TextureCache::getInstance().removeAllTextures();
    eng::TextureCache::getInstance().removeUnusedTextures();
    eng::AnimationCache::destroyInstance();
    eng::TextureCache::getInstance().removeUnusedTextures();
    eng::Director::getInstance().purgeCachedData();
}
