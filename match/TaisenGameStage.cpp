// The stage of each mode, banners, hit effects, animations and sounds.
#include "match/TaisenGame.hpp"

#include "core/GameManager.hpp"
#include "core/MyMenuItem.hpp"
#include "engine/action/CallFunc.hpp"
#include "engine/action/DelayTime.hpp"
#include "engine/action/EaseInOut.hpp"
#include "engine/action/FadeIn.hpp"
#include "engine/action/FadeOut.hpp"
#include "engine/action/FadeTo.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/action/RemoveSelf.hpp"
#include "engine/action/ScaleTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/action/Spawn.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/platform/RandomSource.hpp"
#include "engine/text/Label.hpp"
#include "engine/ui/Menu.hpp"
#include "fighters/BattleAnimations.hpp"
#include "fighters/GaugeSprite.hpp"
#include "fighters/MondaiSprite.hpp"
#include "fighters/RivalSprite.hpp"
#include "fighters/RoboSprite.hpp"
#include "fighters/SandbagSprite.hpp"
#include "fighters/SecondSprite.hpp"
#include "fighters/SheetLoader.hpp"
#include "match/TaisenRules.hpp"

#include <algorithm>
#include <cstdio>

using namespace TaisenRules;

namespace {

GameManager* gm() { return GameManager::sharedGameManager(); }

// fmt must hold exactly one %d, since n is the one argument passed. snprintf cuts the text at 63
// characters instead of running past buf; "/%d" with 30 gives "/30".
std::string format(const char* fmt, int n)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, n);
    return buf;
}

} // namespace

// Lays out the parts shared by the modes first, then the set for the mode's group, then registers
// the animations. The order inside a branch matters, because later calls read what earlier ones
// left behind: show_VsGauge() needs the board and both fighters, show_HitCntScore() prints Norma,
// and show_ClearDots() reads ClearNorma and the quit menu.
void TaisenGame::initShow()
{
    GameManager* g = gm();
    const int mode = g->PlayMode;
    const float W = winSize.width, H = winSize.height;
    show_Bg();

    // The quit button, 0.75 of its size in from the top-left corner below the banner band.
    MyMenuItem* quit = MyMenuItem::create("Mrk_BtnQuit.png", this, &TaisenGame::onExitButtonPressed);
    // The rest of the stage is still built when create() gives null; show_ClearDots() then takes
    // zero for the menu's x and for the button's size.
    if (quit) {
        quit->setSeNo(SeNo_Exit);
        // show_ClearDots() finds the menu by Tag_QuitMenu and then the button inside it by
        // Tag_QuitItem, so both tags have to stay in place for the dots to line up.
        quit->setTag(Tag_QuitItem);
        const eng::Size qs = quit->getContentSize();
        eng::Menu* menu = eng::Menu::createWithItem(quit);
        menu->setPosition(0.75f * qs.width, H - BannerHeight - 0.75f * qs.height);
        addChild(menu, 60, Tag_QuitMenu);
    }
    show_Dorv();

    switch (groupOf(mode)) {
    case Group::Challenge: case Group::NoLimit:
        // Mode 21 is the one boxing mode for which this is false, so it starts without a corner
        // second.
        if (hasSecondAtStart(mode))
            show_Second();
        show_RoundInfo();
        show_Rival();
        show_VsGauge();
        break;
    case Group::Training:
        // The quota has to be stored before show_HitCntScore(), which prints it into a label once;
        // a later change of Norma would not reach that label.
        g->Norma = norma(mode);
        show_NewSandBag();
        show_RoundInfo();
        show_HitCntScore();
        break;
    case Group::Sparring:
        g->Norma = norma(mode);
        show_Second();
        show_Kirari();
        show_RoundInfo();
        show_HitCntScore();
        break;
    case Group::Street:
        g->Norma = norma(mode);
        show_Second();
        show_Rival();
        show_RoundInfo();
        show_HitCntScore();
        break;
    case Group::TimeAttack:
        // One dot is drawn per unit of ClearNorma, and none below 1, so the value must be set
        // before show_ClearDots() runs.
        g->ClearNorma = kClearNorma;
        show_Robo(0.f);
        show_RoundInfo();
        show_ClearDots();
        break;
    case Group::None: break;
    }
    set_Anime();
    (void)W;
}

void TaisenGame::show_Bg()
{
    eng::Sprite* bg = eng::Sprite::create(background(gm()->PlayMode));
    const eng::Size s = bg->getContentSize();
    bg->setPosition(winSize.width / 2, winSize.height / 2);
    // Taking the larger ratio covers the whole window and lets the other side overflow. A 640x960
    // picture in a 640x1136 window gets max(1.0, 1.183), so it becomes about 757 wide and is
    // cropped left and right. The size test avoids a division by zero.
    if (s.width > 0 && s.height > 0)
        bg->setScale(std::max(winSize.width / s.width, winSize.height / s.height));
    addChild(bg, 10, Tag_Bg);
}

void TaisenGame::show_Dorv()
{
    RivalSprite* h = RivalSprite::create();
    h->initWithDorvImage();
    const eng::Size s = h->getContentSize();
    // With a centred anchor the fighter stands on the bottom edge and keeps a gap of 0.2 of its
    // width to the right edge.
    h->setPosition(winSize.width - 0.7f * s.width, s.height / 2);
    addChild(h, 30, Tag_Dorv);
    // Called after setPosition(), so that it runs with the fighter already at its resting place.
    h->setOrgPos();
}

void TaisenGame::show_Rival()
{
    RivalSprite* r = RivalSprite::create();
    r->initWithRivalImage(gm()->CrsNum);
    r->setPosition(0.4f * winSize.width, 0.4f * winSize.height);
    addChild(r, 20, Tag_Rival);
    r->setOrgPos();
}

// Sparring uses the same sprite class, place and Tag_Rival as the boxing rival, so a lookup by
// that tag finds the sparring partner as well.
void TaisenGame::show_Kirari() { show_Rival(); }

// Puts the second one full width beyond the right edge, out of view, ready to be moved in later.
// Its height depends on the question board, which need not exist yet.
void TaisenGame::show_Second()
{
    SecondSprite* s = SecondSprite::create();
    s->initWithImage();
    // Created to read the board height for this mode and not added to the stage.
    MondaiSprite* measure = MondaiSprite::create();
    measure->initWithImage(gm()->PlayMode);
    const float boardH = measure->getContentSize().height;
    const eng::Size ss = s->getContentSize();
    // Street places the second lower, by 0.3 of its own height, than the other groups.
    const float k = groupOf(gm()->PlayMode) == Group::Street ? 0.3f : 0.6f;
    s->setPosition(winSize.width + ss.width, quitCentreY() - boardH + k * ss.height);
    addChild(s, 60, Tag_Second);
    eng::Sprite* help = eng::Sprite::create("Label_Help.png");
    // The help label is a child of the second, so its position is relative to that sprite and it
    // moves along with it.
    help->setPosition(ss.width / 2, 0.f);
    s->addChild(help, 60);
}

// Gives both fighters their health gauges, the hero's to the right of the round board and the
// opponent's mirrored on the left. It does nothing if the board or a fighter is missing, which is
// why show_RoundInfo() and the fighters come first in initShow().
void TaisenGame::show_VsGauge()
{
    eng::Node* b = roundBoard();
    RivalSprite* h = hero();
    RivalSprite* o = opponent();
    if (!b || !h || !o)
        return;
    const int mode = gm()->PlayMode;
    const GaugeSetUp set = gauges(mode);
    const float W = winSize.width, bw = b->getContentSize().width;

    GaugeSprite* hg = GaugeSprite::create();
    hg->initWithImage_DorvType();
    const eng::Size hs = hg->getContentSize();
    // The gauge's inner edge lies 0.45 of the board width from the centre, so it overlaps the
    // board by 0.05 of that width. With a 400 wide board the edge is 180 right of the middle, 20
    // inside the board.
    hg->setPosition(W / 2 + 0.45f * bw + hs.width / 2, hs.height / 2);
    addChild(hg, 60, Tag_DorvGauge);
    hg->setMax(set.heroMax);
    h->setGauge(hg);

    GaugeSprite* og = GaugeSprite::create();
    // The twin picture goes with mode 21, where gauges() gives the opponent a maximum of 300
    // against 100 for the hero.
    if (set.oppTwin)
        og->initWithImage_RivalType_Hard();
    else
        og->initWithImage_RivalType();
    og->setMax(set.oppMax);
    const eng::Size os = og->getContentSize();
    og->setPosition(W / 2 - 0.45f * bw - os.width / 2, os.height / 2);
    addChild(og, 60, Tag_RivalGauge);
    o->setGauge(og);

    hg->SetMaxStamina(set.heroStamina);
    og->SetMaxStamina(set.oppStamina);
}

// Brings in a sandbag and its gauge from beyond the right edge. Both are children of the stage, so
// moving the bag does not carry the gauge along and each needs its own action.
void TaisenGame::show_NewSandBag()
{
    const float W = winSize.width, H = winSize.height;
    SandbagSprite* bag = SandbagSprite::create();
    bag->initWithImage(1);
    const eng::Size bs = bag->getContentSize();
    const float y = H / 2 - 0.25f * bs.height;
    // The bag is put at its resting place just for setOrgPos() and is moved off stage further
    // down. Calling setOrgPos() after that move would run it with the off-stage position.
    bag->setPosition(0.4f * W, y);
    bag->setOrgPos();
    bag->setOpacity(0);
    addChild(bag, 20, Tag_Sandbag);

    GaugeSprite* gauge = GaugeSprite::create();
    gauge->initWithImage(1);
    gauge->setMax(100);
    gauge->setScale(0.5f);
    bag->setGauge(gauge);
    gauge->setPosition(W + bs.width, y + 0.4f * bs.height);
    // The sandbag's gauge takes the tag that the hero's gauge has in the boxing modes; training
    // does not call show_VsGauge(), so the two do not meet.
    addChild(gauge, 60, Tag_DorvGauge);

    bag->setPosition(W + bs.width, y);
    // The bag waits 1.5 s, slides in for 0.5 s slightly past its place to 0.38 W, then swings back
    // to 0.4 W, at rest after 2.2 s. The gauge starts at the same moment but goes straight to 0.4
    // W and arrives at 2.0 s.
    bag->runAction(eng::Sequence::create(eng::FadeIn::create(0.1f), eng::DelayTime::create(1.4f),
                                         eng::MoveTo::create(0.5f, eng::Vec2(0.38f * W, y)),
                                         eng::MoveTo::create(0.2f, eng::Vec2(0.4f * W, y))));
    gauge->runAction(eng::Sequence::create(eng::DelayTime::create(1.5f),
                                           eng::MoveTo::create(0.5f, eng::Vec2(0.4f * W, y + 0.4f * bs.height))));
}

// Sends in a robot from the left, at rest after 1.2 s. It takes Tag_Rival, the place the rival has
// in other modes. The argument is ignored, and nothing happens once Leaving is set, so a delayed
// call cannot add a robot to a stage that is being left.
void TaisenGame::show_Robo(float)
{
    if (Leaving)
        return;
    const float W = winSize.width, H = winSize.height;
    RoboSprite* r = RoboSprite::create();
    r->initWithImage(gm()->CrsNum);
    r->setPosition(-0.4f * W, 0.4f * H);
    addChild(r, 20, Tag_Rival);
    r->setOrgPos();
    r->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f),
                                       eng::MoveTo::create(0.5f, eng::Vec2(0.38f * W, 0.4f * H)),
                                       eng::MoveTo::create(0.2f, eng::Vec2(0.4f * W, 0.4f * H))));
    playSe("bus-door1.mp3");
}

void TaisenGame::show_RoundInfo_BG()
{
    eng::Sprite* b = eng::Sprite::create(bottomBoard(gm()->PlayMode));
    // Half the height as y puts the board's lower edge on the bottom of the window.
    b->setPosition(winSize.width / 2, b->getContentSize().height / 2);
    addChild(b, 60, Tag_RoundBoard);
}

// Adds the board first, because the time-attack clock is placed relative to it, then the labels of
// the mode's group. Clocks carry Tag_Clock so that they can be found and updated; no-limit gets a
// fixed label without that tag.
void TaisenGame::show_RoundInfo()
{
    show_RoundInfo_BG();
    const int mode = gm()->PlayMode;
    const float W = winSize.width;
    const char* font = GameManager::GetTTFfontName();
    switch (groupOf(mode)) {
    case Group::Challenge: {
        eng::Label* clock = eng::Label::createWithTTF(clockText(RoundClock), font, 16.f);
        clock->setColor(eng::Color3B::yellow());
        const float ch = clock->getContentSize().height;
        clock->setPosition(W / 2, ch / 2);
        addChild(clock, 60, Tag_Clock);
        eng::Label* round = eng::Label::createWithTTF(std::to_string(RoundCnt), font, 32.f);
        round->setColor(eng::Color3B::yellow());
        // The round number starts invisible and has to be faded in or made opaque by later code,
        // found through Tag_RoundNum.
        round->setOpacity(0);
        round->setPosition(W / 2, 0.75f * ch + round->getContentSize().height / 2);
        addChild(round, 60, Tag_RoundNum);
        break;
    }
    case Group::NoLimit: {
        eng::Label* inf = eng::Label::createWithTTF("\xE2\x88\x9E", font, 80.f);
        inf->setColor(eng::Color3B::red());
        inf->setPosition(W / 2, 0.4f * inf->getContentSize().height);
        addChild(inf, 60);
        break;
    }
    case Group::TimeAttack: {
        eng::Node* b = roundBoard();
        char text[32];
        // Time attack prints two decimals, so 125 tenths reads "12.50", unlike the one decimal of
        // clockText() in the other timed modes.
        std::snprintf(text, sizeof text, "%.2f", double(seconds(RoundClock)));
        eng::Label* clock = eng::Label::createWithTTF(text, font, 32.f);
        if (b)
            clock->setPosition(b->getPositionX(), b->getPositionY() - b->getContentSize().height / 2 +
                                                      0.6f * clock->getContentSize().height);
        addChild(clock, 60, Tag_Clock);
        break;
    }
    default: {
        eng::Label* clock = eng::Label::createWithTTF(clockText(RoundClock), font, 24.f);
        clock->setPosition(W / 2, 0.6f * clock->getContentSize().height);
        addChild(clock, 60, Tag_Clock);
        break;
    }
    }
}

// Lays out the hit counter from a right edge X and a height Y: the quota label first, the score
// board under it, the hit count to the left. Training hangs it at the right side below the quit
// button, sparring and street put it low on the left.
void TaisenGame::show_HitCntScore()
{
    GameManager* g = gm();
    const int mode = g->PlayMode;
    const float W = winSize.width, H = winSize.height;
    float X = W, Y = H - BannerHeight;
    if (groupOf(mode) == Group::Training) {
        // The sprite serves to measure the height of a question frame and is not added to the
        // stage.
        const float mh = eng::Sprite::create("Mrk_mondaiwaku_single1.png")->getContentSize().height;
        Y = quitCentreY() - 0.75f * quitHeight() - 1.5f * mh;
    } else {
        X = 0.35f * W;
        Y = 0.04f * H;
    }
    eng::Label* quota = eng::Label::createWithBMFont("Box_Score_Moji48.fnt", format("/%d", g->Norma));
    const eng::Size qs = quota->getContentSize();
    quota->setPosition(X - 0.6f * qs.width, Y);
    addChild(quota, 60);
    eng::Sprite* score = eng::Sprite::create("Mrk_scoreBoard1.png");
    const eng::Size ss = score->getContentSize();
    score->setPosition(X - ss.width / 2, quota->getPositionY() - qs.height / 2 - ss.height / 2);
    addChild(score, 60);
    eng::Label* hits = eng::Label::createWithBMFont("Box_Score_Moji72.fnt", format("%d", g->HitCnt));
    hits->setColor(eng::Color3B::yellow());
    // The right edge is the anchor, so a count going from 9 to 10 grows to the left and does not
    // run into the quota.
    hits->setAnchorPoint(eng::Vec2(1.0f, 0.5f));
    // The board's top lies at the quota's lower edge, so adding half the count's own height makes
    // the larger digits share a bottom line with the quota.
    hits->setPosition(quota->getPositionX() - 0.6f * qs.width,
                      score->getPositionY() + ss.height / 2 + hits->getContentSize().height / 2);
    addChild(hits, 60, Tag_HitCnt);
}

void TaisenGame::show_ClearDots()
{
    const int n = gm()->ClearNorma;
    if (n < 1)
        return;
    eng::Node* menu = getChildByTag(Tag_QuitMenu);
    eng::Node* item = menu ? menu->getChildByTag(Tag_QuitItem) : nullptr;
    const eng::Size qs = item ? item->getContentSize() : eng::Size();
    const float x0 = (menu ? menu->getPositionX() : 0.f) + qs.width / 2;
    const float y0 = quitCentreY() + qs.height / 2;
    for (int i = 0; i < n; ++i) {
        eng::Sprite* dot = eng::Sprite::create("Mrk_ClearMondaiDot0001.png");
        const eng::Size ds = dot->getContentSize();
        // Dots run right from the quit button, top edges level with it. With 20 wide dots the
        // centres lie 22, 44, 66 and so on from the button's right edge.
        dot->setPosition(x0 + 1.1f * ds.width * float(i + 1), y0 - ds.height / 2);
        // Tags count from Tag_Dot + 1, matching ClearCnt in show_UpdateDots(), where the first
        // cleared robot is 1.
        addChild(dot, 20, Tag_Dot + 1 + i);
    }
}

// Marks the dot of the robot just cleared, so ClearCnt must already include it. If no dot has that
// tag the mark is skipped and the sound still plays.
void TaisenGame::show_UpdateDots(float)
{
    if (Leaving)
        return;
    GameManager* g = gm();
    const int k = g->ClearCnt;
    if (eng::Node* dot = getChildByTag(Tag_Dot + k)) {
        eng::Sprite* mark = eng::Sprite::create(dotMark(k, g->ClearNorma));
        mark->setPosition(dot->getPosition());
        mark->setOpacity(0);
        addChild(mark, 60, Tag_DotMark + k);
        mark->runAction(eng::Spawn::create(
            eng::FadeIn::create(0.2f),
            eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.5f), eng::ScaleTo::create(0.4f, 1.0f))));
    }
    playSe("button31.mp3");
}

// The tag test keeps a second call from stacking another message. The message removes itself after
// 2 s, which frees the tag for a new one.
void TaisenGame::ShowNorma()
{
    if (getChildByTag(Tag_Norma))
        return;
    eng::Sprite* msg = eng::Sprite::create(normaMessage(gm()->GetLangType()));
    msg->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(msg, 60, Tag_Norma);
    msg->runAction(eng::Sequence::create(eng::DelayTime::create(1.5f), eng::FadeOut::create(0.5f),
                                         eng::RemoveSelf::create()));
}

// --- animations ------------------------------------------------------------------

void TaisenGame::set_Anime()
{
    BattleAnimations::registerPunchGlow();
    if (groupOf(gm()->PlayMode) != Group::TimeAttack)
        return;
    set_Anime_Robo();
    set_Anime_RoboNeko();
}

void TaisenGame::set_Anime_Robo() { BattleAnimations::registerRobo(); }

void TaisenGame::set_Anime_RoboNeko() { BattleAnimations::registerRoboNeko(gm()->CrsNum); }

// --- banners -------------------------------------------------------------------------

void TaisenGame::showMoji(int n)
{
    const std::string picture = bannerPicture(n);
    if (picture.empty())
        return;
    eng::Sprite* s = eng::Sprite::create(picture);
    s->setPosition(winSize.width / 2, winSize.height / 2);
    s->setOpacity(0);
    s->setScale(3.f);
    addChild(s, 60);
    s->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::FadeIn::create(0.1f),
                           eng::Sequence::create(eng::ScaleTo::create(0.2f, 0.9f), eng::ScaleTo::create(0.1f, 1.1f),
                                                 eng::ScaleTo::create(0.2f, 1.0f))),
        eng::DelayTime::create(1.0f), eng::FadeOut::create(0.2f), eng::RemoveSelf::create()));
}

void TaisenGame::showMoji_TKO()
{
    showMoji(Banner_TKO);
    playSe("zek__KO.mp3");
}

void TaisenGame::showMoji_KO()
{
    showMoji(Banner_KO);
    playSe("zek__KO.mp3");
}

void TaisenGame::showMoji_Fight()
{
    showMoji(Banner_Fight);
    playSe("zek__fight.mp3");
}

void TaisenGame::showMoji_Count(int k)
{
    if (k < 1 || k > 3)
        return;
    // The count banners run backwards in the enum: k = 1 gives 8, Banner_1, and k = 3 gives 6,
    // Banner_3. The range test matters, as k = 4 would show Banner_Fight and k = 0 Banner_Win.
    showMoji(9 - k);
    playSe(countVoice(k));
}

void TaisenGame::showMoji_Win()
{
    showMoji(Banner_Win);
    playSe("zek__win.mp3");
}

void TaisenGame::showRoundStart(float d)
{
    const int mode = gm()->PlayMode;
    const float W = winSize.width, H = winSize.height;
    eng::Sprite* s = eng::Sprite::create(roundStartPicture(mode, RoundCnt));
    const float sw = s->getContentSize().width;
    s->setPosition(W + sw, H / 2);
    addChild(s, 50);
    const std::string voice = roundStartVoice(mode, RoundCnt);
    // The voice is chosen now and captured by value, because the lambda runs after this function
    // has returned.
    later(0.5f, [this, voice] { playSe(voice); });
    // The banner is in place at 0.7 s, leaves at 2.7 s and is gone at 2.9 s, when the fight banner
    // follows. startGong() comes d - 2.4 s later, at d + 0.5 s in all: 3.5 s for d = 3. Changing
    // one duration shifts everything after it.
    s->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.5f), eng::EaseInOut::create(eng::MoveTo::create(0.2f, eng::Vec2(W / 2, H / 2)), 2.f),
        eng::DelayTime::create(2.0f), eng::MoveTo::create(0.2f, eng::Vec2(-sw, H / 2)),
        eng::CallFunc::create([this] {
            if (!Leaving)
                showMoji_Fight();
        }),
        eng::DelayTime::create(d - 2.4f), eng::CallFunc::create([this] { startGong(); })));
    gm()->PlayBGM();
}

// Sounds the gong at once and sweeps the banner from right to left, holding it 3 s in the middle,
// so it is off stage after 3.4 s.
void TaisenGame::showRoundEnd()
{
    const float W = winSize.width, H = winSize.height;
    eng::Sprite* s = eng::Sprite::create(roundEndPicture(gm()->PlayMode));
    const float sw = s->getContentSize().width;
    s->setPosition(W + sw, H / 2);
    addChild(s, 50);
    sndGong();
    s->runAction(eng::Sequence::create(eng::EaseInOut::create(eng::MoveTo::create(0.2f, eng::Vec2(W / 2, H / 2)), 2.f),
                                       eng::DelayTime::create(3.0f),
                                       eng::MoveTo::create(0.2f, eng::Vec2(-sw, H / 2))));
}

// Shows a hit mark at x, y that stays invisible until its wait is over, pulses twice, fades and
// removes itself. Kind 1 is faint, kind 0 is orange, starts at double size and waits 0.9 s instead
// of 0.1 s; other kinds use the plain settings.
void TaisenGame::show_HitShogeki(int kind, float x, float y)
{
    eng::Sprite* s = eng::Sprite::create("Eft_hit10001.png");
    s->setPosition(x, y);
    s->setOpacity(0);
    float wait = 0.1f;
    std::uint8_t opacity = 255;
    if (kind == 1) {
        opacity = 120;
    } else if (kind == 0) {
        s->setColor(eng::Color3B(255, 165, 0));
        s->setScale(2.f);
        wait = 0.9f;
    }
    addChild(s, 20);
    // The raw pointer in the lambda holds because the action runs on s itself and RemoveSelf comes
    // last.
    s->runAction(eng::Sequence::create(
        eng::DelayTime::create(wait), eng::CallFunc::create([s, opacity] { s->setOpacity(opacity); }), eng::ScaleTo::create(0.1f, 1.2f),
        eng::ScaleTo::create(0.1f, 1.0f), eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(0.1f, 1.0f),
        eng::FadeOut::create(0.1f), eng::RemoveSelf::create()));
}

// --- sounds ------------------------------------------------------------------------------

void TaisenGame::sndPunchSwing() { playSe("punch-swing1.mp3"); }
// The random draw is passed in, so the rule function stays repeatable for a given number;
// BgmStatus selects the normal or the "_low" file.
void TaisenGame::sndPunchHit() { playSe(punchHitSound(eng::RandomSource::draw(), gm()->BgmStatus)); }
void TaisenGame::sndPunchGuard() { playSe(punchGuardSound(eng::RandomSource::draw(), gm()->BgmStatus)); }
void TaisenGame::sndSeikai() { playSe(seikaiSound(gm()->BgmStatus)); }
void TaisenGame::sndFuseikai() { playSe(fuseikaiSound(gm()->BgmStatus)); }
void TaisenGame::sndGong() { playSe("gong1.mp3"); }
void TaisenGame::voice_Round1() { playSe("zek_round1.mp3"); }
void TaisenGame::voice_Round2() { playSe("zek_round2.mp3"); }
void TaisenGame::voice_FinalRound() { playSe("zek__final.mp3"); }
void TaisenGame::voice_Ready() { playSe("zek__ready.mp3"); }
