/*
 * Plays the game by itself, one onFrame call per frame. A frame takes a fresh look at the scene,
 * updates how long each tappable glove has rested, and taps once a glove of the drawn kind has
 * rested long enough, sending the tap through the event dispatcher as a touch began and ended. The
 * rests, the drawn choice and the last tap time carry over between frames. Board and glove
 * pointers kept in them are only compared, never dereferenced, so they may outlive their nodes.
 */
#include "PlayerBot.hpp"

#include "core/GameManager.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLView.hpp"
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
    // The size test sends a bare "random:" to the error below.
    if (text.substr(0, 7) == "random:" && text.size() > 7) {
        const std::string p(text.substr(7));
        char* end = nullptr;
        // strtod sets errno on a range error but never clears it, so a stale value would reject a
        // good number. The end check refuses trailing text: "random:0.8" gives 0.8, "random:0.8x"
        // fails.
        errno = 0;
        const double v = std::strtod(p.c_str(), &end);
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
    // Once a board is found the test skips the remaining layers, so the first live one wins and
    // stage stays its parent.
    for (const auto& layer : scene->getChildren())
        if (!s.board && (s.board = liveBoardIn(layer.get())))
            stage = layer.get();
    if (!s.board)
        return s;
    GameManager* gm = GameManager::sharedGameManager();
    // Must follow the same mode switch as gloveText, since onFrame compares the two strings for
    // equality.
    s.due = gm->IsSpellMode() ? s.board->TargetMojiRunel() : s.board->TargetMojiYomi();
    // Absent tags are skipped, so the list may be shorter than kMaxGloves and an index in it is
    // not a tag offset.
    for (int i = 0; i < kMaxGloves; ++i)
        if (auto* g = dynamic_cast<PunchSprite*>(stage->getChildByTag(kTagGlove + i)))
            s.gloves.push_back(g);
    return s;
}

bool PlayerBot::Sight::readable() const
{
    return board && board->getDisplayedOpacity() == 255;
}

bool PlayerBot::inWindow(const PunchSprite* glove)
{
    const eng::Size size = glove->getContentSize();
    const eng::Rect box = glove->getNodeToWorldTransform().apply(eng::Rect(0.f, 0.f, size.width, size.height));
    const eng::Director& d = eng::Director::getInstance();
    const eng::GLView* view = d.getOpenGLView();
    const eng::Vec2 o = view ? view->getVisibleOrigin() : eng::Vec2();
    const eng::Size w = d.getVisibleSize();
    // The whole box must fit, edges included; a glove partly outside does not count.
    return box.getMinX() >= o.x && box.getMinY() >= o.y && box.getMaxX() <= o.x + w.width &&
           box.getMaxY() <= o.y + w.height;
}

void PlayerBot::watch(const Sight& s, double now)
{
    // A new question restarts every wait, even for a glove that has not moved.
    if (s.board != board_) {
        rests_.clear();
        board_ = s.board;
    }
    // The list is rebuilt from what can be tapped now, so a glove that leaves the window, or any
    // glove while the board is not opaque, loses its start time and waits anew.
    std::vector<Rest> kept;
    const bool readable = s.readable();
    for (const PunchSprite* g : s.gloves) {
        if (!readable || !inWindow(g))
            continue;
        const auto seen = std::find_if(rests_.begin(), rests_.end(), [g](const Rest& r) { return r.glove == g; });
        // A glove that moved (in its layer: the stage's shake is not the glove's) rests anew.
        if (seen != rests_.end() && seen->at == g->getPosition())
            kept.push_back(*seen);
        else
            kept.push_back({g, g->getPosition(), now});
    }
    rests_ = std::move(kept);
}

// A glove without a rest is not ready. With since 2.0 and a delay of 0.3 it is ready from 2.3;
// with a delay of 0 the strict comparison still holds it until the next frame.
bool PlayerBot::ready(const PunchSprite* glove, double now) const
{
    for (const Rest& r : rests_)
        if (r.glove == glove)
            // Seen in place over at least one frame, then the whole delay.
            return now > r.since && now + kTimeSlack >= r.since + delay_;
    return false;
}

bool PlayerBot::decide()
{
    if (!nextRight_) {
        bool right = player_.kind == Kind::Right;
        if (player_.kind == Kind::Random) {
            // The top 24 bits over 2^24 give a value from 0 up to but not including 1, so a chance
            // of 1 is always right and 0 never.
            const double u = double(random_() >> 8) / 16777216.0;
            right = u < player_.rightChance;
        }
        nextRight_ = right;
    }
    return *nextRight_;
}

void PlayerBot::onFrame(double now)
{
    if (player_.kind == Kind::Idle)
        return;
    const Sight s = look(eng::Director::getInstance().getRunningScene());
    // The drawn choice and the last tap time survive this reset.
    if (!s.accepting()) {
        rests_.clear();
        board_ = nullptr;
        return;
    }
    watch(s, now);
    if (lastTap_ && now + kTimeSlack < *lastTap_ + delay_)
        return;
    // Nothing is drawn until some glove could be tapped.
    if (std::none_of(s.gloves.begin(), s.gloves.end(), [&](const PunchSprite* g) { return ready(g, now); }))
        return;
    // The kind of tap is drawn once; it waits for a glove of that kind to be ready.
    const bool right = decide();
    PunchSprite* g = nullptr;
    for (PunchSprite* c : s.gloves)
        if ((gloveText(c) == s.due) == right && ready(c, now)) {
            g = c;
            break;
        }
    // With no match the choice stays drawn and is tried again next frame.
    if (!g || !g->getParent())
        return;
    // State and the tap record are settled before the touches go out, so the record tells what the
    // glove offered before the game reacts.
    nextRight_.reset();
    lastTap_ = now;
    // The bounding box is in the parent's space, hence the conversion through the parent.
    const eng::Rect box = g->getBoundingBox();
    const eng::Vec2 at =
        g->getParent()->convertToWorldSpace(eng::Vec2(box.getMidX(), box.getMidY()));
    taps_.push_back({now, g->getTag(), gloveText(g) == s.due, at});
    eng::EventDispatcher& events = eng::EventDispatcher::getInstance();
    events.touchBegan(kTouchId, at);
    events.touchEnded(kTouchId, at);
}
