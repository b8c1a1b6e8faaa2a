#pragma once

#include "core/Mondai.hpp"
#include "core/Routes.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/base/Size.hpp"
#include "engine/scene/Layer.hpp"

#include <functional>
#include <string>

namespace eng {
class EventListenerTouchOneByOne;
class Label;
class Scene;
class Sprite;
class Touch;
} // namespace eng

class GaugeSprite;
class MondaiSprite;
class PunchSprite;
class RivalSprite;
class RoboSprite;
class SandbagSprite;
class SecondSprite;

// The battle: one match of any play mode, from building the stage to the hand
// over to the result screen. A numbered step machine, ticked every 0.1 s,
// drives rounds, questions, knock-downs and the end of the match.
//
// Files by concern: TaisenGame.cpp (life cycle, step machine, quitting),
// TaisenGameClock.cpp (round clock, recovery, knock-downs and the count),
// TaisenGameMondai.cpp (questions and gloves), TaisenGamePunch.cpp (touches,
// punches, question clear), TaisenGameStage.cpp (stage, banners, effects,
// sounds), TaisenGameEnd.cpp (match end and records). Numbers and names come
// from TaisenRules.
class TaisenGame : public eng::Layer {
public:
    // Node tags of the stage.
    enum Tag {
        Tag_Dorv = 51,
        Tag_Rival = 52,
        Tag_Clock = 53,
        Tag_Second = 54,
        Tag_RoundNum = 55,
        Tag_DorvGauge = 56, // in training the sandbag's gauge
        Tag_RivalGauge = 57,
        Tag_Sandbag = 58,
        Tag_HitCnt = 59,
        Tag_RoundBoard = 60,
        Tag_QuitMenu = 65,
        Tag_QuitItem = 70,
        Tag_Bg = 202,
        Tag_Mondai = 215,
        Tag_ClearedMondai = 216, // the board of the question just cleared, until it has gone
        Tag_Target = 220,
        Tag_Punch = 302,     // + i, glove i from 0
        Tag_PunchGlow = 402, // + i
        Tag_Dot = 500,       // + n, n from 1
        Tag_DotMark = 600,   // + n
        Tag_Norma = 701,
    };
    // Who lies on the floor in the count running now.
    enum class Downed { None, Hero, Opponent };

    static eng::Scene* scene();
    static TaisenGame* create();
    ~TaisenGame() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // --- step machine, round clock, knock-downs -----------------------------------
    void doNext();
    void doNextTimer(float dt);
    void roundTimer(float dt);
    void restartRoundTimer(float dt);
    void startGong();
    void KaifukuTimer(float dt);
    void DorvDownChkTimer();
    void chkDownTimer(float dt);
    void Update_RoundCnt();
    void Set_Boxer();
    void onExitButtonPressed(eng::Ref* sender);

    // --- questions ---------------------------------------------------------------------
    void act_setMondai(float dt);
    void showPunch();
    void PlayVoice_Mondai();
    void ChgPunchMoji_All(int unused);
    void chgTarget();
    void hideMondai();
    void hidePunch();
    void sndSyutudai();

    // --- punches and the question clear --------------------------------------------------
    void onTouchEnded(eng::Touch* touch);
    void onPunch(int n);
    void do_OnClear();
    void addPenaltyTime(float dt);

    // --- stage, banners, sounds ----------------------------------------------------------
    void initShow();
    void show_Bg();
    void show_Dorv();
    void show_Second();
    void show_Rival();
    void show_Kirari();
    void show_VsGauge();
    void show_NewSandBag();
    void show_Robo(float unused);
    void show_RoundInfo();
    void show_RoundInfo_BG();
    void show_HitCntScore();
    void show_ClearDots();
    void set_Anime();
    void set_Anime_Robo();
    void set_Anime_RoboNeko();
    void show_UpdateDots(float unused);
    void ShowNorma();
    void showMoji(int n);
    void showMoji_TKO();
    void showMoji_KO();
    void showMoji_Fight();
    void showMoji_Count(int k);
    void showMoji_Win();
    void showRoundStart(float d);
    void showRoundEnd();
    void show_HitShogeki(int kind, float x, float y);
    void sndPunchSwing();
    void sndPunchHit();
    void sndPunchGuard();
    void sndSeikai();
    void sndFuseikai();
    void sndGong();
    void voice_Round1();
    void voice_Round2();
    void voice_FinalRound();
    void voice_Ready();

    // --- match end --------------------------------------------------------------------------
    void SaveTrainingLog_1Play(int unused);
    // Reads the end's pictures and sounds one a frame while the match runs.
    void readEndAhead();

    // --- nodes by tag: null when missing ------------------------------------------------------
    RivalSprite* hero() const;
    RivalSprite* opponent() const; // the rival, partner, street fighter or robot
    RoboSprite* robo() const;
    SandbagSprite* sandbag() const;
    SecondSprite* second() const;
    MondaiSprite* board() const;
    PunchSprite* glove(int i) const;
    eng::Node* glow(int i) const;
    GaugeSprite* heroGauge() const;
    GaugeSprite* oppGauge() const;
    eng::Label* clockLabel() const;
    eng::Node* roundBoard() const;

    // The round clock in seconds, as shown, graded and stored.
    float roundClockSeconds() const { return float(RoundClock) / 10.f; }

    // --- fields ---------------------------------------------------------------------------------
    eng::Size winSize;
    float BannerHeight = 0.f;
    int Step = 10;
    int NextStep = 0;
    int StepWait = 0;  // tenths of a second
    int RoundCnt = 0;
    int RoundClock = 0; // tenths of a second, so 90.0 s is exactly 900
    double KeisokuTime = 0.0;
    eng::RefPtr<Mondai> CurrentMondai;
    bool IsTrainingLogSaved = false;
    bool PlayCounted = false; // by the match end, with the play's record
    int PlayCountBefore = 0;  // the count before it
    std::string PlayDate;
    float PlayTimeSec = 0.f;
    double PlayStartTime = 0.0;
    int SyutudaiCnt = 0;
    int SeikaiCnt = 0;
    bool IsNoMiss = false;
    eng::RefPtr<eng::EventListenerTouchOneByOne> TouchListener;
    // Set by quitting and by the hand-over: every timer, pending call and
    // second press does nothing from then on.
    bool Leaving = false;
    // The boxer counted in the knock-down now running; the stand-up check looks only at it.
    Downed DownedBoxer = Downed::None;
    // Set when the match cannot be played (bad course, no question): it goes back to the menu.
    bool Broken = false;

private:
    TaisenGame() = default;

    // Step handlers, one per step; doNext dispatches through a table.
    void step10_SetUp();
    void step20_RoundStart();
    void step30_NextQuestion();
    void step40_Live();
    void step70_HeroDown();
    void step80_HeroTko();
    void step90_OppDown();
    void step100_TimeOut();
    void step105_NewSandbag();
    void step108_NextRobot();
    void step110_Count1();
    void step120_Count2();
    void step130_Count3();
    void step140_KnockOut();
    void step150_OppTko();
    void step160_HeroUp();
    void step170_OppUp();
    void step180_Lose();
    void step190_Win();
    void step200_Clear();
    void step210_GameOver();
    void step220_Leave();
    using Handler = void (TaisenGame::*)();
    static Handler handlerOf(int step);

    // Step := NextStep := step, the wait in tenths, and the step timer (re)started.
    void moveTo(int step, int waitTenths);
    void startStepTimer();
    void stopTimers();
    // Runs fn after `delay` seconds as an action on `node` (the layer when
    // null); nothing once the match is being left.
    void later(float delay, std::function<void()> fn, eng::Node* node = nullptr);
    // Plays a sound effect or voice while sound effects are on.
    void playSe(const std::string& file) const;
    // Stops everything of the match and the music, then the scene change (once).
    void leaveFor(Route route);
    // Bad input: logs why and goes back to the course menu once.
    void abandon(const std::string& why);
    void downStep(RivalSprite* boxer);
    void hideBoard(MondaiSprite* b);
    void removeTarget();
    void dimOtherGloves(PunchSprite* pressed, float hold);
    void flyGlove(PunchSprite* g, int index, const eng::Vec2& target, float o, float hold);
    void counter(float o);
    void shake();
    void secondSlideOut();
    void sandbagFliesOff();
    void roboExplodes();
    void endPlay(bool storeHyoka);
    void countPlay();
    void uncountPlay();
    void heroKnockDownPath();
    float quitCentreY() const;
    float quitHeight() const;
};
