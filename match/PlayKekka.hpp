#pragma once

#include "engine/base/Color3B.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/base/Size.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Layer.hpp"

#include <vector>

namespace eng {
class Event;
class Node;
class Ref;
class Scene;
class Touch;
} // namespace eng

// The result screen after every match: the accuracy and punch-speed rows, the
// stars, the judgement, the ten-play chart, the time-attack ranking and the
// hard-mode news on a fixed timeline; the letter review after a tap; back to
// the mode's course menu after the next tap or the quit button.
//
// Everything it shows is read from GameManager, which the battle has filled
// (stars, counts, times, punch log) and stored (history, records) before it
// opened this screen.
class PlayKekka : public eng::Layer {
public:
    // Node tags.
    enum Tag {
        Tag_QuitMenu = 300,
        Tag_QuitButton = 310,
        Tag_AccuracyCaption = 320,
        Tag_AccuracyValue = 321,
        Tag_AccuracyArrow = 322,
        Tag_AccuracyPrevious = 323,
        Tag_AccuracyUnit = 324,
        Tag_SpeedCaption = 330,
        Tag_SpeedValue = 331,
        Tag_SpeedArrow = 332,
        Tag_SpeedPrevious = 333,
        Tag_SpeedUnit = 334,
        Tag_NewsRival = 340,
        Tag_NewsBalloon = 341,
        Tag_NewsInfo = 342,
        Tag_RankingCaption = 345,
        Tag_RankingLine1 = 51, // 52, 53
        Tag_Judgement = 60,
        Tag_StarCentre = 71,
        Tag_StarLeft = 72,
        Tag_StarRight = 73,
        Tag_Chart = 701,
        Tag_ChartSpeed0 = 710,    // + column
        Tag_ChartBar0 = 760,      // + column
        Tag_ChartAccuracy0 = 810, // + column
        Tag_ChartDot0 = 910,      // + column
        Tag_ReviewBest = 400,
        Tag_ReviewBestLetter0 = 401,  // + j; also the "nothing" text
        Tag_ReviewBestReading0 = 451, // + j
        Tag_ReviewMissed = 500,
        Tag_ReviewMissedLetter0 = 501,
        Tag_ReviewMissedReading0 = 551,
        Tag_ReviewBestSecond = 601,
        Tag_ReviewMissedSecond = 602,
    };

    static eng::Scene* scene();
    static PlayKekka* create();
    ~PlayKekka() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void doNext();
    void doNextTimer(float dt);

    void initShow();
    void ShowPunchAccuracy();
    void ShowPunchSpeed(float dt);
    void ShowStar(float dt);
    void ShowHantei(float dt);
    void ShowGraph(float dt);
    void HideGraph();
    void ShowRecord();
    void Show_Info_HardModeOpen_Rival();
    void Show_Info_HardModeOpen_Fukidashi(float dt);
    void Show_Info_HardModeOpen_Info(float dt);
    void HideInfo();
    // Fades a node out in 0.2 s, then removes it; nothing for null.
    void Hide(eng::Node* node);
    void ShowHanseiKai(float dt);
    eng::Color3B GetLabelCol() const;

    void onExitButtonPressed(eng::Ref* sender);

    void sndLabelTojo();
    void sndLabelOnaji();
    void sndLabelJosho();
    void sndLabelSagaru();
    void sndKidsYeah();
    void sndKidsAh();
    void sndStar();
    void sndAppear();

    int getStep() const { return Step; }
    bool isLeaving() const { return Leaving; }

protected:
    PlayKekka() = default;

private:
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    // Schedules the 0.1 s step tick towards `next`.
    void waitFor(int next, float seconds);
    // The one way out, whichever leave comes first; later calls do nothing.
    bool beginLeaving();
    void leaveByTap();
    void showStatRow(bool accuracy);
    void showLetterFrame(bool best, const std::vector<int>& letters);
    static void sound(const char* file);

    eng::Size WinSize;
    int Step = 0;
    int NextStep = 0;
    float StepWait = 0.f;
    float BannerHeight = 0.f;
    eng::RefPtr<eng::EventListenerTouchOneByOne> TouchListener;
    // Set by the first leave (tap, quit button); every later leave does nothing.
    bool Leaving = false;
    // The hard variant was opened by this play (at step 40, or on leaving before it).
    bool HardOpenStored = false;
};
