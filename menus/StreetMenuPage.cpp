#include "menus/StreetMenuPage.hpp"

#include "core/GameManager.hpp"
#include "core/MyMenuItem.hpp"
#include "engine/render/SpriteFrameCache.hpp"

#include <new>

using namespace CourseMenuTables;

StreetMenuPage* StreetMenuPage::create(int page)
{
    auto* p = new (std::nothrow) StreetMenuPage();
    if (p && p->init(page)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

int StreetMenuPage::CourseCount() const { return GameManager::sharedGameManager()->StreetMenuCnt(); }

MyMenuItem* StreetMenuPage::NewCourseButton(int k)
{
    const Lang lang = langOf(GameManager::sharedGameManager()->GetLangType());
    (void)eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(streetSheet(lang));
    return MyMenuItem::createWithFrame(streetCourseFrame(k, lang).c_str(), this, &CourseMenuPage::onButtonPressed);
}

eng::Vec2 StreetMenuPage::CoursePos(int slot, float bw, float bh) const
{
    return streetCoursePos(slot, WinSize.width, WinSize.height, bw, bh);
}
