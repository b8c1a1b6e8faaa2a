#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/ui/MenuItem.hpp"

namespace eng {

// A menu item that shows one of three pictures: normal, selected (while
// pressed) and disabled. Without a selected picture the normal one stays
// while pressed; without a disabled picture a disabled item shows the normal
// one. The item's size is the normal picture's; every picture is centred on
// the item and drawn below the item's other children. Colour and opacity
// changes of the item pass on to its pictures and children.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const Callback& callback = Callback());
    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback);
    // May be called again on a live item: the pictures are replaced in place;
    // position, tag, scale, parent and other children stay.
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback);

    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selectedImage_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    // The picture drawn now.
    Node* getShownImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void layoutImages();
    void updateImagesVisibility();

    RefPtr<Node> normal_;
    RefPtr<Node> selectedImage_;
    RefPtr<Node> disabled_;
};

} // namespace eng
