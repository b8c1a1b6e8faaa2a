#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/scene/Layer.hpp"

#include <string>

namespace eng {
class Label;
class Scene;
} // namespace eng

// A plain stage that shows the fighters and battle props posed and animated
// in turn, one act after the other, and then again from the start: each boxer
// kind through its poses, punches, hits, a knock-down and a stand-up with both
// gauges moving; the question board with a word (reading and spelling) and
// with training letters, the four gloves and the sandbag that flies off; the
// robot losing its parts and exploding; the corner second's gestures.
//
// Every position comes from the window size and the pictures' content sizes,
// so missing pictures only leave the stage empty.
class FightersStage : public eng::Layer {
public:
    enum Act {
        Act_Rival,
        Act_HardRival,
        Act_Street,
        Act_Sparring,
        Act_BoardWord,
        Act_BoardSpell,
        Act_Training,
        Act_Robot,
        Act_Second,
        Act_Count
    };

    static eng::Scene* scene();
    static FightersStage* create();
    bool init() override;

    // Ends the running act and builds `act` (wraps around).
    void startAct(int act);
    int currentAct() const { return act_; }
    // Seconds an act runs before the next one starts.
    static float actDuration(int act);
    static const char* actName(int act);

private:
    // The act's own node: removed with everything in it when the act ends.
    eng::Node* newActNode();
    void buildBoxers(eng::Node* act, int playMode, int course);
    void buildBoard(eng::Node* act, int playMode);
    void buildTraining(eng::Node* act);
    void buildRobot(eng::Node* act);
    void buildSecond(eng::Node* act);

    int act_ = -1;
    eng::RefPtr<eng::Node> actNode_;
    eng::RefPtr<eng::Label> caption_;
};
