#pragma once

#include "engine/ui/MenuItemSprite.hpp"

#include <string>

namespace eng {

class Sprite;

// A menu item made from picture files or sprite-frame names.
//
// Its three looks come from one picture: normal as it is; pressed the same
// picture tinted Color3B::gray(); disabled the same picture tinted gray at
// opacity 120. A separate pressed picture, when given, is shown untinted.
//
// Like Sprite, a missing picture gives an empty item (logged), never null.
// The init functions may be called again on a live item to change its
// pictures and callback in place; they return false when the normal picture
// is missing.
class MenuItemImage : public MenuItemSprite {
public:
    static constexpr std::uint8_t kDisabledOpacity = 120;

    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile = std::string(),
                                 const Callback& callback = Callback());
    static MenuItemImage* create(const std::string& normalFile, const Callback& callback);
    static MenuItemImage* createWithFrameNames(const std::string& normalFrame,
                                               const std::string& selectedFrame = std::string(),
                                               const Callback& callback = Callback());

    // An empty selected name means "make the pressed look from the normal picture".
    bool initWithNormalImage(const std::string& normalFile, const std::string& selectedFile, const Callback& callback);
    bool initWithFrameNames(const std::string& normalFrame, const std::string& selectedFrame, const Callback& callback);

protected:
    MenuItemImage() = default;

private:
    bool initWithSprites(Sprite* normal, Sprite* pressed, bool tintPressed, Sprite* disabled, bool found,
                         const Callback& callback);
};

} // namespace eng
