// Questions: the board, the corner second's entrance, the target letter and the gloves.
#include "match/TaisenGame.hpp"

#include "core/GameManager.hpp"
#include "engine/action/CallFunc.hpp"
#include "engine/action/DelayTime.hpp"
#include "engine/action/EaseInOut.hpp"
#include "engine/action/FadeIn.hpp"
#include "engine/action/FadeTo.hpp"
#include "engine/action/MoveBy.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/action/RemoveSelf.hpp"
#include "engine/action/ScaleTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/action/Spawn.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/platform/RandomSource.hpp"
#include "engine/render/Animate.hpp"
#include "engine/render/AnimationCache.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/text/Label.hpp"
#include "fighters/MondaiSprite.hpp"
#include "fighters/PunchSprite.hpp"
#include "fighters/RivalSprite.hpp"
#include "fighters/SandbagSprite.hpp"
#include "fighters/SecondSprite.hpp"
#include "fighters/SheetLoader.hpp"
#include "match/TaisenRules.hpp"

#include <algorithm>
#include <vector>

using namespace TaisenRules;

namespace {
GameManager* gm() { return GameManager::sharedGameManager(); }
} // namespace

// Without the button this gives 0, and the board is then placed by quitCentreY alone.
float TaisenGame::quitHeight() const
{
    if (eng::Node* menu = getChildByTag(Tag_QuitMenu))
        if (eng::Node* item = menu->getChildByTag(Tag_QuitItem))
            return item->getContentSize().height;
    return 0.f;
}

// Without the menu this falls back to the lower edge of the banner, or the top of the screen when
// BannerHeight is 0.
float TaisenGame::quitCentreY() const
{
    if (eng::Node* menu = getChildByTag(Tag_QuitMenu))
        return menu->getPositionY();
    return winSize.height - BannerHeight;
}

// Draws a question, puts its board on the stage and times what follows: the second's entrance, the
// target letter, the gloves and the voice. These delays run side by side from this call and do not
// wait for one another.
void TaisenGame::act_setMondai(float)
{
    // A question still pending from step 30 when the clock ran out stays away.
    if (Leaving || (Step != Step_NextQuestion && Step != Step_Live))
        return;
    GameManager* g = gm();
    const int mode = g->PlayMode;
    const float W = winSize.width;
    Mondai* q = Mondai::create();
    q->init(mode, g->CrsNum);
    // The field keeps the question alive after this method returns; showPunch and PlayVoice_Mondai
    // read it from there when their delays are over.
    CurrentMondai = q;
    // A count of 0 has two causes, told apart by the word number: above 0 a word was drawn but has
    // no letters, otherwise no word was drawn at all. The log text names the word in the first
    // case.
    if (q->getMondaiMojiCount() == 0) {
        // A word without letters (its text missing in the list) cannot be punched either.
        const std::string which = q->getMondaiNum() > 0 ? " (word " + std::to_string(q->getMondaiNum()) + " has no letters)" : "";
        abandon("no question can be drawn for play mode " + std::to_string(mode) + ", course " +
                std::to_string(g->CrsNum) + which);
        return;
    }
    g->MondaiKaitoLog_init(q->getMondaiNum(), g->CrsNum, mode);

    MondaiSprite* b = MondaiSprite::create();
    b->initWithImage(mode);
    b->setMondai(q);
    addChild(b, 50, Tag_Mondai);
    // Counted only after the checks above, so a question that could not be shown does not enter
    // the training log.
    SyutudaiCnt += 1;
    IsNoMiss = true;

    // The board's entrance.
    const Group group = groupOf(mode);
    const float Q = quitCentreY(), qh = quitHeight();
    const eng::Size bs = b->getContentSize();
    if (group == Group::Training) {
        // Half the board's height is taken off because y is meant for its centre. With the menu at
        // 1000, a button 80 high and a board 200 high, y is 1000 - 60 - 100 = 840.
        const float y = Q - 0.75f * qh - bs.height / 2;
        b->setPosition(W + 2 * bs.width, y);
        b->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f),
                                           eng::MoveTo::create(0.3f, eng::Vec2(W / 2, y))));
    } else {
        // With the same sizes time attack gives 1000 - 8 - 100 = 892 and the other groups 900.
        const float y = (group == Group::TimeAttack ? Q - 0.1f * qh : Q) - bs.height / 2;
        // The board waits just past the right edge (672 on a screen 640 wide), tiny and
        // transparent, for 1.0 s; then it moves, grows and fades in together within 0.3 s.
        b->setPosition(1.05f * W, y);
        b->setOpacity(0);
        b->setScale(0.1f);
        b->runAction(eng::Sequence::create(
            eng::DelayTime::create(1.0f),
            eng::Spawn::create(eng::MoveTo::create(0.3f, eng::Vec2(W / 2, y)), eng::ScaleTo::create(0.3f, 1.f),
                               eng::FadeIn::create(0.3f))));
    }

    // The corner second: time attack makes it at the first question.
    if (group == Group::TimeAttack && !second()) {
        SecondSprite* s = SecondSprite::create();
        s->initWithImage();
        const eng::Size ss = s->getContentSize();
        // Starts beyond the right edge. The board's y is already final here, since its entrance
        // changes only x, so the second can be lined up with it at once.
        s->setPosition(W + ss.width, b->getPositionY() - bs.height / 2 + 0.3f * ss.height);
        addChild(s, 60, Tag_Second);
        eng::Sprite* help = eng::Sprite::create("Label_Help.png");
        help->setPosition(ss.width / 2, 0.f);
        s->addChild(help, 60);
    }
    // Looked up afresh, so a second made just above gets its entrance in the same call. For later
    // questions it already stands at this x, and the move leaves it there.
    if (SecondSprite* s = second(); s && group != Group::Training) {
        sndSyutudai();
        const float sw = s->getContentSize().width;
        // The slide and the pause take 0.5 s each, so geki_hanasu comes 1.0 s after the start,
        // just as the board begins to appear.
        s->runAction(eng::Sequence::create(
            eng::EaseInOut::create(eng::MoveTo::create(0.5f, eng::Vec2(W - sw / 2, s->getPositionY())), 2.f),
            eng::DelayTime::create(0.5f), eng::CallFunc::create([this] {
                // This action belongs to the second, not to the layer, so stopTimers does not
                // cancel it and the test is needed here.
                if (!Leaving)
                    if (SecondSprite* ss = second())
                        ss->geki_hanasu();
            })));
    }

    // The target letter over the opponent (read modes).
    if (!isSpell(mode)) {
        // In training the sandbag takes the opponent's place. With neither node there the label is
        // still added, only without a position of its own.
        eng::Node* over = group == Group::Training ? static_cast<eng::Node*>(sandbag())
                                                   : static_cast<eng::Node*>(opponent());
        eng::Label* t = eng::Label::createWithTTF(q->getMondaiMojiChar(1), GameManager::GetTTFfontName(), 120.f);
        t->setOpacity(0);
        if (over)
            t->setPosition(over->getPosition());
        addChild(t, 20, Tag_Target);
        // Fades to 200 of 255, so the figure behind still shows through the letter.
        t->runAction(eng::Sequence::create(eng::DelayTime::create(targetLabelDelay(mode)),
                                           eng::FadeTo::create(0.3f, 200)));
    }

    // Nothing is passed to the delayed call: showPunch uses whichever question is current when it
    // runs, and returns if there is none.
    later(showPunchDelay(mode), [this] { showPunch(); });
    if (isSpell(mode))
        later(1.5f, [this] { PlayVoice_Mondai(); });
}

// Deals one glove with its glow for each answer choice of the current question, in random order,
// and starts the time measurement.
void TaisenGame::showPunch()
{
    if (Leaving)
        return;
    // Clears the tags of gloves still on the stage, so that glove(i) and glow(i) find the new deal
    // and not one sliding out.
    hidePunch();
    Mondai* q = CurrentMondai.get();
    if (!q)
        return;
    const int mode = gm()->PlayMode;
    // Outside training the choices are made from the first two letters of the word; training keeps
    // those the question already has.
    if (groupOf(mode) != Group::Training)
        q->SetKaitoPtn_ByMojiRetu(q->getMondaiMojiChar(1), q->getMondaiMojiChar(2));

    // A random order of the answer choices 1..K.
    const int K = q->getKaitoCnt();
    std::vector<int> order;
    // Draws until each number from 1 to K has come up once and skips repeats: with K = 3 the draws
    // 2, 2, 3, 1 give the order 2, 3, 1. The test on K also keeps the remainder below from
    // dividing by zero; with no choices no glove is dealt.
    while (K > 0 && int(order.size()) < K) {
        // The remainder is 0 to K - 1, and adding 1 turns it into a choice number.
        const int n = int(eng::RandomSource::draw() % std::uint32_t(K)) + 1;
        if (std::find(order.begin(), order.end(), n) == order.end())
            order.push_back(n);
    }

    // The glows below are created from this frame by name, so it has to be loaded before the loop.
    SheetLoader::ensureFrame("Mrk_punchBG1.plist", "Mrk_punchBG10000");
    eng::Animation* glowAnim = eng::AnimationCache::getInstance().getAnimation("ani_punchBG1");
    const float W = winSize.width, H = winSize.height;
    for (int i = 0; i < int(order.size()); ++i) {
        PunchSprite* p = PunchSprite::create();
        p->setMoji(q->getKaitoMoji(order[i]));
        // The glove keeps its choice number, which differs from its place i after the shuffle.
        // ChgPunchMoji_All needs it to give each glove the new text of its own choice.
        p->SetKaitoNum(order[i]);
        if (isSpell(mode))
            p->showRunel();
        else
            p->showYomi();
        // The layout is asked twice because the positions depend on the image size, and the image
        // depends on the layout: this first call, with size 0, is used only for kind and angle.
        const GloveLayout look = gloveLayout(i, W, H, 0.f, 0.f);
        p->initWithImage(look.kind, look.angle);
        const eng::Size gs = p->getContentSize();
        const GloveLayout lay = gloveLayout(i, W, H, gs.width, gs.height);
        p->setPosition(lay.startX, lay.startY);

        eng::Sprite* light = eng::Sprite::createWithSpriteFrameName("Mrk_punchBG10000");
        light->setPosition(lay.glowX, lay.glowY);
        light->setScale(1.5f);
        // Light added, so whatever the glow overlaps (the hero's hair) brightens instead of taking its colour.
        light->setBlendMode(eng::BlendMode::Additive);
        addChild(light, 40, Tag_PunchGlow + i);
        if (glowAnim)
            light->runAction(eng::Animate::create(glowAnim));
        addChild(p, 40, Tag_Punch + i);

        const eng::Vec2 rest(lay.restX, lay.restY);
        // Each node gets a sequence of its own. Both wait 1.0 s and slide for 0.3 s to the same
        // resting point, so glove and glow arrive together.
        for (eng::Node* n : {static_cast<eng::Node*>(p), static_cast<eng::Node*>(light)})
            n->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f),
                                               eng::EaseInOut::create(eng::MoveTo::create(0.3f, rest), 2.f)));
    }
    // Taken when the gloves are dealt, not when they come to rest, so a time measured from here
    // includes the 1.3 s of their entrance.
    KeisokuTime = eng::Clock::now();
}

void TaisenGame::PlayVoice_Mondai()
{
    if (CurrentMondai)
        CurrentMondai->play_Voice();
}

// Rewrites the gloves in place for the board's target letter and the one after it. The gloves
// neither move nor change order, and an index without a glove is skipped.
void TaisenGame::ChgPunchMoji_All(int)
{
    MondaiSprite* b = board();
    Mondai* q = CurrentMondai.get();
    if (!b || !q)
        return;
    q->SetKaitoPtn_ByMojiRetu(b->TargetMojiRunel(), b->NextTargetMojiRunel());
    for (int i = 0; i < q->getKaitoCnt(); ++i)
        if (PunchSprite* p = glove(i))
            p->ResetMoji(q->getKaitoMoji(p->KaitoNum()));
}

// Spelling modes have no target label, so there this does nothing.
void TaisenGame::chgTarget()
{
    MondaiSprite* b = board();
    eng::Label* t = dynamic_cast<eng::Label*>(getChildByTag(Tag_Target));
    if (b && t)
        t->setString(b->getNowRunel());
}

// Two boards can be on the stage at once: the current one and the one just cleared, which has a
// tag of its own.
void TaisenGame::hideMondai()
{
    hideBoard(board());
    hideBoard(dynamic_cast<MondaiSprite*>(getChildByTag(Tag_ClearedMondai)));
}

void TaisenGame::hideBoard(MondaiSprite* b)
{
    if (!b)
        return;
    // A board on its way out is no longer "the board": the next one may already be there.
    b->setTag(eng::Node::kInvalidTag);
    // Upwards the board moves by 0.3 of the screen height, 300 on a screen 1000 high. Sideways it
    // goes to a fixed x: a board 400 wide ends centred on -400, its right edge 200 outside the
    // screen.
    eng::FiniteTimeAction* move = nullptr;
    if (boardLeavesUpward(gm()->PlayMode))
        move = eng::MoveBy::create(0.2f, eng::Vec2(0.f, 0.3f * winSize.height));
    else
        move = eng::MoveTo::create(0.2f, eng::Vec2(-b->getContentSize().width, b->getPositionY()));
    b->runAction(eng::Sequence::create(move, eng::RemoveSelf::create()));
}

// The number of gloves to look for comes from the current question, so this must run while that
// question is still set; with none it leaves the stage as it is.
void TaisenGame::hidePunch()
{
    Mondai* q = CurrentMondai.get();
    if (!q)
        return;
    const float W = winSize.width;
    for (int i = 0; i < q->getKaitoCnt(); ++i) {
        PunchSprite* p = glove(i);
        if (!p)
            continue;
        // Each glove leaves by the nearer side: on a screen 640 wide one at 500 goes to 820 and
        // one at 140 to -180. A glove exactly in the middle goes left.
        const float dx = p->getPositionX() > W / 2 ? W / 2 : -W / 2;
        // Gloves on their way out no longer answer to their tags: the next deal takes them.
        p->setTag(eng::Node::kInvalidTag);
        p->runAction(eng::Sequence::create(eng::MoveBy::create(0.2f, eng::Vec2(dx, 0.f)), eng::RemoveSelf::create()));
        // The glow uses the glove's dx, not one worked out from its own position, so the pair
        // cannot part to different sides.
        if (eng::Node* l = glow(i)) {
            l->setTag(eng::Node::kInvalidTag);
            l->runAction(eng::Sequence::create(eng::MoveBy::create(0.2f, eng::Vec2(dx, 0.f)), eng::RemoveSelf::create()));
        }
    }
}

// Unlike the board and the gloves, the letter goes at once, without sliding out.
void TaisenGame::removeTarget() { removeChildByTag(Tag_Target, true); }

void TaisenGame::sndSyutudai() { playSe("tm2_quiz004.mp3"); }
