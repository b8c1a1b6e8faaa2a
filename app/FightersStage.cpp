/*
 * Plays a looping demonstration of the fighters and battle props, driven by timers rather than by
 * touches. startAct() drops the previous act's node, lets one build function fill a new one, and
 * sets a timer on the layer that starts the following act. The build functions place the sprites
 * and queue their cues through at() on the act node, so a cue still waiting goes away with its
 * act. The question acts loop inside themselves: askWord() and trainRound() each queue a fresh
 * round once the current one is finished. The play mode and the question log live in the shared
 * GameManager and outlast an act, so each build function sets the mode it needs before it makes
 * its sprites.
 */
#include "FightersStage.hpp"

#include "core/GameManager.hpp"
#include "core/Mondai.hpp"
#include "engine/action/CallFunc.hpp"
#include "engine/action/DelayTime.hpp"
#include "engine/action/EaseInOut.hpp"
#include "engine/action/FadeOut.hpp"
#include "engine/action/JumpTo.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/action/RemoveSelf.hpp"
#include "engine/action/RotateBy.hpp"
#include "engine/action/ScaleBy.hpp"
#include "engine/action/ScaleTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/action/Spawn.hpp"
#include "engine/base/InitAutoreleased.hpp"
#include "engine/director/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/text/Label.hpp"
#include "fighters/BattleAnimations.hpp"
#include "fighters/GaugeSprite.hpp"
#include "fighters/MondaiSprite.hpp"
#include "fighters/PunchSprite.hpp"
#include "fighters/RivalSprite.hpp"
#include "fighters/RoboSprite.hpp"
#include "fighters/SandbagSprite.hpp"
#include "fighters/SecondSprite.hpp"

#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace {

// Tags on an act's node, as the battle uses them.
constexpr int kTagSecond = 54;
constexpr int kTagOpponent = 52;
constexpr int kTagSandbag = 58;
constexpr int kTagBoard = 215;
// The four gloves take 302 to 305. Removing and re-dealing find them by these tags, so no other
// child of the act node may use that range.
constexpr int kTagGlove = 302; // + i

eng::Size winSize()
{
    return eng::Director::getInstance().getWinSize();
}

GameManager* gm()
{
    return GameManager::sharedGameManager();
}

// Runs `fn` on `node` after `t` seconds; it ends with the node.
void at(eng::Node* node, float t, std::function<void()> fn)
{
    // Each call starts its own sequence on the node, so cues run side by side and `t` counts from
    // the moment of the call, not from the cue before.
    node->runAction(eng::Sequence::create(eng::DelayTime::create(t), eng::CallFunc::create(std::move(fn))));
}

// Wraps a raw sprite pointer in a counted reference. Cues capture these by value, so a sprite
// stays valid for a late cue even after it has left the scene tree.
template <class T>
eng::RefPtr<T> hold(T* p)
{
    return eng::RefPtr<T>(p);
}

// The sign of restX picks the side: positive counts from the left edge, negative from the right
// edge.
struct GloveRow {
    int kind, angle;
    float restX, restY; // in glove widths from the side, glove heights below H/2
};

// The four answer gloves: upper left, upper right, lower left, lower right.
const GloveRow kGloveRows[4] = {{2, 15, 0.6f, 1.25f}, {1, -15, -0.6f, 1.25f}, {2, 0, 0.7f, 2.5f}, {1, 0, -0.7f, 2.5f}};

// Turns a table row into a window position. With a 480 by 320 window and a glove of 100 by 40, row
// 1 gives x = 480 - 60 = 420 and y = 160 - 50 = 110; row 2 gives x = 70 and y = 60.
eng::Vec2 gloveRest(int i, const eng::Size& glove)
{
    const eng::Size win = winSize();
    const GloveRow& r = kGloveRows[i];
    const float x = r.restX > 0.f ? r.restX * glove.width : win.width + r.restX * glove.width;
    return eng::Vec2(x, win.height / 2.f - r.restY * glove.height);
}

// The text a glove offers the board, as the battle compares it.
const char* gloveText(const PunchSprite* p)
{
    // Spell mode is tested first, so the kana or roma setting has no effect on a spelling
    // question.
    if (gm()->IsSpellMode())
        return p->getMojiRunel();
    return gm()->isYomiMoji_Kana() ? p->getMojiYomiKana() : p->getMojiYomiRoma();
}

// Deals the question's four answer choices on gloves at their rest places.
void dealGloves(eng::Node* act, Mondai* q)
{
    // Tags count from 0 but answer numbers from 1: the glove with tag 302 carries answer 1.
    for (int i = 0; i < 4; ++i) {
        PunchSprite* p = PunchSprite::create();
        p->setMoji(q->getKaitoMoji(i + 1));
        p->SetKaitoNum(i + 1);
        if (gm()->IsSpellMode())
            p->showRunel();
        else
            p->showYomi();
        p->initWithImage(kGloveRows[i].kind, kGloveRows[i].angle);
        // The rest place depends on the glove's content size, so the picture has to be set before
        // this line.
        p->setPosition(gloveRest(i, p->getContentSize()));
        act->addChild(p, 40, kTagGlove + i);
    }
}

// The glove flies to `target` and back, its picture swapped while it flies.
void flyGlove(PunchSprite* p, const eng::Vec2& target)
{
    // Seconds for one way. The whole flight takes 0.06 + 0.1 + 0.06 = 0.22 s, well inside the 0.9
    // s between two punches.
    const float o = 0.06f;
    // The place to return to is read from the glove itself, so a flight must start while the glove
    // is at rest.
    const eng::Vec2 rest = p->getPosition();
    eng::RefPtr<PunchSprite> glove(p);
    p->runAction(eng::Sequence::create(eng::MoveTo::create(o, target), eng::DelayTime::create(0.1f),
                                       eng::EaseInOut::create(eng::MoveTo::create(o, rest), 2.f)));
    // Runs beside the flight: the moving picture shows for 0.06 s until the target is reached,
    // then the glove is squashed and brought back to scale 1, done after 0.17 s.
    p->runAction(eng::Sequence::create(eng::CallFunc::create([glove] { glove->setImage_move(); }),
                                       eng::DelayTime::create(o),
                                       eng::CallFunc::create([glove] { glove->setImage_normal(); }),
                                       eng::ScaleTo::create(0.06f, 1.2f, 0.8f), eng::ScaleTo::create(0.05f, 1.f, 1.f)));
}

// One right punch if a glove holds the due letter; returns the glove or null.
PunchSprite* punchRightGlove(eng::Node* act, MondaiSprite* board, const eng::Vec2& target)
{
    for (int i = 0; i < 4; ++i) {
        auto* p = dynamic_cast<PunchSprite*>(act->getChildByTag(kTagGlove + i));
        // punchHit() is asked glove by glove and a hit moves the board on to its next letter, so
        // the loop returns at the first hit and a call uses up at most one letter.
        if (!p || !board->punchHit(gloveText(p)))
            continue;
        p->play_voice();
        p->setSeikai();
        flyGlove(p, target);
        return p;
    }
    return nullptr;
}

// Re-deals every glove for the letter now due and the one after it.
void redeal(eng::Node* act, Mondai* q, MondaiSprite* board)
{
    // The question has to pick its new choices before the gloves ask for them. Each glove keeps
    // its place and answer number and just gets the new letter for that number.
    q->SetKaitoPtn_ByMojiRetu(board->TargetMojiRunel(), board->NextTargetMojiRunel());
    for (int i = 0; i < 4; ++i)
        if (auto* p = dynamic_cast<PunchSprite*>(act->getChildByTag(kTagGlove + i)))
            p->ResetMoji(q->getKaitoMoji(p->KaitoNum()));
}

// Stands a second half its own width in from the right edge, at the height the caller gives.
SecondSprite* cornerSecond(eng::Node* act, float y)
{
    SecondSprite* s = SecondSprite::create()->initWithImage();
    s->setPosition(winSize().width - s->getContentSize().width / 2.f, y);
    act->addChild(s, 60, kTagSecond);
    return s;
}

} // namespace

eng::Scene* FightersStage::scene()
{
    eng::Scene* s = eng::Scene::create();
    // If the layer can't be made, the caller still gets a scene, just an empty one.
    if (FightersStage* layer = create())
        s->addChild(layer);
    return s;
}

FightersStage* FightersStage::create()
{
    return eng::initAutoreleased(new (std::nothrow) FightersStage());
}

bool FightersStage::init()
{
    if (!eng::Layer::init())
        return false;
    const eng::Size win = winSize();
    // Starts with no text because startAct() fills it in, so the label must exist before the first
    // act is started below.
    caption_ = eng::Label::createWithTTF("", GameManager::GetTTFfontName(), 28.f);
    caption_->setPosition(win.width / 2.f, win.height - 30.f);
    // The caption belongs to the layer, not to the act node, so it survives the change of acts;
    // order 100 keeps it above the act node at 0.
    addChild(caption_.get(), 100);
    startAct(0);
    return true;
}

// Takes the number as it is, without wrapping: anything outside the acts gives an empty string,
// never null.
const char* FightersStage::actName(int act)
{
    switch (act) {
    case Act_Rival: return "rival";
    case Act_HardRival: return "hard rival, twin gauge";
    case Act_Street: return "street fighter";
    case Act_Sparring: return "sparring partner";
    case Act_BoardWord: return "question board: word";
    case Act_BoardSpell: return "question board: spelling";
    case Act_Training: return "training letters and sandbag";
    case Act_Robot: return "time-attack robot";
    case Act_Second: return "corner second";
    default: return "";
    }
}

// Each time must outlast the act's last cue, as cues die with the act. The boxers' last one comes
// at 20.5 s of 22.5, the robot is gone at 13.7 s of 15, and the second's last reaction starts at
// 22.8 s of 24.
float FightersStage::actDuration(int act)
{
    switch (act) {
    case Act_Rival: case Act_HardRival: case Act_Street: case Act_Sparring: return 22.5f;
    case Act_BoardWord: case Act_BoardSpell: case Act_Training: return 16.f;
    case Act_Robot: return 15.f;
    case Act_Second: return 24.f;
    default: return 1.f;
    }
}

eng::Node* FightersStage::newActNode()
{
    // The old node goes before the pointer is replaced, with cleanup so that its waiting cues stop
    // too. On the first call there is no node yet.
    if (actNode_)
        actNode_->removeFromParentAndCleanup(true);
    actNode_ = eng::Node::create();
    addChild(actNode_.get(), 0);
    return actNode_.get();
}

void FightersStage::startAct(int act)
{
    // The second remainder brings negative numbers into range. With nine acts, 9 becomes 0, and -1
    // becomes (-1 + 9) % 9 = 8, the last act.
    act_ = ((act % Act_Count) + Act_Count) % Act_Count;
    eng::Node* node = newActNode();
    caption_->setString(actName(act_));
    switch (act_) {
    case Act_Rival: buildBoxers(node, Mode_Challenge, 1); break;
    case Act_HardRival: buildBoxers(node, Mode_ChallengeHard, 2); break;
    case Act_Street: buildBoxers(node, Mode_Street, 3); break;
    case Act_Sparring: buildBoxers(node, Mode_Sparring, 4); break;
    case Act_BoardWord: buildBoard(node, Mode_Challenge); break;
    case Act_BoardSpell: buildBoard(node, Mode_ChallengeSpell); break;
    case Act_Training: buildTraining(node); break;
    case Act_Robot: buildRobot(node); break;
    case Act_Second: buildSecond(node); break;
    default: break;
    }
    // Drops the timer of the act before. Without this, an act started early by a caller would be
    // cut short when the older timer ran out.
    stopActionByTag(1);
    // The timer runs on the layer, because the act node is replaced at each change. act_ is read
    // when it fires, and startAct() wraps the 9 that follows the last act back to 0.
    eng::Action* next = eng::Sequence::create(eng::DelayTime::create(actDuration(act_)),
                                              eng::CallFunc::create([this] { startAct(act_ + 1); }));
    next->setTag(1);
    runAction(next);
}

void FightersStage::buildBoxers(eng::Node* act, int playMode, int course)
{
    gm()->PlayMode = playMode;
    const eng::Size win = winSize();
    auto rival = hold(RivalSprite::create()->initWithRivalImage(course));
    rival->setPosition(0.4f * win.width, 0.4f * win.height);
    act->addChild(rival.get(), 20, kTagOpponent);
    // setOrgPos() comes after setPosition() for the boxers, the sandbag and the robot alike; keep
    // that order when moving one of them.
    rival->setOrgPos();
    auto dorv = hold(RivalSprite::create()->initWithDorvImage());
    const eng::Size ds = dorv->getContentSize();
    dorv->setPosition(win.width - 0.7f * ds.width, 0.5f * ds.height);
    act->addChild(dorv.get(), 30);
    dorv->setOrgPos();

    const bool hard = playMode == Mode_ChallengeHard;
    auto dorvGauge = hold(GaugeSprite::create()->initWithImage_DorvType());
    auto rivalGauge = hold(hard ? GaugeSprite::create()->initWithImage_RivalType_Hard()
                                : GaugeSprite::create()->initWithImage_RivalType());
    const eng::Size dg = dorvGauge->getContentSize();
    const eng::Size rg = rivalGauge->getContentSize();
    // Each gauge sits 2% of the window width in from its side. In a 480 wide window a gauge of 100
    // lands at 480 - 50 - 9.6 = 420.4.
    dorvGauge->setPosition(win.width - 0.5f * dg.width - 0.02f * win.width, 0.5f * dg.height);
    rivalGauge->setPosition(0.5f * rg.width + 0.02f * win.width, 0.5f * rg.height);
    act->addChild(dorvGauge.get(), 60);
    act->addChild(rivalGauge.get(), 60);
    dorvGauge->setMax(100);
    // The hard rival's gauge holds 300 with a stamina limit of 100, the others hold 100. The
    // limits are set before the gauges are handed to the boxers.
    rivalGauge->setMax(hard ? 300 : 100);
    if (hard)
        rivalGauge->SetMaxStamina(100);
    dorv->setGauge(dorvGauge.get());
    rival->setGauge(rivalGauge.get());

    // The times from here on count from the start of the act. The lambdas hold counted references,
    // so the boxers outlive this function's local variables.
    at(act, 0.3f, [rival, dorv] { rival->fight(); dorv->fight(); });
    at(act, 1.5f, [rival, dorv] { rival->kamae(); dorv->kamae(); });
    at(act, 2.5f, [rival, dorv] { rival->guard(); dorv->guard(); });
    at(act, 3.5f, [rival] { rival->punch(); });
    at(act, 4.3f, [dorv] { dorv->punch(); });
    at(act, 5.2f, [rival] { rival->kamae_yorokobi(0.f); });
    // Hits from the right half, the left half and the front.
    at(act, 6.0f, [rival, dorvGauge] { rival->damage(10, 1, 0.1f); dorvGauge->UpVol(2); });
    // The second argument of damage() is the side hit: 1 right, 2 left, 3 front. The other boxer's
    // gauge is raised here by hand, for the first two hits.
    at(act, 7.2f, [rival, dorvGauge] { rival->damage(6, 2, 0.1f); dorvGauge->UpVol(2); });
    at(act, 8.4f, [rival] { rival->damage(3, 3, 0.1f); });
    at(act, 9.6f, [rival] { rival->counterattack(0.f); });
    at(act, 10.4f, [dorv] { dorv->counterDamage(); });
    // Knock-down and stand-up.
    at(act, 12.0f, [rival, rivalGauge] {
        // Takes off whatever is left, so the gauge is emptied before the fall however much the
        // earlier hits cost.
        rivalGauge->DownVol(rivalGauge->Vol);
        rival->down();
    });
    at(act, 13.0f, [rival] { rival->recover(); });
    // Both endings are shown, two seconds apart, with winner and loser swapped.
    at(act, 18.5f, [rival, dorv] { rival->win(); dorv->lose(); });
    at(act, 20.5f, [rival, dorv] { dorv->win(); rival->lose(); });
}

namespace {

// One word question on the board with its gloves; the right glove is punched
// every 0.9 s, and 3 s after the clear the next question comes.
void askWord(eng::Node* act, int playMode, const eng::RefPtr<RivalSprite>& rival,
             const eng::RefPtr<SecondSprite>& second)
{
    const eng::Size win = winSize();
    auto q = hold(Mondai::create());
    // The second argument cycles through 1, 2 and 3 with the number of questions so far: 0 gives
    // 1, 4 gives 2. The count is read before this question is logged on the next line.
    q->init(playMode, 1 + int(gm()->MondaiKaitoLog_MondaiCnt() % 3));
    gm()->MondaiKaitoLog_init(q->getMondaiNum(), 1, playMode);
    auto board = hold(MondaiSprite::create()->initWithImage(playMode));
    board->setPosition(win.width / 2.f, 0.8f * win.height);
    act->addChild(board.get(), 50, kTagBoard);
    board->setMondai(q.get());
    second->geki_hanasu();

    // Sets up the choices for the first two letters, counted from 1. It must come before
    // dealGloves(), which reads them.
    q->SetKaitoPtn_ByMojiRetu(q->getMondaiMojiChar(1), q->getMondaiMojiChar(2));
    dealGloves(act, q.get());
    // The gloves aim half the rival's height above its position.
    const eng::Vec2 target(rival->getPositionX(), rival->getPositionY() + 0.5f * rival->getContentSize().height);
    // Queues all 14 punches at once, from 1.0 s to 12.7 s after the question appears. Once the
    // word is clear, the ones left over do nothing.
    for (int k = 0; k < 14; ++k) {
        at(act, 1.0f + 0.9f * float(k), [act, playMode, q, board, rival, second, target] {
            // The clear test looks at this question's own board. It keeps leftover cues from
            // punching the next question's gloves, which carry the same tags.
            if (board->isClear() || !punchRightGlove(act, board.get(), target))
                return;
            // The hits alternate sides with the board's index after the punch: an even index gives
            // side 1, an odd one side 2.
            rival->damage(6, 1 + int(board->TargetIndex & 1u), 0.16f);
            // New letters are dealt just while the word is unfinished, since redeal() needs a
            // letter that is due.
            if (!board->isClear()) {
                redeal(act, q.get(), board.get());
                return;
            }
            second->yoroko_hanasu();
            board->showClear();
            // The old board and gloves go before askWord() deals new ones under the same tags. The
            // rival and the second are passed on and stay on stage. As this runs from a timer, the
            // rounds don't nest on the call stack.
            at(act, 3.0f, [act, playMode, board, rival, second] {
                board->removeFromParent();
                for (int i = 0; i < 4; ++i)
                    act->removeChildByTag(kTagGlove + i);
                askWord(act, playMode, rival, second);
            });
        });
    }
}

} // namespace

void FightersStage::buildBoard(eng::Node* act, int playMode)
{
    gm()->PlayMode = playMode;
    // Comes before askWord(), which reads the question count to choose its question.
    gm()->playInit();
    const eng::Size win = winSize();
    auto rival = hold(RivalSprite::create()->initWithRivalImage(1));
    rival->setPosition(0.4f * win.width, 0.4f * win.height);
    act->addChild(rival.get(), 20, kTagOpponent);
    rival->setOrgPos();
    rival->fight();
    auto second = hold(cornerSecond(act, 0.62f * win.height));
    askWord(act, playMode, rival, second);
}

namespace {

// One training question over a new sandbag: the right glove is punched every
// 0.9 s, then the bag is hit until it is down and flies off, and a new bag
// and question come 2 s later.
void trainRound(eng::Node* act)
{
    const eng::Size win = winSize();
    auto q = hold(Mondai::create());
    q->init(Mode_Training, 1);
    gm()->MondaiKaitoLog_init(q->getMondaiNum(), 1, Mode_Training);
    auto board = hold(MondaiSprite::create()->initWithImage(Mode_Training));
    board->setPosition(win.width / 2.f, 0.8f * win.height);
    act->addChild(board.get(), 50, kTagBoard);
    board->setMondai(q.get());

    auto bag = hold(SandbagSprite::create()->initWithImage(1));
    const eng::Size bs = bag->getContentSize();
    bag->setPosition(0.4f * win.width, win.height / 2.f - 0.25f * bs.height);
    act->addChild(bag.get(), 20, kTagSandbag);
    bag->setOrgPos();
    auto gauge = hold(GaugeSprite::create()->initWithImage(1));
    gauge->setScale(0.5f);
    // The gauge hangs on the act node, not on the bag, so it is placed from the bag's position. In
    // a 320 high window a bag of 200 sits at y = 110 and its gauge at 190.
    gauge->setPosition(bag->getPositionX(), bag->getPositionY() + 0.4f * bs.height);
    act->addChild(gauge.get(), 60);
    gauge->setMax(100);
    bag->setGauge(gauge.get());

    // Unlike askWord(), no letter pattern is set and nothing is re-dealt after a hit: these four
    // gloves serve the whole round.
    dealGloves(act, q.get());
    const eng::Vec2 target = bag->getPosition();
    // Shared by the ten cues below. Each lambda has its own copy of its captures, so a plain bool
    // set in one would not be seen by the others.
    auto flown = std::make_shared<bool>(false);
    // The hits fall from 1.0 s to 9.1 s after the round starts.
    for (int k = 0; k < 10; ++k) {
        at(act, 1.0f + 0.9f * float(k), [act, board, bag, gauge, target, flown, k] {
            if (*flown)
                return;
            // While letters are left, the bag is hit only if a glove holds the due one. After the
            // word is clear, the remaining cues hit the bag without a glove.
            if (!board->isClear()) {
                if (!punchRightGlove(act, board.get(), target))
                    return;
                if (board->isClear())
                    board->showClear();
            }
            // Even cues hit side 1 and odd ones side 2, so the bag is struck from alternating
            // sides.
            bag->damage(30, 1 + (k & 1), 0.2f);
            if (!bag->isDown())
                return;
            // The bag flies off and its gauge fades away.
            *flown = true;
            const eng::Size win = winSize();
            const float h = bag->getContentSize().height;
            bag->down();
            // Jump, pause and fade take 0.4 + 1.0 + 0.4 = 1.8 s, so the bag has removed itself
            // before the next round brings a new one at 2 s.
            bag->runAction(eng::Sequence::create(
                eng::JumpTo::create(0.4f, eng::Vec2(0.01f * win.width, 0.7f * win.height), 0.2f * h, 1),
                eng::DelayTime::create(1.0f), eng::FadeOut::create(0.4f), eng::RemoveSelf::create()));
            // Runs during the 0.4 s jump, so the bag shrinks to half size and turns by 35 degrees
            // while it flies.
            bag->runAction(eng::Spawn::create(eng::ScaleBy::create(0.4f, 0.5f), eng::RotateBy::create(0.4f, 35.f)));
            gauge->runAction(eng::Sequence::create(eng::FadeOut::create(0.5f), eng::RemoveSelf::create()));
            // Board and gloves are cleared by hand here; the bag and its gauge remove themselves
            // at the end of their own actions.
            at(act, 2.0f, [act, board] {
                board->removeFromParent();
                for (int i = 0; i < 4; ++i)
                    act->removeChildByTag(kTagGlove + i);
                trainRound(act);
            });
        });
    }
}

} // namespace

void FightersStage::buildTraining(eng::Node* act)
{
    gm()->PlayMode = Mode_Training;
    gm()->playInit();
    // Logs seven entries before the first round, so trainRound() logs the eighth of this act. It
    // has to follow playInit() and come before trainRound().
    for (int i = 0; i < 7; ++i) // later questions deal three or four letters
        gm()->MondaiKaitoLog_init(0, 1, Mode_Training);
    trainRound(act);
}

void FightersStage::buildRobot(eng::Node* act)
{
    gm()->PlayMode = Mode_TimeAttack;
    // The blasts, sparks, arm punches and the cat's loop, as the battle has them.
    BattleAnimations::registerAll(Mode_TimeAttack, 1);
    const eng::Size win = winSize();
    auto robo = hold(RoboSprite::create()->initWithImage(1));
    robo->setPosition(0.4f * win.width, 0.4f * win.height);
    act->addChild(robo.get(), 20, kTagOpponent);
    robo->setOrgPos();
    auto second = hold(cornerSecond(act, 0.62f * win.height));

    at(act, 0.5f, [second] { second->geki_hanasu(); });
    at(act, 1.0f, [robo] { robo->kamae(); });
    at(act, 2.0f, [robo] { robo->guard(); });
    at(act, 3.0f, [robo] { robo->punch(); });
    // Parts fly off from the right, the left and the front, then it is wrecked.
    const int sides[] = {1, 2, 3, 1, 2, 3};
    // Hits come at 4.5, 5.7, 6.9, 8.1, 9.3 and 10.5 s, two for each side. The side is copied into
    // the lambda because the array is gone when the cue runs.
    for (int i = 0; i < 6; ++i)
        at(act, 4.5f + 1.2f * float(i), [robo, side = sides[i]] { robo->damage(10, side, 0.1f); });
    at(act, 11.5f, [robo, second] {
        second->yoroko_hanasu();
        // The blast comes at 12.5 s, and the robot stays for another second before it fades in 0.2
        // s and leaves the scene.
        robo->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f),
                                              eng::CallFunc::create([robo] { robo->bakuhatsuAll(); }),
                                              eng::DelayTime::create(1.0f), eng::FadeOut::create(0.2f),
                                              eng::RemoveSelf::create()));
    });
}

void FightersStage::buildSecond(eng::Node* act)
{
    const eng::Size win = winSize();
    gm()->PlayMode = Mode_Challenge;
    auto talk = hold(SecondSprite::create()->initWithImage());
    talk->setPosition(0.3f * win.width, 0.5f * win.height);
    act->addChild(talk.get(), 60);
    // The mode is switched between making the two seconds, so each is created under its own mode;
    // moving this line up would create both under the same one.
    gm()->PlayMode = Mode_Dic;
    auto dic = hold(SecondSprite::create()->initWithImage());
    dic->setPosition(0.7f * win.width, 0.5f * win.height);
    act->addChild(dic.get(), 60);

    using Gesture = void (SecondSprite::*)();
    // Pointers to member functions, so one loop can play the four gestures in turn.
    const Gesture talks[] = {&SecondSprite::futu_hanasu, &SecondSprite::geki_hanasu, &SecondSprite::yoroko_hanasu,
                             &SecondSprite::zanen_hanasu};
    // Eight cues from 0.5 s to 17.3 s, each gesture twice: cue 5 at 12.5 s plays talks[1] again.
    for (int i = 0; i < 8; ++i)
        at(act, 0.5f + 2.4f * float(i), [talk, g = talks[i % 4]] { ((*talk).*g)(); });

    // One timed cue for the second on the right, in seconds from the start of the act. The names
    // are string literals, so the copied pointer stays valid after the table itself is gone.
    struct Step {
        float t;
        const char* name; // null: a random reaction
    };
    const Step steps[] = {{0.5f, "miteru"},    {1.5f, "sagasu"}, {4.0f, "hanasu"}, {5.5f, "hatsuon"},
                          {6.5f, "yokumiru"},  {8.7f, "hoo"},    {11.0f, "eee"},   {15.2f, "hee"},
                          {17.4f, "mumu"},     {21.6f, nullptr}, {22.8f, nullptr}};
    for (const Step& s : steps)
        at(act, s.t, [dic, name = s.name] {
            if (name)
                dic->anime(name);
            else
                dic->rand_reaction_dic();
        });
}
