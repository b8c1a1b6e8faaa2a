/*
 * Shows the explanation before a battle and starts the battle when a touch ends. Entering the
 * layer sets up the touch listener, the second's figure and the background, then branches:
 * training draws its letters from two data files, while other modes show message and rule pictures
 * if prematch::explainPictures has any. Data rows are checked for their keys before they are read,
 * and incomplete ones are logged and passed over. IsStarted lets the battle be started only once
 * per layer.
 */
#include "match/Setumei.hpp"

#include "core/DataRow.hpp"
#include "core/GameManager.hpp"
#include "core/Mondai.hpp"
#include "core/Routes.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/base/Log.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/text/Label.hpp"
#include "fighters/SecondSprite.hpp"
#include "match/PreMatchRules.hpp"
#include "match/ScreenLayer.hpp"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <new>
#include <string>

namespace {
constexpr const char* kCourses = "menuTraining.plist";
constexpr const char* kSplitLetters = "runel_hangiri.plist";

// Whether the element holds every key; each one missing is reported with the
// file, the element's 1-based position and the key.
bool hasKeys(const eng::ValueMap& e, const char* file, std::size_t index, std::initializer_list<const char*> keys)
{
    // The loop goes on after a missing key, so one run reports all the gaps of an element.
    bool ok = true;
    for (const char* k : keys)
        if (e.find(k) == e.end()) {
            eng::Log::error("Setumei", std::string(file) + ": element " + std::to_string(index + 1) + " lacks key \"" + k +
                                           "\"");
            ok = false;
        }
    return ok;
}
} // namespace

eng::Scene* Setumei::scene() { return sceneWith(create()); }

Setumei* Setumei::create() { return initAutoreleased(new (std::nothrow) Setumei()); }

Setumei::~Setumei()
{
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}

bool Setumei::init()
{
    if (!eng::Layer::init())
        return false;
    // Needed before onEnter, which lays everything out from WinSize.
    WinSize = eng::Director::getInstance().getWinSize();
    return true;
}

void Setumei::onEnter()
{
    eng::Layer::onEnter();
    GameManager* gm = GameManager::sharedGameManager();
    gm->ClearMemory();
    TouchListener = eng::EventListenerTouchOneByOne::create();
    // Returning true claims the touch; without that the listener would not get the matching
    // onTouchEnded, and a tap would start nothing.
    TouchListener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    TouchListener->onTouchEnded = [this](eng::Touch*, eng::Event*) { startBattle(); };
    eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(TouchListener.get(), this);
    gm->SetScene_Setumei();

    const float W = WinSize.width;
    const float H = WinSize.height;
    SecondSprite* second = SecondSprite::create();
    // The image has to be loaded before the content size is read, because the figure's position is
    // derived from that size.
    second->initWithImage();
    const eng::Size ss = second->getContentSize();
    second->setPosition(W - ss.width, H / 2 - ss.height);
    addChild(second, 50);
    second->yoroko_hanasu();

    eng::Sprite* bg = eng::Sprite::create(prematch::explainBackground(gm->PlayMode));
    coverWindow(bg, WinSize);
    addChild(bg, 10);

    if (gm->PlayMode == Mode_Training) {
        // Training places the figure one figure height above its position in the other modes.
        second->setPosition(W - ss.width, H / 2);
        ShowSetumei_Training();
        ShowSetumei_Training_SyutudaiMoji();
        return;
    }
    const auto pictures =
        prematch::explainPictures(gm->PlayMode, prematch::screenLangOf(gm->GetLangType()), gm->CrsNum);
    // Modes without pictures keep just the background and the figure; a tap still starts the
    // battle.
    if (!pictures)
        return;
    eng::Sprite* message = eng::Sprite::create(pictures->message);
    // The vertical offset is a share of the width, not the height, so it does not grow on taller
    // windows.
    message->setPosition(W / 2, H / 2 + 0.2f * W);
    addChild(message, 50);
    eng::Sprite* rule = eng::Sprite::create(pictures->rule);
    rule->setPosition(W / 2, rule->getContentSize().height);
    addChild(rule, 50);
}

void Setumei::onExit() { eng::Layer::onExit(); }

void Setumei::startBattle()
{
    if (IsStarted)
        return;
    // Set before the route changes, so that a second tap arriving before this layer goes away
    // neither repeats the sound nor requests the battle again.
    IsStarted = true;
    if (GameManager::sharedGameManager()->SoundStatus)
        eng::AudioEngine::play2d("button26.mp3", false, 1.0f);
    Routes::go(Route::Battle);
}

void Setumei::ShowSetumei_Training()
{
    const int course = GameManager::sharedGameManager()->CrsNum;
    const eng::ValueVector rows = eng::FileUtils::getInstance().getValueVectorFromFile(kCourses);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const eng::ValueMap& e = rows[i].asValueMap();
        // "No" is checked first and alone: RowInt then reads a key that is present, and rows of
        // other courses are not reported for the keys asked for below.
        if (!hasKeys(e, kCourses, i, {"No"}) || RowInt(e, "No") != course)
            continue;
        if (!hasKeys(e, kCourses, i, {"Runel", "Roma", "Sno", "Bno"}))
            continue;
        eng::Label* big = eng::Label::createWithTTF(RowText(e, "Runel"), GameManager::GetTTFfontName(), 160);
        // Blue when Sno is 1 or more, otherwise pink.
        big->setColor(RowInt(e, "Sno") >= 1 ? eng::Color3B(0, 102, 255) : eng::Color3B(255, 51, 153));
        const float bigH = big->getContentSize().height;
        big->setPosition(WinSize.width / 2, WinSize.height / 2 + 1.15f * bigH);
        addChild(big, 40);

        eng::Label* roma = eng::Label::createWithTTF(RowText(e, "Roma"), GameManager::GetTTFfontName(), 48);
        roma->setColor(eng::Color3B(166, 166, 166));
        // The quit button's picture only measures the gap above the letter.
        eng::Sprite* quit = eng::Sprite::create("Mrk_BtnQuit.png");
        // The reading sits above the letter's top edge by half a button height. With a letter 160
        // high and a button 80 high, the letter's centre is 184 above mid-screen and the reading
        // 184 + 80 + 40 = 304 above it.
        roma->setPosition(WinSize.width / 2, big->getPositionY() + bigH / 2 + quit->getContentSize().height / 2);
        addChild(roma, 40);
    }
}

// Works in two passes: the course row yields the pair Sno and Bno, then each row of the letter
// file that Mondai::IsCourseLetter accepts for that pair gets a picture with its reading below.
void Setumei::ShowSetumei_Training_SyutudaiMoji()
{
    GameManager* gm = GameManager::sharedGameManager();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    int a = 0;
    int b = 0;
    const eng::ValueVector courses = files.getValueVectorFromFile(kCourses);
    for (std::size_t i = 0; i < courses.size(); ++i) {
        const eng::ValueMap& e = courses[i].asValueMap();
        if (hasKeys(e, kCourses, i, {"No"}) && RowInt(e, "No") == gm->CrsNum) {
            if (hasKeys(e, kCourses, i, {"Sno", "Bno"})) {
                a = RowInt(e, "Sno");
                b = RowInt(e, "Bno");
            }
            // The first row with the course number decides, even if it lacks Sno or Bno; a and b
            // then stay 0.
            break;
        }
    }
    // Covers an unknown course and an incomplete row as well as a row with neither number
    // positive. One positive number is enough to go on.
    if (a <= 0 && b <= 0)
        return;

    const float layerH = getContentSize().height;
    const eng::ValueVector rows = files.getValueVectorFromFile(kSplitLetters);
    // Counts the letters drawn, not the rows read, so skipped rows leave no holes in the grid.
    int k = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const eng::ValueMap& e = rows[i].asValueMap();
        if (!hasKeys(e, kSplitLetters, i, {"Sno", "Bno", "No", "Kana", "Roma"}))
            continue;
        if (!Mondai::IsCourseLetter(a, b, RowInt(e, "Sno"), RowInt(e, "Bno")))
            continue;
        char name[40];
        // The number is padded to three digits: No 7 gives "Moji_hangiri10007.png".
        std::snprintf(name, sizeof name, "Moji_hangiri10%03d.png", RowInt(e, "No"));
        eng::Sprite* pic = eng::Sprite::create(name);
        const eng::Size ps = pic->getContentSize();
        pic->setPosition(prematch::gridPosition(k, WinSize.width, layerH, ps.width, ps.height));
        addChild(pic, 40);

        // The player's reading setting picks one of the two texts, yet the check above requires
        // both, so a row lacking either is left out under both settings.
        eng::Label* reading = eng::Label::createWithTTF(RowText(e, gm->isYomiMoji_Kana() ? "Kana" : "Roma"),
                                                        GameManager::GetTTFfontName(), 40);
        // Centred below the picture's bottom edge by 0.3 of the label's height.
        reading->setPosition(pic->getPositionX(), pic->getPositionY() - ps.height / 2 -
                                                      0.3f * reading->getContentSize().height * reading->getScale());
        addChild(reading, 40);
        ++k;
    }
}
