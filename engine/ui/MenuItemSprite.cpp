/*
 * Keeps up to three pictures as children of the item and makes at most one of them visible. Each
 * change of a picture goes through the same three steps: swap the child, lay out all pictures
 * again, then choose the visible one. Changes of the pressed or enabled flag need only the last
 * step. The flags themselves live in MenuItem, and the choice is worked out from them afresh each
 * time.
 */
#include "engine/ui/MenuItemSprite.hpp"

#include <new>

namespace eng {

namespace {
// Below any child an owner adds (stars, marks, labels), even after a re-initialisation.
constexpr int kImageZ = -1000;
} // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback)
{
    auto* item = new (std::nothrow) MenuItemSprite();
    if (item && item->initWithNormalSprite(normal, selected, disabled, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback)
{
    return create(normal, selected, nullptr, callback);
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback)
{
    if (!initWithCallback(callback))
        return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // All slots are filled before the layout, which takes the item's size from the normal picture
    // and centres the others by it.
    replaceImage(normal_, normal);
    replaceImage(selectedImage_, selected);
    replaceImage(disabled_, disabled);
    layoutImages();
    updateImagesVisibility();
    return true;
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(normal_, image);
    layoutImages();
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(selectedImage_, image);
    layoutImages();
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(disabled_, image);
    layoutImages();
    updateImagesVisibility();
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image)
{
    // Setting the same picture again must not take it out of the tree and clean it up.
    if (slot.get() == image)
        return;
    if (slot)
        removeChild(slot.get(), true);
    // The slot takes its reference before the picture leaves its old parent, which may have been
    // its only owner.
    slot = image;
    if (image) {
        // One picture in one slot: a node handed in twice would be re-parented.
        if (image->getParent())
            image->removeFromParentAndCleanup(false);
        addChild(image, kImageZ);
    }
}

void MenuItemSprite::layoutImages()
{
    // With no normal picture the item keeps the size it had.
    if (normal_)
        setContentSize(normal_->getContentSize());
    const Size s = getContentSize();
    for (Node* image : {normal_.get(), selectedImage_.get(), disabled_.get()}) {
        if (!image)
            continue;
        image->setAnchorPoint(Vec2(0.5f, 0.5f));
        // For a normal picture of 100 by 40 each picture's centre goes to (50, 20), whatever its
        // own size.
        image->setPosition(s.width / 2, s.height / 2);
    }
}

Node* MenuItemSprite::getShownImage() const
{
    for (Node* image : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (image && image->isVisible())
            return image;
    return nullptr;
}

void MenuItemSprite::updateImagesVisibility()
{
    Node* shown = normal_.get();
    // Disabled is tested before pressed, so an item disabled while pressed does not show its
    // selected picture.
    if (!isEnabled()) {
        if (disabled_)
            shown = disabled_.get();
    } else if (isSelected() && selectedImage_) {
        shown = selectedImage_.get();
    }
    // When the choice fell on an empty normal slot, shown is null and every picture is hidden.
    for (Node* image : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (image)
            image->setVisible(image == shown);
}

void MenuItemSprite::selected()
{
    // The flag must change first, because the update reads it back through isSelected().
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool on)
{
    MenuItem::setEnabled(on);
    updateImagesVisibility();
}

} // namespace eng
