#pragma once

#include "core/GameTypes.hpp"
#include "core/KaitoPunchInfo.hpp"
#include "core/MondaiKaitoInfo.hpp"
#include "core/Moji.hpp"
#include "core/PlayModes.hpp"
#include "engine/base/RefMap.hpp"
#include "engine/base/RefVector.hpp"
#include "engine/base/Size.hpp"
#include "engine/scene/Node.hpp"

#include <string>

// The one process-wide game state. Every screen reads and writes it directly.
// A node only so that it shares the engine's object model: it is never added
// to a scene and never scheduled.
class GameManager : public eng::Node {
public:
    // The manager keeps its own reference. Callers borrow the pointer, must not release it, and
    // must not keep it across resetForTests().
    static GameManager* sharedGameManager();
    // Drops the instance so that the next sharedGameManager() builds a fresh one
    // from the current settings store and resources (tests only).
    static void resetForTests();

    ~GameManager() override;

    // --- settings (each setter stores its key and flushes) ---------------
    int GetCountryNum() const { return CountryNum; }
    void SetCountry_JP();
    void SetCountry_US();
    void SetCountry_FR();
    void SetCountry_ES();
    // Result is a LangType value for the four known countries, otherwise whatever number the
    // engine gives for the device language.
    int GetLangType() const;
    bool isYomiMoji_Kana() const { return YomiMojiStatus == YomiMoji_Kana; }
    void setYomiMoji_Kana();
    void setYomiMoji_Roma();
    void SetInputMode_Read();
    void SetInputMode_Spell();
    bool IsInputMode_Read() const { return InputMode == InputMode_Read; }
    bool IsInputMode_Spell() const { return InputMode == InputMode_Spell; }
    int GetRoundTimeType() const { return RoundTimeType; }
    void SetRoundTime_120();
    void SetRoundTime_90();
    void SetRoundTime_60();
    void SetRoundTime_30();
    int GetRoundTime() const;
    // Saves the current SoundStatus; set the field before calling.
    void setSoundStatus();
    void setBgmStatus();
    void getBtnStatus_TangoList();
    void setBtnStatus_TangoList();

    // --- mode predicates and counts --------------------------------------
    bool IsRoundTime_Ari() const;
    bool IsSpellMode() const;
    int ChallengeMenuCnt() const { return PlayModes::courseCount(Mode_Challenge); }
    int SparringMenuCnt() const { return PlayModes::courseCount(Mode_Sparring); }
    int StreetMenuCnt() const { return PlayModes::courseCount(Mode_Street); }
    int TrainingMenuCnt() const { return PlayModes::courseCount(Mode_Training); }
    bool IsEnable_Menu_Challenge() const { return true; }
    bool IsEnable_Menu_ChallengeNoLimit() const { return true; }
    bool IsEnable_Menu_Sparring() const { return true; }
    bool IsEnable_Menu_Street() const { return true; }
    bool IsEnable_Menu_TimeAttack() const { return true; }
    bool IsEnable_Menu_Dic() const { return true; }
    bool IsEnable_Mode_Spell() const { return true; }
    void SetNews(bool on) { NewsFlg = on; }

    // --- screens ----------------------------------------------------------
    void SetScene_Opening() { SceneNum = Scene_Opening; }
    void SetScene_ChallengeMenu() { SceneNum = Scene_ChallengeMenu; }
    void SetScene_SparringMenu() { SceneNum = Scene_SparringMenu; }
    void SetScene_StreetMenu() { SceneNum = Scene_StreetMenu; }
    void SetScene_Taisen() { SceneNum = Scene_Taisen; }
    void SetScene_DorvApp() { SceneNum = Scene_DorvApp; }
    void SetScene_Dic() { SceneNum = Scene_Dic; }
    void SetScene_Kekka() { SceneNum = Scene_Kekka; }
    void SetScene_Mokuhyo() { SceneNum = Scene_Mokuhyo; }
    void SetScene_Setumei() { SceneNum = Scene_Setumei; }
    void SetScene_TraingMenu() { SceneNum = Scene_TraingMenu; }
    void SetScene_PrivacyPolicy() { SceneNum = Scene_PrivacyPolicy; }
    void SetScene_IntroSticker() { SceneNum = Scene_IntroSticker; }

    // --- music and ads ----------------------------------------------------
    void PlayBGM();
    void StopBGM();
    void StopAd();
    void ResumeAd();
    // Whether ads are off: the kids build, or the free time a rewarded ad gave,
    // which the shell is asked about again while it lasts (always with `askAlways`).
    bool RecheckAdsOff(bool askAlways = false);
    // On leaving a screen: resumes the ads unless they are off now.
    void ResumeAdsOnExit(bool askAlways = false);
    void ReadyInter();
    void ShowInter();

    // --- layout margins (design units) -----------------------------------
    float CmHeight();
    float SafeMarginTop() const;
    float Ad_Height();

    // --- resources --------------------------------------------------------
    static const char* GetTTFfontName() { return "fonts/NotoSansCJKkr-Bold.ttf"; }
    void ClearMemory();

    // --- letter tables and answer logs -------------------------------------
    void SetMojiDic();
    void SetHangiriMojiDic();
    // Gives null for a null or unknown text. The result belongs to the table, so it is shared with
    // other callers and a change to it shows everywhere.
    Moji* GetMojiObj(const char* text) const;
    Moji* GetMojiObj_ByNum(int n) const;
    // Unlike the other lookups by key this reads the letter file again and builds a new Moji, so
    // it is costly in a loop and its result is not the object in HangiriMojiDic.
    Moji* GetHangiriMojiObj_ByNum(int n) const;
    Moji* GetMojiObjKuhaku() const;
    Moji* GetMojiObjRandom_Hangiri() const;
    // Call at the start of a play; without it the counts and logs of the previous play would run
    // on into the new one.
    void playInit();
    // Opens the record for a question. MondaiKaitoLog_Machigai() adds to the newest record, so
    // this must come before the first mistake on that question.
    void MondaiKaitoLog_init(int questionNum, int course, int mode);
    void MondaiKaitoLog_Seikai();
    void MondaiKaitoLog_Machigai();
    int MondaiKaitoLog_MondaiCnt() const;
    void KaitoPunchLog_Add(int dueNum, int punchedNum);
    int KaitoPunchLog_Cnt() const;
    // Index from 0 to KaitoPunchLog_Cnt() - 1; outside that range the result is null.
    KaitoPunchInfo* KaitoPunchLog(int i) const;

    // --- stored progress and records -----------------------------------------
    static std::string modeStr(int mode);
    std::string getMissionList(int mode);
    int GetHyoka(int mode, int course);
    void Save_Hyoka();
    float LoadTimeAttackRecord(int rank);
    int SetNewRecord_TimeAttack(float seconds);
    void SaveLockInfo_HardMode(int mode, int course, bool open);
    bool LoadLockInfo_HardMode(int mode, int course);
    void SaveLabelViewInfo_HardMode(int mode, int course, bool shown);
    bool LoadLabelViewInfo_HardMode(int mode, int course);
    void Save_PunchRecord();
    float Kekka_CurrentAccuracy() const;
    float Kekka_CurrentSpeed() const;
    float Kekka_Accuracy(int slot);
    float Kekka_Speed(int slot);
    bool Kekka_Zenkai_Ari();
    float Kekka_ZenkaiAccuracy() { return Kekka_Accuracy(2); }
    float Kekka_ZenkaiSpeed() { return Kekka_Speed(2); }
    int PlayedCnt(int course);
    void Played(int course);
    // Puts a count back as it was (a play counted with its record, then quit).
    void SetPlayedCnt(int course, int count);
    void SetLastPlayMode(int mode);
    void SetLastPlay_Crs(int course);
    int LastPlayMode();
    int LastPlay_Crs();
    int Load_PagePos();
    void Save_PagePos(int page);
    bool Is_News_Start();
    void SetEnable_Menu_Started();

    // --- training log -----------------------------------------------------------
    std::string TimeStampStr() const;
    // date must have the layout of TimeStampStr(), because year, month and day are cut out by
    // position.
    void SaveTrainingLog_1Play(const std::string& date, int game, int playMode, int playMenu, int course,
                               int hyoka, int syutudaiCnt, int seikaiCnt, float timeSec);

    // --- fields, in the order of the game state's layout -----------------------
    int YomiMojiStatus = YomiMoji_None;
    eng::RefMap<std::string, Moji> MojiDic;
    // Holds the same Moji objects as MojiDic under their numbers, so the two maps must be filled
    // and cleared together.
    eng::RefMap<int, Moji> MojiDic_ByNum;
    eng::RefMap<std::string, Moji> HangiriMojiDic;
    int CountryNum = Country_JP;
    int RoundTimeType = RoundTime_120;
    int InputMode = InputMode_Read;
    int SceneNum = Scene_None;
    eng::RefVector<MondaiKaitoInfo> MondaiKaitoLogs;
    eng::RefVector<KaitoPunchInfo> KaitoPunchLogs;
    bool NewsFlg = false;
    // Handle of the last track started, needed by StopBGM().
    int BgmId = 0;
    bool InterShownFlg = false;
    // Holds the visible size as of the last CmHeight() or Ad_Height() call, not a live value.
    eng::Size WinSize;
#ifdef DORV_KIDS_BUILD
    bool KidsFlg = true;
#else
    bool KidsFlg = false;
#endif
    int StoreType = Store_GooglePlay;
    // Chooses the letter in the star key: 2, 3 and 4 give B, C and D, anything else A.
    int LevelNum = 1;
    int PlayMode = Mode_Training;
    int CrsNum = 1;
    bool SoundStatus = true;
    bool BgmStatus = true;
    bool BgmPlayingFlg = false;
    bool BtnStatus_TangoListImi = true;
    bool BtnStatus_TangoListYomi = true;
    int HitCnt = 0;
    int MisCnt = 0;
    int FreePunchCnt = 0;
    // Seconds; Kekka_CurrentSpeed() divides by it to get hits per minute.
    float ClrTime = 0.f;
    int Norma = 30;
    int ClearCnt = 0;
    int ClearNorma = 10;
    // Stars of the current play. Save_Hyoka() stores them only if they beat the saved ones.
    int Hyoka = 0;
    int NewRecordRank = 0;
    int LastShowPage[30] = {};
    bool RewardAdFreeFlg = false;
    bool DebugLogFlg = false;

private:
    GameManager();
    void loadSettings();

    static GameManager* m_mySingleton;
};
