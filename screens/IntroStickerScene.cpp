/*
 * Shows numbered sticker pictures one after another, with a button to the shop page and two ways
 * back to the title. init only reads sizes and starts the key listener; the first onEnter builds
 * the screen and starts a repeating timer that counts SampleWait down. The timer and a tap both
 * step SampleNum through nextSample and call ShowSample, which swaps the pictures. The tag
 * kTagSample marks the current picture, and both the swap and the tap test find it by that tag.
 * The quit button and the back key meet in leave, which acts once.
 */
#include "screens/IntroStickerScene.hpp"

#include "core/GameManager.hpp"
#include "core/LinkCheck.hpp"
#include "core/LoneMenu.hpp"
#include "core/MyMenuItem.hpp"
#include "core/NativeCodeLauncher.hpp"
#include "core/Routes.hpp"
#include "engine/action/EaseInOut.hpp"
#include "engine/action/FadeTo.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/action/RemoveSelf.hpp"
#include "engine/action/ScaleTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/base/Log.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/Touch.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/text/Label.hpp"
#include "engine/ui/Menu.hpp"

#include <cstdio>

namespace {
GameManager* gm() { return GameManager::sharedGameManager(); }
// Names the one-shot change that a tap asks for; onTouchEnded looks for a pending one under the
// same key before scheduling.
constexpr const char* kNextKey = "next-sample";
} // namespace

eng::Scene* IntroStickerScene::scene() { return sceneWith(create()); }

IntroStickerScene* IntroStickerScene::create() { return createLayer<IntroStickerScene>(); }

IntroStickerScene::~IntroStickerScene() = default;

bool IntroStickerScene::init()
{
    if (!eng::Layer::init())
        return false;
    WinSize = eng::Director::getInstance().getWinSize();
    // Lifts the two buttons and the samples clear of the bottom strip; read once here, before
    // onEnter calls StopAd.
    BottomMargin = gm()->Ad_Height();
    SampleNum = 1;
    SampleWait = 0.f;
    listenKeys();
    return true;
}

void IntroStickerScene::onEnter()
{
    eng::Layer::onEnter();
    // The touch listener doubles as the mark that the screen is built, so listenTouches has to
    // stay on the path below; otherwise a second entry would add the pictures and the timer again.
    if (isListeningTouches())
        return; // built on the first entry
    gm()->StopAd();
    gm()->SetScene_IntroSticker();
    gm()->ClearMemory();
    NativeCodeLauncher::trackView("Sticker");
    listenTouches();
    initShow();
}

void IntroStickerScene::onExit()
{
    eng::Layer::onExit();
    // The sticker screen is where a rewarded ad is watched: always ask again.
    gm()->ResumeAdsOnExit(true);
}

void IntroStickerScene::initShow()
{
    eng::Sprite* bg = eng::Sprite::create("Bg_LineSticker.png");
    bg->setPosition({WinSize.width / 2, WinSize.height / 2});
    // Fits the height and keeps the proportions, so the width may overshoot or fall short of the
    // screen. The test avoids a division by zero for a picture without a size.
    if (bg->getContentSize().height > 0)
        bg->setScale(WinSize.height / bg->getContentSize().height);
    addChild(bg, 10);

    MyMenuItem* quit = MyMenuItem::create("Mrk_BtnQuit.png", this, &IntroStickerScene::onExitButtonPressed);
    quit->setSeNo(SeNo_Switch);
    const eng::Size qs = quit->getContentSize();
    addChild(loneMenu(quit, {0.75f * qs.width, 0.7f * qs.height + BottomMargin}), 40);

    MyMenuItem* store = MyMenuItem::create("LineStoreBtn.png", this, &IntroStickerScene::onStoreButtonPressed);
    store->setSeNo(SeNo_Switch);
    store->setTag(kTagStoreItem);
    eng::Menu* storeMenu = eng::Menu::createWithItem(store);
    // The item sits at the menu's origin, so the menu's position alone places the button.
    store->setPosition({0, 0});
    storeMenu->setPosition({WinSize.width / 2, 0.55f * store->getContentSize().height + BottomMargin});
    addChild(storeMenu, 40, kTagStoreMenu);

    ShowSample();
    // The first picture gets 3 seconds, the later ones 5. Set before the timer starts, because a
    // wait of zero would change the sample on the first tick.
    SampleWait = 3.f;
    schedule([this](float dt) { Timer_SampleChange(dt); }, "sample-timer", 0.1f);
}

std::string IntroStickerScene::sampleName(int n)
{
    char name[40];
    // Pads to two digits: 7 gives "lineSample_Runel07.png". The buffer holds any int, since the
    // longest, with eleven characters, needs 32 bytes including the terminator.
    std::snprintf(name, sizeof name, "lineSample_Runel%02d.png", n);
    return name;
}

int IntroStickerScene::nextSample(int n) { return (n >= 1 && n < kSampleCount) ? n + 1 : 1; }

void IntroStickerScene::ShowSample()
{
    eng::Node* old = getChildByTag(kTagSample);
    if (old) {
        // The old picture gives up its tag before the new one is added, so lookups by kTagSample,
        // such as the tap test, find the new picture while the old one is still leaving.
        old->setTag(kTagLeaving);
        const eng::Vec2 p = old->getPosition();
        const float h = old->getContentSize().height;
        // Rises by half its height and then removes itself. The fade below runs alongside for the
        // same 0.2 seconds, so the picture has faded out by the time it goes.
        old->runAction(eng::Sequence::create(eng::MoveTo::create(0.2f, {p.x, p.y + h / 2}), eng::RemoveSelf::create()));
        old->runAction(eng::FadeTo::create(0.2f, 0));
    }
    // Brings a number outside 1 to 40 back to 1 before it becomes part of a file name.
    if (SampleNum < 1 || SampleNum > kSampleCount)
        SampleNum = 1;
    eng::Sprite* sample = eng::Sprite::create(sampleName(SampleNum));
    sample->setPosition({WinSize.width / 2 + 0.1f * sample->getContentSize().width, WinSize.height / 2 + BottomMargin});
    addChild(sample, 40, kTagSample);
    // The very first sample has no predecessor and stands at full size at once; later ones fade in
    // within 0.2 seconds while growing from a tenth of their size over 0.5.
    if (old) {
        sample->setOpacity(0);
        sample->setScale(0.1f);
        sample->runAction(eng::FadeTo::create(0.2f, 255));
        sample->runAction(eng::EaseInOut::create(eng::ScaleTo::create(0.5f, 1.f), 5.f));
    }
    eng::Label* caption =
        eng::Label::createWithTTF("(" + std::to_string(SampleNum) + ")", GameManager::GetTTFfontName(), 36);
    caption->setAlignment(eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    caption->setColor({51, 51, 51}); // dark on the light background
    const eng::Size cs = caption->getContentSize();
    caption->setPosition({-0.15f * cs.width, 0.5f * cs.height});
    // As a child of the sample, the number travels and scales with it and is removed together with
    // it.
    sample->addChild(caption, 40, kTagCaption);
}

void IntroStickerScene::Timer_SampleChange(float)
{
    // Counts ticks of a tenth of a second and ignores the measured time, so the step must match
    // the interval given to schedule in initShow.
    SampleWait -= 0.1f;
    // Fifty float subtractions from 5 can leave a tiny remainder instead of zero; the margin of
    // 0.001 keeps that from costing an extra tick.
    if (SampleWait > 0.001f)
        return;
    SampleWait = 5.f;
    SampleNum = nextSample(SampleNum);
    ShowSample();
}

void IntroStickerScene::ShowNextSample(float)
{
    // Restarts the countdown, so a sample called up by a tap gets its full 5 seconds and not the
    // rest of the previous one's turn.
    SampleWait = 5.f;
    SampleNum = nextSample(SampleNum);
    ShowSample();
}

void IntroStickerScene::onTouchEnded(eng::Touch* touch, eng::Event*)
{
    eng::Node* sample = getChildByTag(kTagSample);
    if (!sample)
        return;
    const eng::Vec2 p = convertToNodeSpace(touch->getLocation());
    const eng::Vec2 c = sample->getPosition();
    // Uses the scale of the moment: a picture 400 wide that has just started growing at 0.1 can be
    // hit only within 40.
    const float w = sample->getContentSize().width * sample->getScaleX();
    const float h = sample->getContentSize().height * sample->getScaleY();
    if (p.x < c.x - w / 2 || p.x > c.x + w / 2 || p.y < c.y - h / 2 || p.y > c.y + h / 2)
        return;
    // The squash takes 0.15 seconds in all and ends at the normal scale, before the change
    // scheduled below comes at 0.2.
    sample->runAction(eng::Sequence::create(eng::ScaleTo::create(0.05f, 1.05f, 0.95f),
                                            eng::ScaleTo::create(0.05f, 0.97f, 1.02f),
                                            eng::ScaleTo::create(0.05f, 1.f, 1.f)));
    // A tap while the next sample is already on its way asks for no second one.
    if (!isScheduled(kNextKey))
        scheduleOnce([this](float dt) { ShowNextSample(dt); }, kNextKey, 0.2f);
    if (gm()->SoundStatus)
        eng::AudioEngine::play2d("cursor1.mp3", false, 1.0f);
}

void IntroStickerScene::onKeyReleased(eng::KeyCode key, eng::Event*)
{
    if (key == eng::KeyCode::Back)
        leave(Routes::kShortFade);
}

void IntroStickerScene::onStoreButtonPressed(eng::Ref*)
{
    std::vector<std::string> errors;
    const linkcheck::DeployLinks links = linkcheck::loadDeployLinks(errors);
    // Loading problems are only logged; the link is handed on to openChecked in either case.
    for (const std::string& e : errors)
        eng::Log::error("IntroStickerScene", e);
    linkcheck::openChecked(links.StickerShopUrl, "the sticker shop");
}

void IntroStickerScene::onExitButtonPressed(eng::Ref*) { leave(Routes::kShortFade); }

void IntroStickerScene::leave(float fade)
{
    // The flag is never reset in this class, so a second press or a back key during the fade
    // cannot start another change of scene.
    if (LeaveFlg)
        return;
    LeaveFlg = true;
    Routes::go(Route::Title, fade);
}
