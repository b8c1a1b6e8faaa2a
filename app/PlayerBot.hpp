#pragma once

#include "engine/base/Vec2.hpp"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Node;
} // namespace eng
class MondaiSprite;
class PunchSprite;

// A scripted player for headless runs (--bot). It taps the centre of a glove:
// the one offering the due letter (right), one that does not (wrong), none
// (idle), or the right one with a probability (random). It sees only what a
// player sees: the question board and the gloves on the running scene, read
// through their own accessors. Like a player it can tap a glove only once the
// glove is at rest inside the window with the board readable (fully opaque),
// and it waits its delay from that moment, and from its last tap.
class PlayerBot {
public:
    enum class Kind { Right, Wrong, Idle, Random };
    struct Player {
        Kind kind = Kind::Idle;
        double rightChance = 0.0; // Random only: 0 to 1
    };

    // Scene tags of the board and of glove i (302 + i).
    static constexpr int kTagBoard = 215;
    static constexpr int kTagGlove = 302;
    static constexpr int kMaxGloves = 6;
    // The bot's own finger, apart from the mouse and the scripted taps.
    static constexpr int kTouchId = 7;

    // "right", "wrong", "idle" or "random:P" with P from 0 to 1; on a bad text
    // returns nullopt with the reason in `error`.
    static std::optional<Player> parse(std::string_view text, std::string& error);

    // `delay` seconds from the moment a glove can be tapped (and from each
    // tap) to the tap; `seed` seeds the random player's draws.
    PlayerBot(Player player, double delay, std::uint32_t seed);

    // The frame hook: looks at the running scene at `now` seconds and taps
    // when a tap is due.
    void onFrame(double now);

    // What the player sees: the live board (tag 215, letters still due) and
    // the gloves beside it, in tag order; the text a glove must offer to be right.
    struct Sight {
        MondaiSprite* board = nullptr;
        std::vector<PunchSprite*> gloves;
        std::string due;
        bool accepting() const { return board && !due.empty() && !gloves.empty(); }
        // The board can be read: fully opaque as shown.
        bool readable() const;
    };
    static Sight look(eng::Node* scene);
    // The text a glove offers in the current mode (its letter in spelling
    // modes, else its reading in the current script); "" without a letter.
    static std::string gloveText(const PunchSprite* glove);
    // The glove's box lies inside the window (design units).
    static bool inWindow(const PunchSprite* glove);

    struct Tap {
        double time = 0.0;
        int gloveTag = 0;
        bool right = false;
        eng::Vec2 at;
    };
    const std::vector<Tap>& taps() const { return taps_; }

private:
    // Where a glove was first seen at rest, and when; the wait runs from there.
    struct Rest {
        const PunchSprite* glove = nullptr;
        eng::Vec2 at;
        double since = 0.0;
    };
    // Keeps the rests of the gloves in sight that can be tapped; forgets the others.
    void watch(const Sight& s, double now);
    bool ready(const PunchSprite* glove, double now) const;
    // Whether the next tap goes to the right glove (drawn once per tap).
    bool decide();

    Player player_;
    double delay_;
    std::mt19937 random_;
    const MondaiSprite* board_ = nullptr; // the question the rests belong to
    std::vector<Rest> rests_;
    std::optional<bool> nextRight_;
    std::optional<double> lastTap_;
    std::vector<Tap> taps_;
};
