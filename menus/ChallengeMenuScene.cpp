/*
 * Adapts the shared course menu to the challenge modes, supplying pages, background and the rule
 * for the time button, and adding a way into hard courses and a back key. The base onEnter drives
 * these hooks. PlayMode is turned from hard to normal on the way in and set to hard again when a
 * hard course is opened. The touch listener here has no end handler, so the page position is saved
 * on page turns and through the pages' own touch reports.
 */
#include "menus/ChallengeMenuScene.hpp"

#include "core/GameManager.hpp"
#include "core/NativeCodeLauncher.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "menus/ChallengeMenuPage.hpp"


using namespace CourseMenuTables;

namespace {

GameManager* gm() { return GameManager::sharedGameManager(); }

} // namespace

eng::Scene* ChallengeMenuScene::scene() { return SceneWithLayer(create()); }

ChallengeMenuScene* ChallengeMenuScene::create() { return CreateMenuNode<ChallengeMenuScene>(); }

bool ChallengeMenuScene::init()
{
    // Back from a hard match: the menu is the reading challenge's, and so is its stored page.
    if (gm()->PlayMode == Mode_ChallengeHard)
        gm()->PlayMode = Mode_Challenge;
    if (!CourseMenuScene::init())
        return false;
    KeyListener = eng::EventListenerKeyboard::create();
    KeyListener->onKeyReleased = [this](eng::KeyCode key, eng::Event* e) { onKeyReleased(key, e); };
    eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(KeyListener.get(), this);
    return true;
}

void ChallengeMenuScene::RegisterTouchListener()
{
    Listener = eng::EventListenerTouchOneByOne::create();
    Listener->setSwallowTouches(false);
    Listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(Listener.get(), this);
}

void ChallengeMenuScene::SetSceneNumber() { gm()->SetScene_ChallengeMenu(); }

void ChallengeMenuScene::BeforeShow()
{
    // onEnter comes later than init, so the mode is checked once more before background, title and
    // buttons are chosen from it.
    if (gm()->PlayMode == Mode_ChallengeHard)
        gm()->PlayMode = Mode_Challenge;
}

bool ChallengeMenuScene::HasTimeButton() const { return gm()->IsRoundTime_Ari(); }

void ChallengeMenuScene::ReleasePreviousPictures()
{
    // The texture cache is emptied only once the screen is built.
    eng::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    eng::TextureCache::getInstance().removeUnusedTextures();
}

void ChallengeMenuScene::ShowBg()
{
    if (gm()->PlayMode == Mode_TimeAttack)
        ShowCoverPicture("BG_TimeAttackMenu.png", 255);
    else
        ShowCoverPicture("BG_Opening.png", 200);
}

int ChallengeMenuScene::PageCount() const { return challengePageCount(gm()->ChallengeMenuCnt()); }

CourseMenuPage* ChallengeMenuScene::NewPage(int index)
{
    // The count below has to be set before the page enters the scene, as it fixes the course
    // numbers: index 1 with 5 per page gives 1 * 5 + slot, courses 6 to 10.
    ChallengeMenuPage* page = ChallengeMenuPage::create(index);
    if (page)
        page->SetPageMenuCnt(kPerPage);
    return page;
}

void ChallengeMenuScene::OpenHardCourse(int course)
{
    if (!Leave())
        return;
    gm()->CrsNum = course;
    gm()->PlayMode = Mode_ChallengeHard;
    Routes::go(Route::Goal);
}

void ChallengeMenuScene::onKeyReleased(eng::KeyCode key, eng::Event*)
{
    // The key is tested first, so that another key does not use up the single Leave.
    if (key != eng::KeyCode::Back || !Leave())
        return;
    // Unlike the exit button, this way out also stops the music.
    gm()->StopBGM();
    NativeCodeLauncher::trackView("Runel ChallengeMenuScene_KEYBACK_EXIT");
    Routes::go(Route::Title);
}
