/*
 * Builds the two toggles and does the card hit test for the screens that share them. AddToggle
 * finds its anchor among the screen's children by tag, has MakeToggle build the item and adds it
 * in its own menu, so the exit menu must exist before the meaning toggle, and that before the
 * reading toggle.
 */
#include "screens/TangoScreenParts.hpp"

#include "core/GameManager.hpp"
#include "core/LoneMenu.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/ui/Menu.hpp"
#include "engine/ui/MenuItemSprite.hpp"
#include "engine/ui/MenuItemToggle.hpp"
#include "screens/TangoCardSprite.hpp"
#include "screens/TangoListPaging.hpp"

#include <string>
#include <vector>

namespace tangoui {

eng::MenuItemToggle* MakeToggle(int shownFrame, bool shown, const eng::MenuItem::Callback& callback)
{
    const int lang = GameManager::sharedGameManager()->GetLangType();
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    // Frame 0 stands for the whole sheet: if it is cached, the file is not loaded again.
    if (!frames.hasSpriteFrame(tangolist::ToggleFrame(lang, 0)))
        (void)frames.addSpriteFramesWithFile(tangolist::ToggleSheet(lang));
    std::vector<eng::MenuItem*> states;
    // The hidden picture directly follows the shown one, so shownFrame 2 uses frames 2 and 3.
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

void AddToggle(eng::Node* screen, int z, Toggle which, bool shown, const eng::MenuItem::Callback& callback)
{
    const bool imi = which == Toggle::Imi;
    const eng::Node* from = screen->getChildByTag(imi ? kTagExitMenu : kTagImiMenu);
    const eng::Node* exit = from && imi ? from->getChildByTag(kTagExitButton) : nullptr;
    if (!from || (imi && !exit))
        return;
    eng::MenuItemToggle* toggle = MakeToggle(imi ? 0 : 2, shown, callback);
    const float w = toggle->getSubItems().front()->getContentSize().width;
    const eng::Vec2 f = from->getPosition();
    // Leaves a quarter of the toggle's width as gap. With the exit at x 48 and 80 wide and toggles
    // 100 wide, the meaning toggle lands at 163 and the reading toggle at 288.
    const float x = imi ? f.x + exit->getContentSize().width / 2.f + 0.75f * w : f.x + 1.25f * w;
    screen->addChild(loneMenu(toggle, {x, f.y}), z, imi ? kTagImiMenu : kTagYomiMenu);
}


// For a card of 200 by 100 at scale 1 centred on (320, 500), the point (250, 520) comes back as
// (30, 70), counted from the card's lower left corner.
std::optional<eng::Vec2> PointOnCard(const TangoCardSprite* card, eng::Vec2 p)
{
    if (!card)
        return std::nullopt;
    const eng::Size size = card->getContentSize();
    const float w = size.width * card->getScaleX();
    const float h = size.height * card->getScaleY();
    const eng::Vec2 c = card->getPosition();
    if (!eng::Rect(c.x - w / 2.f, c.y - h / 2.f, w, h).containsPoint(p))
        return std::nullopt;
    // Against the unscaled box, as the letters are laid out in it.
    return eng::Vec2(p.x - (c.x - size.width / 2.f), p.y - (c.y - size.height / 2.f));
}

} // namespace tangoui
