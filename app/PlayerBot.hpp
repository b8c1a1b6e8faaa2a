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

// A scripted player for headless runs (--bot). Whenever the answer gloves
// accept a punch it waits its delay and taps the centre of a glove: the one
// offering the due letter (right), one that does not (wrong), none (idle), or
// the right one with a probability (random). It sees only what a player sees:
// the question board and the gloves on the running scene, read through their
// own accessors.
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

    // `delay` seconds from the moment the gloves accept a punch (and from each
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
    };
    static Sight look(eng::Node* scene);
    // The text a glove offers in the current mode (its letter in spelling
    // modes, else its reading in the current script); "" without a letter.
    static std::string gloveText(const PunchSprite* glove);

    struct Tap {
        double time = 0.0;
        int gloveTag = 0;
        bool right = false;
        eng::Vec2 at;
    };
    const std::vector<Tap>& taps() const { return taps_; }

private:
    // The glove this player taps now, or null (idle, or no glove fits).
    PunchSprite* choose(const Sight& s);

    Player player_;
    double delay_;
    std::mt19937 random_;
    bool armed_ = false;
    double dueAt_ = 0.0;
    const MondaiSprite* board_ = nullptr; // the question and letter waited on
    unsigned target_ = 0;
    bool tapped_ = false; // the letter that follows a tap keeps the wait begun at the tap
    std::vector<Tap> taps_;
};
