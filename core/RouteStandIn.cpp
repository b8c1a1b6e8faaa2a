/*
 * Builds a placeholder screen for a route: scene() wraps the layer from create(), which runs
 * initWithRoute() to lay out the caption and the exit button. The button's handler sends the game
 * back to the title through Routes::go.
 */
#include "core/RouteStandIn.hpp"

#include "core/GameManager.hpp"
#include "core/MyMenu.hpp"
#include "core/MyMenuItem.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/director/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/text/Label.hpp"

#include <string>

eng::Scene* RouteStandIn::scene(Route route)
{
    eng::Scene* s = eng::Scene::create();
    // If the layer fails to initialise, the scene is still returned, just without it.
    if (RouteStandIn* layer = create(route))
        s->addChild(layer);
    return s;
}

RouteStandIn* RouteStandIn::create(Route route)
{
    auto* layer = new RouteStandIn();
    if (!layer->initWithRoute(route)) {
        // The layer is not in the autorelease pool yet, so a failed one has to be deleted
        // directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool RouteStandIn::initWithRoute(Route route)
{
    if (!eng::Layer::init())
        return false;
    route_ = route;
    const eng::Size win = eng::Director::getInstance().getWinSize();
    const GameManager* gm = GameManager::sharedGameManager();
    const std::string caption = std::string(Routes::name(route)) + "\nmode " + std::to_string(gm->PlayMode) +
                                "  course " + std::to_string(gm->CrsNum);
    eng::Label* label = eng::Label::createWithTTF(caption, GameManager::GetTTFfontName(), 40);
    label->setAlignment(eng::TextHAlignment::Center);
    label->setPosition({win.width / 2, win.height / 2});
    addChild(label, 1, kTagCaption);

    if (route != Route::Title) {
        MyMenuItem* exit = MyMenuItem::create("Mrk_BtnExit.png", this, &RouteStandIn::onExitButtonPressed);
        exit->setSeNo(SeNo_Exit);
        exit->setPosition({win.width / 2, win.height / 4});
        MyMenu* menu = MyMenu::create();
        menu->setPosition({0, 0});
        menu->addChild(exit);
        addChild(menu, 1, kTagExitMenu);
    }
    return true;
}

void RouteStandIn::onExitButtonPressed(eng::Ref*)
{
    // A second press before the scene is replaced would start another change; the flag is not
    // reset, so a layer leaves once.
    if (leaving_)
        return;
    leaving_ = true;
    Routes::go(Route::Title);
}
