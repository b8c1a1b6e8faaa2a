/*
 * Builds a one-item menu whose position alone decides where the item appears.
 */
#include "core/LoneMenu.hpp"

#include "engine/ui/Menu.hpp"
#include "engine/ui/MenuItem.hpp"

eng::Menu* loneMenu(eng::MenuItem* item, eng::Vec2 at)
{
    eng::Menu* menu = eng::Menu::createWithItem(item);
    item->setPosition({0.f, 0.f});
    menu->setPosition(at);
    return menu;
}
