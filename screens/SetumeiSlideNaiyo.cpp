/*
 * Holds one slide, a picture centred on the screen and chosen by slide number and display
 * language. The owner sets the number first and then calls ShowNaiyo, which builds the file name
 * and adds the picture as a child.
 */
#include "screens/SetumeiSlideNaiyo.hpp"

#include "core/GameManager.hpp"
#include "engine/base/InitAutoreleased.hpp"
#include "engine/director/Director.hpp"
#include "engine/render/Sprite.hpp"

#include <cstdio>
#include <new>

SetumeiSlideNaiyo* SetumeiSlideNaiyo::create()
{
    return eng::initAutoreleased(new (std::nothrow) SetumeiSlideNaiyo());
}

SetumeiSlideNaiyo::~SetumeiSlideNaiyo() { removeAllChildrenWithCleanup(true); }

void SetumeiSlideNaiyo::onEnter() { eng::Layer::onEnter(); }

void SetumeiSlideNaiyo::onExit() { eng::Layer::onExit(); }

bool SetumeiSlideNaiyo::init()
{
    if (!eng::Layer::init())
        return false;
    WinSize = eng::Director::getInstance().getWinSize();
    NaiyoNum = 1;
    return true;
}

std::string SetumeiSlideNaiyo::pictureName(int langType, int n)
{
    // Languages outside the three tested ones fall to the last format. Slide 3 in French gives
    // "Slide_RunelYomi_fr0003.png".
    const char* format = langType == Lang_French     ? "Slide_RunelYomi_fr00%02d.png"
                         : langType == Lang_Japanese ? "Slide_RunelYomi00%02d.png"
                         : langType == Lang_Spanish  ? "Slide_RunelYomi_es00%02d.png"
                                                     : "Slide_RunelYomi_en00%02d.png";
    char name[48];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// Reads NaiyoNum at the moment of the call, so a number set later does not change the picture.
// Each call adds another child under the same tag, so one call per slide is expected.
void SetumeiSlideNaiyo::ShowNaiyo()
{
    eng::Sprite* slide =
        eng::Sprite::create(pictureName(GameManager::sharedGameManager()->GetLangType(), NaiyoNum));
    slide->setPosition({WinSize.width / 2, WinSize.height / 2});
    addChild(slide, 30, kTagPicture);
}
