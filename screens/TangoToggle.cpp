/*
 * Makes a two-state picture toggle in the display language and gives a menu item a menu of its own
 * at a chosen point. MakeToggle loads the language's sprite sheet when its first frame is not
 * cached, then builds one item per state and selects the starting one. Its result can be handed to
 * MenuAt to be placed.
 */
#include "screens/TangoToggle.hpp"

#include "core/GameManager.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/ui/Menu.hpp"
#include "engine/ui/MenuItemSprite.hpp"
#include "engine/ui/MenuItemToggle.hpp"
#include "screens/TangoListPaging.hpp"

#include <string>
#include <vector>

namespace tangoui {

eng::MenuItemToggle* MakeToggle(int shownFrame, bool shown, const eng::MenuItem::Callback& callback)
{
    const int lang = GameManager::sharedGameManager()->GetLangType();
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    if (!frames.hasSpriteFrame(tangolist::ToggleFrame(lang, 0)))
        (void)frames.addSpriteFramesWithFile(tangolist::ToggleSheet(lang));
    std::vector<eng::MenuItem*> states;
    // The hidden picture directly follows the shown one: shownFrame 2 uses frames 2 and 3 for
    // states 0 and 1.
    for (int n : {shownFrame, shownFrame + 1}) {
        const std::string frame = tangolist::ToggleFrame(lang, n);
        eng::Sprite* pressed = eng::Sprite::createWithSpriteFrameName(frame);
        pressed->setScale(1.02f);
        states.push_back(eng::MenuItemSprite::create(eng::Sprite::createWithSpriteFrameName(frame), pressed));
    }
    eng::MenuItemToggle* toggle = eng::MenuItemToggle::createWithCallback(callback, states);
    toggle->setSelectedIndex(shown ? 0 : 1);
    return toggle;
}

eng::Menu* MenuAt(eng::MenuItem* item, eng::Vec2 pos)
{
    eng::Menu* menu = eng::Menu::createWithItem(item);
    menu->setPosition(pos);
    item->setPosition({0.f, 0.f});
    return menu;
}

} // namespace tangoui
