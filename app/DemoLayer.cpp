/*
 * Builds the demo scene: a layer whose textures are painted pixel by pixel, with sprites, line
 * shapes and a label stacked on it by z order. scene() puts a layer from create() under a new
 * scene, and init() fills the layer, so the window size must be known to the Director before then.
 * The moving parts run on repeating actions and need no per-frame code here. After init() the only
 * thing that changes state is the touch listener, which places and shows marker_.
 */
#include "DemoLayer.hpp"

#include "engine/action/MoveTo.hpp"
#include "engine/action/RepeatForever.hpp"
#include "engine/action/RotateBy.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/action/FadeTo.hpp"
#include "engine/base/InitAutoreleased.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/input/Touch.hpp"
#include "engine/render/DrawNode.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/text/Label.hpp"

#include <SDL.h>

#include <functional>
#include <new>

namespace {

struct Rgba {
    Uint8 r, g, b, a;
};

// Demo pictures are drawn here rather than shipped, and cached under a name
// like any picture.
eng::Texture2D* picture(const char* name, int w, int h, const std::function<Rgba(int, int)>& pixel)
{
    // A cached name is returned before the size or the pixel function is looked at, so two
    // different pictures must not share a name: the second would come back as the first.
    eng::TextureCache& cache = eng::TextureCache::getInstance();
    if (eng::Texture2D* t = cache.getTextureForKey(name))
        return t;
    // RGBA32 means red, green, blue, alpha in memory order on any byte order, which is what lets
    // the loop write p[0] to p[3] directly.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return nullptr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = pixel(x, y);
            // Rows are pitch bytes apart, and SDL may pad them beyond w * 4, so the row offset
            // must use pitch. With a pitch of 384, pixel (2, 1) starts at byte 392.
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    eng::Texture2D* t = eng::Texture2D::createWithSurface(s, name);
    cache.addTexture(t, name);
    return t;
}

} // namespace

eng::Scene* DemoLayer::scene()
{
    eng::Scene* s = eng::Scene::create();
    DemoLayer* layer = create();
    // Both objects are made before either is checked, and one failure gives up the whole scene.
    if (!s || !layer)
        return nullptr;
    s->addChild(layer);
    return s;
}

DemoLayer* DemoLayer::create()
{
    // With nothrow a failed allocation gives a null pointer here instead of an exception.
    return eng::initAutoreleased(new (std::nothrow) DemoLayer());
}

bool DemoLayer::init()
{
    if (!Layer::init())
        return false;
    const eng::Size win = eng::Director::getInstance().getWinSize();

    // A plain white block that serves twice: scale sets its size and the tint its colour, for both
    // the background and the marker.
    eng::Texture2D* white = picture("demo/white.png", 2, 2, [](int, int) { return Rgba{255, 255, 255, 255}; });
    eng::Texture2D* compass = picture("demo/compass.png", 120, 60, [](int x, int) {
        return x < 60 ? Rgba{255, 255, 255, 255} : Rgba{0, 255, 0, 255};
    });
    eng::Texture2D* box = picture("demo/box.png", 96, 96, [](int x, int y) {
        // The border is 6 pixels wide on each side: columns and rows 0 to 5 and 90 to 95.
        const bool edge = x < 6 || y < 6 || x >= 90 || y >= 90;
        return edge ? Rgba{255, 255, 255, 255} : Rgba{60, 140, 255, 255};
    });

    eng::Sprite* bg = eng::Sprite::createWithTexture(white);
    // The texture is 2 pixels wide and high, so half the window size as scale fills it: for a
    // width of 640 the scale is 320, and 2 x 320 = 640.
    bg->setScale(win.width / 2.f, win.height / 2.f);
    bg->setPosition(win.width / 2.f, win.height / 2.f);
    bg->setColor(eng::Color3B(30, 40, 70));
    addChild(bg, 0);

    eng::DrawNode* frame = eng::DrawNode::create();
    const eng::Color4F line(0.6f, 0.8f, 1.f, 1.f);
    const eng::Vec2 c[4] = {{16, 16}, {win.width - 16, 16}, {win.width - 16, win.height - 16}, {16, win.height - 16}};
    // The modulo closes the outline: the last segment runs from c[3] back to c[0].
    for (int i = 0; i < 4; ++i)
        frame->drawSegment(c[i], c[(i + 1) % 4], 4.f, line);
    // A zigzag whose segments share their ends: i = 0 runs from (80, 200) to (140, 260), i = 1
    // from there to (200, 200), and so on to x = 560.
    for (int i = 0; i < 8; ++i)
        frame->drawSegment(eng::Vec2(80.f + 60.f * float(i), 200.f + (i % 2 ? 60.f : 0.f)),
                           eng::Vec2(140.f + 60.f * float(i), 200.f + (i % 2 ? 0.f : 60.f)), 1.5f,
                           eng::Color4F(0.6f, 0.2f, 0.2f, 1.f));
    addChild(frame, 5);

    eng::Sprite* needle = eng::Sprite::createWithTexture(compass);
    needle->setPosition(kCompassX, kCompassY);
    needle->setRotation(90.f);
    needle->setColor(eng::Color3B(255, 160, 0));
    addChild(needle, 10);

    eng::Sprite* spinner = eng::Sprite::createWithTexture(box);
    spinner->setPosition(480.f, 880.f);
    // A full turn ends at the angle it began with, so the repeat shows no jump.
    spinner->runAction(eng::RepeatForever::create(eng::RotateBy::create(4.f, 360.f)));
    addChild(spinner, 10);

    eng::Sprite* slider = eng::Sprite::createWithTexture(box);
    slider->setPosition(100.f, 480.f);
    slider->setScale(0.6f);
    // The second move ends at the sprite's starting point, so the 4-second round trip repeats
    // without a jump. Changing the start position means changing this target too.
    slider->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveTo::create(2.f, eng::Vec2(540.f, 480.f)), eng::MoveTo::create(2.f, eng::Vec2(100.f, 480.f)))));
    // A separate action, so the fade runs alongside the movement: its cycle is 2 seconds, two for
    // each round trip.
    slider->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(1.f, 90), eng::FadeTo::create(1.f, 255))));
    addChild(slider, 10);

    eng::Label* title = eng::Label::createWithTTF("DorvRunel engine demo", "fonts/NotoSansCJKkr-Bold.ttf", 36.f);
    title->setPosition(win.width / 2.f, win.height - 96.f);
    addChild(title, 20);

    marker_ = eng::Sprite::createWithTexture(white);
    marker_->setScale(20.f);
    marker_->setColor(eng::Color3B(255, 0, 0));
    marker_->setVisible(false);
    addChild(marker_.get(), 30);

    auto* touch = eng::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    // The marker moves when the touch ends, so after a drag it lands at the release point. The
    // handler holds a bare this and must not run once the layer is gone; the listener is
    // registered against this layer for that reason.
    touch->onTouchEnded = [this](eng::Touch* t, eng::Event*) {
        marker_->setPosition(t->getLocation());
        marker_->setVisible(true);
    };
    eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(touch, this);
    return true;
}
