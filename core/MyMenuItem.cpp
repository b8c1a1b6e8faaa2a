/*
 * Puts a short squash and a sound between a tap and the button's handler. The engine's callback is
 * bound to onTapThis, which starts the animation; its last step calls doNext, and that calls the
 * stored handler with the stored target. The target is a plain pointer, so it must live until a
 * pending squash has finished.
 */
#include "core/MyMenuItem.hpp"

#include "core/GameManager.hpp"
#include "engine/action/CallFunc.hpp"
#include "engine/action/ScaleTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/base/RefPtr.hpp"

#include <new>

MyMenuItem* MyMenuItem::create(const char* file, eng::Ref* target, MenuHandler handler)
{
    auto* item = new (std::nothrow) MyMenuItem();
    if (!item)
        return nullptr;
    item->initWithImage(file, nullptr, target, std::move(handler));
    item->autorelease();
    return item;
}

MyMenuItem* MyMenuItem::createWithFrame(const char* frame, eng::Ref* target, MenuHandler handler)
{
    auto* item = new (std::nothrow) MyMenuItem();
    if (!item)
        return nullptr;
    item->initWithImageFrame(frame, nullptr, target, std::move(handler));
    item->autorelease();
    return item;
}

MyMenuItem::~MyMenuItem() = default;

void MyMenuItem::bind(eng::Ref* target, MenuHandler handler)
{
    Target = target;
    Handler = std::move(handler);
}

bool MyMenuItem::initWithImage(const char* file, const char* pressedFile, eng::Ref* target, MenuHandler handler)
{
    // A missing picture leaves an empty button, which the engine has logged.
    (void)initWithNormalImage(file ? file : "", pressedFile ? pressedFile : "",
                              [this](eng::Ref* sender) { onTapThis(sender); });
    // The handler is kept apart from the engine callback so that it can wait for the squash. It
    // arrives by value, so passing this item's own GetMenuHandler() works while Handler is being
    // overwritten.
    bind(target, std::move(handler));
    return true;
}

bool MyMenuItem::initWithImageFrame(const char* frame, const char* pressedFrame, eng::Ref* target,
                                    MenuHandler handler)
{
    (void)initWithFrameNames(frame ? frame : "", pressedFrame ? pressedFrame : "",
                             [this](eng::Ref* sender) { onTapThis(sender); });
    bind(target, std::move(handler));
    return true;
}

const char* MyMenuItem::SoundFileOf(int seNo)
{
    switch (seNo) {
    case SeNo_None: return nullptr;
    case SeNo_Switch: return "switch01.mp3";
    case SeNo_Button: return "button26.mp3";
    case SeNo_Toggle: return "button55.mp3";
    case SeNo_Decision: return "decision4.mp3";
    case SeNo_MetalHit: return "tm2_metalhit000.mp3";
    case SeNo_Exit: return "button24.mp3";
    case SeNo_Counter: return "tm2_counter000.mp3";
    // An unknown number sounds like SeNo_Switch; only SeNo_None is silent.
    default: return "switch01.mp3";
    }
}

void MyMenuItem::onTapThis(eng::Ref*)
{
    // Wide, then tall, then back to 1.0, which is also where a button with another scale ends up.
    runAction(eng::Sequence::create(eng::ScaleTo::create(kSquashStep, 1.2f, 0.8f),
                                    eng::ScaleTo::create(kSquashStep, 0.9f, 1.1f),
                                    eng::ScaleTo::create(kSquashStep, 1.0f, 1.0f),
                                    eng::CallFunc::create([this] { doNext(); })));
    // Does not wait for the animation, and stays silent when sound is switched off.
    const char* sound = SoundFileOf(SeNo);
    if (sound && GameManager::sharedGameManager()->SoundStatus)
        eng::AudioEngine::play2d(sound, false, 1.0f);
}

void MyMenuItem::doNext()
{
    if (!Target || !Handler)
        return;
    // The handler may take the button off the screen.
    eng::RefPtr<MyMenuItem> keep(this);
    // Runs a copy, because the handler may give this item a new handler through initWithImage and
    // so replace the function while it is executing.
    MenuHandler handler = Handler;
    handler(Target, this);
}
