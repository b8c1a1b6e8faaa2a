#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/base/Size.hpp"
#include "engine/base/Vec2.hpp"
#include "engine/render/Sprite.hpp"
#include "fighters/BoxerState.hpp"
#include "fighters/GaugeSprite.hpp"

#include <functional>
#include <string>
#include <vector>

// A boxer on the stage: the player's boxer or a boxing opponent, assembled
// from part pictures on an invisible base picture whose content size places
// the parts. Poses swap part pictures; punches are frame animations on four
// parts; movement is actions on the whole figure.
//
// Made empty by create(), then initialised with initWithDorvImage() or
// initWithRivalImage(); placed and added to the stage before setOrgPos().
class RivalSprite : public eng::Sprite {
public:
    // Child tags.
    static constexpr int kTagPants = 10;
    static constexpr int kTagKao = 20;
    static constexpr int kTagRightHand = 30;
    static constexpr int kTagLeftHand = 40;
    static constexpr int kTagBody = 50;
    static constexpr int kTagRightFoot = 60;
    static constexpr int kTagLeftFoot = 70;
    static constexpr int kPartZ = 10;
    // Action tags on the figure.
    static constexpr int kActionStep = 201;    // idle bounce and win hop
    static constexpr int kActionStandUp = 301; // pending stand-up
    static constexpr int kActionRecoil = 401;  // a hit's knock-back and hops

    static RivalSprite* create(); // autoreleased, empty until initialised
    ~RivalSprite() override;

    // --- building (figure and poses) -------------------------------------
    RivalSprite* initWithDorvImage();
    RivalSprite* initWithRivalImage(int course);
    virtual RivalSprite* initWithImage(int n);
    virtual void setBodyParts();
    void setOrgPos();
    // Null is ignored.
    void setGauge(GaugeSprite* g);
    GaugeSprite* getGauge() const { return Gauge.get(); }

    // The boxer operations are virtual so that the robot, held as a boxer,
    // answers them with its own safe meaning.
    virtual void fight();
    virtual void step();
    virtual void kamae();
    virtual void guard();
    virtual void punch();
    virtual void kamae_yorokobi(float unused);
    virtual void win();
    virtual void lose();

    // --- hits, knock-down and recovery ------------------------------------
    virtual void damage(int power, int side, float delay);
    virtual void counterDamage();
    virtual void counterattack(float delay);
    bool isDown() const;
    virtual void down();
    virtual void anime_downChu();
    virtual void anime_down();
    virtual void recover();
    // Waits `delay` seconds, then recover(); the wait is a pending stand-up
    // (action 301), so StopStanding() also cancels a boxer still waiting.
    virtual void recoverAfter(float delay);
    virtual void stand();
    bool isStanding() const { return State == BoxerState_Standing; }
    virtual void StopStanding();
    void corner() { DownCount = 0; }
    int getDownCount() const { return DownCount; }

    // Picture of part `part` ("body", "kao", "leftHand", ...) in pose frame
    // `frame`, for this figure's kind.
    std::string partPicture(const std::string& part, int frame) const;
    // The pictures win() and lose() put on, so that they can be read before the match's end.
    std::vector<std::string> endPosePictures() const;
    // Name of a punch animation of this figure ("rival_punchR_kao").
    std::string punchAnimationName(bool left, const std::string& part) const;

    // Fields (zero until initialised).
    eng::Size WinSize;
    bool IsDorv = false;
    int RivalNum = 0;
    int DownCount = 0;
    int State = 0;
    eng::Vec2 OrgPos;
    // Held so that a gauge taken off the stage first never dangles.
    eng::RefPtr<GaugeSprite> Gauge;

protected:
    RivalSprite() = default;

    enum class Kind { Hero, Kirari, Street, Hard, Rival };
    Kind kind() const { return kind_; }
    // The sprite of a child, or null when it is missing.
    eng::Sprite* part(int tag) const;
    // Shows pose frame `frame` on the part with `tag` (no-op when missing).
    void showPose(int tag, const std::string& partName, int frame);
    // Shows a picture by file name, keeping the part's size; a missing
    // picture shows nothing.
    static void showPicture(eng::Sprite* s, const std::string& file);
    // Scale to 1.2, 0.9 and back to 1.0, 0.1 s each.
    static void pop(eng::Node* n);
    // Runs `fn` on this figure after `delay` seconds, as an action.
    void runAfter(float delay, std::function<void()> fn, int tag = -1);

private:
    static bool isSparringMode();
    static bool isHardMode();
    void registerPunchAnimations();
    std::string animationFrame(const std::string& part, int frame) const;
    std::string wholeFigurePicture(const char* moment) const;

    Kind kind_ = Kind::Rival;
};
