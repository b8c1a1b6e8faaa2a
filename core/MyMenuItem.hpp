#pragma once

#include "engine/base/Ref.hpp"
#include "engine/ui/MenuItemImage.hpp"

#include <functional>
#include <type_traits>

// Sound of a button tap (MyMenuItem::setSeNo).
enum SeNoType {
    SeNo_None = 0,
    SeNo_Switch = 1,
    SeNo_Button = 2,
    SeNo_Toggle = 3,
    SeNo_Decision = 4,
    SeNo_MetalHit = 5,
    SeNo_Exit = 6,
    SeNo_Counter = 7,
};

// Every button of the game. A tap squashes the button (three 0.1 s scale
// steps) and plays its sound at once; the handler runs when the squash ends,
// 0.3 s after the tap. A second tap within that time runs a second squash and
// calls the handler a second time.
//
// The handler is a member function of the target taking the item:
//
//     MyMenuItem::create("Btn.png", this, &TitleLayer::onStart);
//     void TitleLayer::onStart(eng::Ref* sender);
//
// The target is not retained: it is the screen that owns the button.
// GetMenuTarget() and GetMenuHandler() hand back what was given, so a live
// item can be given a new picture in place:
//
//     item->initWithImage("New.png", nullptr, item->GetMenuTarget(), item->GetMenuHandler());
class MyMenuItem : public eng::MenuItemImage {
public:
    // A member function bound to no particular object: called with the target and the item.
    using MenuHandler = std::function<void(eng::Ref* target, eng::Ref* sender)>;

    template <class T>
    static MenuHandler handlerOf(void (T::*method)(eng::Ref*))
    {
        static_assert(std::is_base_of_v<eng::Ref, T>, "the target must be an engine object");
        if (!method)
            return {};
        return [method](eng::Ref* target, eng::Ref* sender) {
            if (T* t = dynamic_cast<T*>(target))
                (t->*method)(sender);
        };
    }

    // From a picture file, or a sprite-frame name of a loaded sheet. A missing
    // picture gives an empty button (logged); null only when out of memory.
    static MyMenuItem* create(const char* file, eng::Ref* target, MenuHandler handler);
    static MyMenuItem* createWithFrame(const char* frame, eng::Ref* target, MenuHandler handler);
    template <class T, class U>
    static MyMenuItem* create(const char* file, T* target, void (U::*method)(eng::Ref*))
    {
        static_assert(std::is_base_of_v<U, T>, "the handler must be a member of the target");
        return create(file, static_cast<eng::Ref*>(target), handlerOf(method));
    }
    template <class T, class U>
    static MyMenuItem* createWithFrame(const char* frame, T* target, void (U::*method)(eng::Ref*))
    {
        static_assert(std::is_base_of_v<U, T>, "the handler must be a member of the target");
        return createWithFrame(frame, static_cast<eng::Ref*>(target), handlerOf(method));
    }

    ~MyMenuItem() override;

    // Sets the three looks (a pressed picture, when given, replaces the gray
    // press), the target and the handler. May be called again on a live item.
    bool initWithImage(const char* file, const char* pressedFile, eng::Ref* target, MenuHandler handler);
    bool initWithImageFrame(const char* frame, const char* pressedFrame, eng::Ref* target, MenuHandler handler);

    eng::Ref* GetMenuTarget() const { return Target; }
    const MenuHandler& GetMenuHandler() const { return Handler; }

    virtual int getSeNo() const { return SeNo; }
    virtual void setSeNo(int no) { SeNo = no; }

    // The menu calls this when a touch that began on the enabled item ends on it.
    void onTapThis(eng::Ref* sender);
    // Calls the handler on the target; nothing when either is missing.
    void doNext();

    // Sound file of a sound number; null for SeNo_None.
    static const char* SoundFileOf(int seNo);

    static constexpr float kSquashStep = 0.1f;

protected:
    MyMenuItem() = default;

private:
    void bind(eng::Ref* target, MenuHandler handler);

    eng::Ref* Target = nullptr; // not retained
    MenuHandler Handler;
    int SeNo = SeNo_None;
};
