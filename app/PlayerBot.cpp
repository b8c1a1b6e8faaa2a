/*
 * Plays the question board by itself, driven by one call per frame. onFrame finds the live board
 * and its gloves in the running scene, waits out the delay for the letter now due, lets choose
 * pick a glove, and sends a touch through the event dispatcher. The wait is kept in members
 * between frames, so the times passed in must come from one clock that runs forward.
 */
#include "PlayerBot.hpp"

#include "core/GameManager.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "fighters/MondaiSprite.hpp"
#include "fighters/PunchSprite.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// A time "reached" when within this much of it (frame times are sums of 1/60).
constexpr double kTimeSlack = 1e-9;

bool live(const MondaiSprite* b)
{
    return b && !b->isClear() && !b->TargetMojiRunel().empty();
}

// The live board among the node's children (an old board may still be
// leaving with the same tag), or null.
MondaiSprite* liveBoardIn(const eng::Node* n)
{
    for (const auto& c : n->getChildren())
        if (c->getTag() == PlayerBot::kTagBoard)
            if (auto* b = dynamic_cast<MondaiSprite*>(c.get()); live(b))
                return b;
    return nullptr;
}

} // namespace

std::optional<PlayerBot::Player> PlayerBot::parse(std::string_view text, std::string& error)
{
    if (text == "right")
        return Player{Kind::Right, 1.0};
    if (text == "wrong")
        return Player{Kind::Wrong, 0.0};
    if (text == "idle")
        return Player{Kind::Idle, 0.0};
    if (text.substr(0, 7) == "random:" && text.size() > 7) {
        const std::string p(text.substr(7));
        char* end = nullptr;
        errno = 0;
        const double v = std::strtod(p.c_str(), &end);
        // The whole rest of the text must be a number: "random:0.5" passes, while "random:0.5x",
        // "random:nan" and "random:2" fall through to the error.
        if (errno == 0 && *end == '\0' && std::isfinite(v) && v >= 0.0 && v <= 1.0)
            return Player{Kind::Random, v};
    }
    error = "--bot " + std::string(text) + ": expected right, wrong, idle or random:P with P from 0 to 1";
    return std::nullopt;
}

PlayerBot::PlayerBot(Player player, double delay, std::uint32_t seed)
    : player_(player), delay_(std::max(0.0, delay)), random_(seed)
{
}

std::string PlayerBot::gloveText(const PunchSprite* glove)
{
    GameManager* gm = GameManager::sharedGameManager();
    const char* t = gm->IsSpellMode() ? glove->getMojiRunel()
                    : gm->isYomiMoji_Kana() ? glove->getMojiYomiKana()
                                            : glove->getMojiYomiRoma();
    return t ? t : "";
}

PlayerBot::Sight PlayerBot::look(eng::Node* scene)
{
    Sight s;
    if (!scene)
        return s;
    // The board sits on a layer of the scene (or on the scene itself).
    eng::Node* stage = nullptr;
    if ((s.board = liveBoardIn(scene)))
        stage = scene;
    // Once a board is found the other layers are not searched. Its parent is kept because the
    // gloves are looked up by tag beside it.
    for (const auto& layer : scene->getChildren())
        if (!s.board && (s.board = liveBoardIn(layer.get())))
            stage = layer.get();
    if (!s.board)
        return s;
    GameManager* gm = GameManager::sharedGameManager();
    s.due = gm->IsSpellMode() ? s.board->TargetMojiRunel() : s.board->TargetMojiYomi();
    for (int i = 0; i < kMaxGloves; ++i)
        if (auto* g = dynamic_cast<PunchSprite*>(stage->getChildByTag(kTagGlove + i)))
            s.gloves.push_back(g);
    return s;
}

PunchSprite* PlayerBot::choose(const Sight& s)
{
    bool right = player_.kind == Kind::Right;
    if (player_.kind == Kind::Idle)
        return nullptr;
    if (player_.kind == Kind::Random) {
        // For a 32-bit draw this keeps the top 24 bits, so u stays below 1: a chance of 1 always
        // plays right and a chance of 0 never does.
        const double u = double(random_() >> 8) / 16777216.0;
        right = u < player_.rightChance;
    }
    // Takes the first glove whose match agrees with the wish; null if there is none.
    for (PunchSprite* g : s.gloves)
        if ((gloveText(g) == s.due) == right)
            return g;
    return nullptr;
}

void PlayerBot::onFrame(double now)
{
    if (player_.kind == Kind::Idle)
        return;
    const Sight s = look(eng::Director::getInstance().getRunningScene());
    if (!s.accepting()) {
        armed_ = false;
        return;
    }
    // A new question or a new letter due: the wait starts again, unless it
    // came from the bot's own tap, whose wait has begun with the tap.
    const bool moved = s.board != board_ || s.board->TargetIndex != target_;
    // With a delay of 0.5 s, a tap at 2.0 s sets the next for 2.5 s; the letter change seen one
    // frame later does not push it back.
    if (!armed_ || (moved && !tapped_))
        dueAt_ = now + delay_;
    armed_ = true;
    tapped_ = false;
    board_ = s.board;
    target_ = s.board->TargetIndex;
    if (now + kTimeSlack < dueAt_)
        return;
    // Set before the choice, so a turn without a fitting glove also waits the full delay.
    dueAt_ = now + delay_;
    tapped_ = true;
    PunchSprite* g = choose(s);
    if (!g || !g->getParent())
        return;
    // The box is in the parent's coordinates, hence the parent converts its centre.
    const eng::Rect box = g->getBoundingBox();
    const eng::Vec2 at =
        g->getParent()->convertToWorldSpace(eng::Vec2(box.getMidX(), box.getMidY()));
    // Recorded before the touch goes out, since handling it may change the glove's text.
    taps_.push_back({now, g->getTag(), gloveText(g) == s.due, at});
    eng::EventDispatcher& events = eng::EventDispatcher::getInstance();
    events.touchBegan(kTouchId, at);
    events.touchEnded(kTouchId, at);
}
