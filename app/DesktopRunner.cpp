#include "DesktopRunner.hpp"

#include "engine/audio/AudioEngine.hpp"
#include "engine/audio/SdlMixerAudioBackend.hpp"
#include "SteppedClock.hpp"
#include "TreeDump.hpp"

#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/EventTrace.hpp"
#include "engine/base/Log.hpp"
#include "engine/data/AtomicFile.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/SettingsStore.hpp"
#include "engine/director/Application.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLView.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/director/TransitionCrossFade.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/EngineRandom.hpp"
#include "engine/platform/RandomSource.hpp"
#include "engine/render/AnimationCache.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/render/WindowDrawing.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <cstring>
#include <filesystem>

#ifndef DORV_SOURCE_RESOURCES
// Used when the build defines no path; like the one below, it is relative and so depends on the
// working directory.
#define DORV_SOURCE_RESOURCES "resources"
#endif
#ifndef DORV_GENERATED_RESOURCES
#define DORV_GENERATED_RESOURCES "build/resources"
#endif

namespace {

// The mouse and the script have separate ids, so a scripted tap during a mouse drag in a window is
// a touch of its own.
constexpr int kMouseTouchId = 0;
constexpr int kScriptedTouchId = 1;
// A time "reached" when within this much, so 1.0 s is frame 60 and not 61.
constexpr double kTimeSlack = 1e-9;
// Wait between looks at the events while the render loop is stopped.
constexpr Uint32 kIdleMs = 10;

bool isBackKey(SDL_Keycode k)
{
    return k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK;
}

} // namespace

// The loops look only at the front of each list and stop at the first item that is not due, so an
// unsorted list would hold up earlier items. The stable sort keeps items with equal times in
// command-line order.
DesktopRunner::DesktopRunner(DesktopOptions options) : options_(std::move(options))
{
    std::stable_sort(options_.taps.begin(), options_.taps.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(options_.shots.begin(), options_.shots.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(options_.dumps.begin(), options_.dumps.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    // Plain numbers: equal ones cannot be told apart, so stability does not matter.
    std::sort(options_.backs.begin(), options_.backs.end());
}

// Takes things down in the reverse order of their making: the engine's renderer before the SDL
// renderer it may draw with, then the window, and SDL itself last. It copes with a start that
// failed half way, as each part is checked first. After finish() the call to stopSound() does
// nothing.
DesktopRunner::~DesktopRunner()
{
    stopSound();
    renderer_.reset();
    if (windowFrame_)
        SDL_DestroyTexture(windowFrame_);
    if (windowRenderer_)
        SDL_DestroyRenderer(windowRenderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (sdlStarted_) {
        IMG_Quit();
        SDL_Quit();
    }
}

namespace {

// Folders are made absolute once, against the folder the program started in:
// a found file's path is then used as it is, never looked up a second time as a name.
std::string absoluteFolder(const std::string& dir)
{
    if (dir.empty() || eng::FileUtils::isAbsolutePath(dir))
        return dir;
    std::error_code ec;
    const std::filesystem::path abs = std::filesystem::absolute(dir, ec);
    if (ec) {
        eng::Log::error("desktop", "cannot make the folder " + dir + " absolute: " + ec.message());
        return dir;
    }
    return abs.lexically_normal().string();
}

} // namespace

void DesktopRunner::configureEngine()
{
    eng::FileUtils& files = eng::FileUtils::getInstance();
    std::vector<std::string> roots;
    if (!options_.resourcesDir.empty())
        roots.push_back(absoluteFolder(options_.resourcesDir));
    roots.push_back(absoluteFolder(DORV_SOURCE_RESOURCES));
    roots.push_back(absoluteFolder(DORV_GENERATED_RESOURCES));
    files.setResourceRoots(roots);
    if (!options_.writableDir.empty())
        files.setWritablePath(absoluteFolder(options_.writableDir));
    if (options_.language)
        eng::Device::setCurrentLanguage(*options_.language);
    if (!options_.logResources.empty())
        files.setLookupObserver([this](const std::string& name, bool found) { resourceLog_.record(name, found); });
    configureTestOptions();
}

namespace {

// The settings and every file still waiting for its frame.
void saveEverything()
{
    eng::SettingsStore::flushIfOpen();
    eng::FileUtils::getInstance().writeAllQueued();
}

// "12", "-3" and "0.25" are numbers; anything else is text, and so is a run of digits with a leading
// zero ("0123"), which no number the game stores has but star strings do.

void storeSetting(eng::SettingsStore& store, const std::string& key, const std::string& value)
{
    // A lone "0" is still a number because of the length test, and "0.5" gets past this branch
    // because of its dot.
    if (value.size() > 1 && value[0] == '0' && value.find_first_not_of("0123456789") == std::string::npos) {
        store.setStringForKey(key, value);
        return;
    }
    const char* begin = value.c_str();
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(begin, &end, 10);
    // long can be wider than the stored int, so 3000000000 is not cut down but goes on to be
    // stored as a double.
    if (!value.empty() && errno == 0 && *end == '\0' && n >= INT32_MIN && n <= INT32_MAX) {
        store.setIntegerForKey(key, int(n));
        return;
    }
    // Cleared again, since a number too long for strtol has just set it.
    errno = 0;
    const double d = std::strtod(begin, &end);
    if (!value.empty() && errno == 0 && *end == '\0' && std::isfinite(d)) {
        store.setDoubleForKey(key, d);
        return;
    }
    // Reached by ordinary words, by an empty value, and by "nan" and "inf", which strtod reads but
    // isfinite() turns away.
    store.setStringForKey(key, value);
}

} // namespace

void DesktopRunner::configureTestOptions()
{
    if (!options_.eventLog.empty()) {
        // Events are gathered in memory and written by finish(), so logging does no file work
        // during the run. A line reads as time, kind and detail, such as "1.500 kind detail", with
        // the director's total time in seconds.
        eng::EventTrace::setSink([this](std::string_view kind, std::string_view detail) {
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "%.3f ", eng::Director::getInstance().getTotalTime());
            std::string line = stamp + std::string(kind);
            if (!detail.empty())
                line += " " + std::string(detail);
            events_.push_back(std::move(line));
        });
    }
    // There are two sources of random numbers, and a repeatable run needs both seeded.
    if (options_.seed) {
        eng::RandomSource::seedDefault(*options_.seed);
        eng::EngineRandom::seed(*options_.seed);
    }
    // Headless, the date moves with the stepped time. A window steps by what this clock says has
    // passed, so there it must move with real time, or the game would never step.
    if (options_.date && options_.headless) {
        eng::Clock::set(std::make_unique<SteppedClock>(
            *options_.date, [] { return eng::Director::getInstance().getTotalTime(); }));
    } else if (options_.date) {
        // Copied into the callback, which lives on after this function returns. The steady clock
        // is used because changes to the system time do not move it.
        const auto started = std::chrono::steady_clock::now();
        eng::Clock::set(std::make_unique<SteppedClock>(*options_.date, [started] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        }));
    }
    if (!options_.settings.empty()) {
        // Written in command-line order, so the last value of a repeated key is the one that
        // stays.
        eng::SettingsStore& store = eng::SettingsStore::getInstance();
        for (const auto& [key, value] : options_.settings)
            storeSetting(store, key, value);
        store.flush();
    }
}

bool DesktopRunner::dumpTreeTo(const std::string& file) const
{
    // This may be null when nothing runs; the cast below then gives null too, and the file gets
    // the JSON value null instead of being left out.
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    // During a fade the scene coming in is the one to read.
    if (auto* fade = dynamic_cast<eng::TransitionCrossFade*>(scene); fade && fade->getInScene())
        scene = fade->getInScene();
    const std::string json = scene ? dumpTree(*scene) : std::string("null\n");
    std::string reason;
    if (!eng::AtomicFile::write(file, json, &reason)) {
        eng::Log::error("desktop", "cannot write the tree dump " + file + ": " + reason);
        return false;
    }
    return true;
}

// Writes one event per line in the order they happened. A run without events still leaves an empty
// file.
bool DesktopRunner::writeEventLog() const
{
    std::string text;
    for (const std::string& line : events_)
        text += line + "\n";
    std::string reason;
    if (!eng::AtomicFile::write(options_.eventLog, text, &reason)) {
        eng::Log::error("desktop", "cannot write the event log " + options_.eventLog + ": " + reason);
        return false;
    }
    return true;
}

bool DesktopRunner::startVideo()
{
    // Headless runs never open a window: the dummy driver with a software renderer.
    if (options_.headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // Without a display SDL would settle on a driver that shows nothing.
    else if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return noDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (!options_.headless)
            return noDisplay(SDL_GetError());
        eng::Log::error("desktop", std::string("cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    IMG_Init(IMG_INIT_PNG);

    const int w = options_.frameWidth, h = options_.frameHeight;
    if (options_.headless) {
        renderer_ = eng::Renderer::createHeadless(w, h);
        return renderer_ != nullptr;
    }
    // Drivers that draw nowhere would run the game unseen.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
        return noDisplay(std::string("the video driver \"") + driver + "\" shows nothing");
    window_ = SDL_CreateWindow("DorvRunel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    if (!window_)
        return noDisplay(SDL_GetError());
    // DORV_RENDERER=software|gpu forces a path; otherwise the renderer decides.
    std::optional<eng::WindowDrawing> forced;
    std::string badChoice;
    if (!eng::parseWindowDrawing(std::getenv("DORV_RENDERER"), forced, badChoice))
        eng::Log::warning("desktop", "DORV_RENDERER: " + badChoice + "; the renderer decides");
    if (forced != eng::WindowDrawing::Software)
        windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!windowRenderer_)
        windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!windowRenderer_) {
        eng::Log::error("desktop", std::string("cannot make a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(windowRenderer_, &info);
    const std::string gl = eng::glRendererOf(windowRenderer_);
    const eng::WindowDrawing drawing = eng::chooseWindowDrawing(
        forced, {info.name ? info.name : "", (info.flags & SDL_RENDERER_SOFTWARE) != 0, gl});
    // A window without a GPU (SDL's software renderer, or OpenGL on a software
    // rasteriser): the engine draws as headless, on its fast paths, and the
    // finished frame is copied to the window in one go.
    if (drawing == eng::WindowDrawing::Software) {
        // SDL's renderer then only copies each finished frame to the window.
        if (!gl.empty())
            eng::Log::info("desktop", "OpenGL draws on the processor here (" + gl + "): the engine draws the frames");
        renderer_ = eng::Renderer::createHeadless(w, h);
        if (renderer_)
            windowFrame_ = SDL_CreateTexture(windowRenderer_, renderer_->getHeadlessSurface()->format->format,
                                             SDL_TEXTUREACCESS_STREAMING, w, h);
        if (windowFrame_)
            return true;
        renderer_.reset();
    }
    renderer_ = eng::Renderer::createForWindow(windowRenderer_);
    return true;
}

// Always returns false, so startVideo() can print the reason and fail in one statement.
bool DesktopRunner::noDisplay(const std::string& why)
{
    std::fprintf(stderr, "dorv_runel: no window can be shown (%s); run with --headless to play without one\n",
                 why.c_str());
    return false;
}

void DesktopRunner::startSound()
{
    // Headless runs keep whatever backend is installed (silence, or a test's recorder).
    if (options_.headless)
        return;
    // The device opens at the first sound; without one the game stays silent.
    eng::AudioEngine::setBackend(std::make_unique<eng::SdlMixerAudioBackend>());
    // Remembers that the backend came from here, so that stopSound() does not remove one installed
    // by somebody else.
    soundInstalled_ = true;
}

void DesktopRunner::stopSound()
{
    // The mixer closes its device while SDL still runs.
    if (!soundInstalled_)
        return;
    // Clearing the flag afterwards lets both finish() and the destructor call this function.
    eng::AudioEngine::setBackend(nullptr);
    soundInstalled_ = false;
}

bool DesktopRunner::launch(eng::Application& app)
{
    app.initGLContextAttrs();
    // The view exists before the launch, sized like the window (as on a phone).
    eng::Director& director = eng::Director::getInstance();
    // The view must be in place before applicationDidFinishLaunching(): DemoApp, for one, makes
    // its own only when it finds none.
    if (!director.getOpenGLView()) {
        eng::GLView* view = eng::GLView::create("DorvRunel");
        view->setFrameSize(float(options_.frameWidth), float(options_.frameHeight));
        director.setOpenGLView(view);
    }
    if (!app.applicationDidFinishLaunching()) {
        eng::Log::error("desktop", "the application did not start");
        return false;
    }
    // Read after the launch, so a title set by the application during start-up reaches the window.
    // Headless runs have no window to name.
    if (window_ && director.getOpenGLView())
        SDL_SetWindowTitle(window_, director.getOpenGLView()->getTitle().c_str());
    return true;
}

// Returns the exit code, 0 or 1. Failed starts go through finish() as well, so the requested logs
// are written and the engine is emptied in those cases too.
int DesktopRunner::run(eng::Application& app)
{
    if (!startVideo())
        return finish(1);
    startSound();
    if (!launch(app))
        return finish(1);
    return finish(options_.headless ? runHeadless() : runWindow(app));
}

// Delivers everything due by now, including items that fell between two frames. Taps go before
// back keys even if the back key's time is slightly earlier, and the hook sees the state after
// both. Each index moves on before its events are sent, so an item cannot be delivered twice.
void DesktopRunner::deliverDueInput(double now)
{
    eng::EventDispatcher& events = eng::EventDispatcher::getInstance();
    while (nextTap_ < options_.taps.size() && options_.taps[nextTap_].time <= now + kTimeSlack) {
        const eng::Vec2 p = options_.taps[nextTap_++].point;
        // Press and release come in the same call, so no frame is stepped while the scripted
        // finger is down.
        events.touchBegan(kScriptedTouchId, p);
        events.touchEnded(kScriptedTouchId, p);
    }
    while (nextBack_ < options_.backs.size() && options_.backs[nextBack_] <= now + kTimeSlack) {
        ++nextBack_;
        events.keyPressed(eng::KeyCode::Back);
        events.keyReleased(eng::KeyCode::Back);
    }
    if (frameHook_)
        frameHook_(now);
}

// The design size is read again for each frame, so a change made by the application takes effect
// at the next one.
void DesktopRunner::drawFrame()
{
    eng::Director& director = eng::Director::getInstance();
    if (eng::GLView* view = director.getOpenGLView())
        renderer_->setDesignResolution(view->getDesignResolutionSize());
    renderer_->beginFrame();
    director.drawScene(*renderer_);
    renderer_->present();
    // Set only for a window without a GPU; then present() has finished the picture off-screen and
    // it still has to be shown.
    if (windowFrame_)
        showOnWindow();
}

void DesktopRunner::showOnWindow()
{
    const SDL_Surface* frame = renderer_->getHeadlessSurface();
    // The surface's own pitch is passed on, as its rows may be longer than their visible pixels.
    SDL_UpdateTexture(windowFrame_, nullptr, frame->pixels, frame->pitch);
    SDL_RenderCopy(windowRenderer_, windowFrame_, nullptr, nullptr);
    SDL_RenderPresent(windowRenderer_);
}

// Plays the whole script as fast as the machine allows, without waiting for real time. A file that
// cannot be written turns the exit code to 1 but does not stop the run.
int DesktopRunner::runHeadless()
{
    eng::Director& director = eng::Director::getInstance();
    const long frames = options_.headlessFrames();
    std::size_t nextShot = 0;
    std::size_t nextDump = 0;
    int code = 0;
    double now = 0.0;
    // Dumps come before pictures of the same moment. Several screenshots due together share one
    // drawing, and a frame without any is not drawn at all.
    auto shootDue = [&] {
        while (nextDump < options_.dumps.size() && options_.dumps[nextDump].time <= now + kTimeSlack)
            if (!dumpTreeTo(options_.dumps[nextDump++].file))
                code = 1;
        bool drawn = false;
        while (nextShot < options_.shots.size() && options_.shots[nextShot].time <= now + kTimeSlack) {
            if (!drawn)
                drawFrame();
            drawn = true;
            if (!renderer_->savePng(options_.shots[nextShot].file))
                code = 1;
            ++nextShot;
        }
    };
    // Items at time 0 show the scene as launched, before its first step and before any scripted
    // input.
    shootDue();
    for (long k = 1; k <= frames; ++k) {
        // Input comes after the pictures of the same time: with a tap and a screenshot both at 0.5
        // s, the picture is taken at the end of frame 30 and the tap is delivered at the start of
        // frame 31.
        deliverDueInput(now);
        // While the animation is stopped the game stands still, but the script's time goes on, so
        // the loop still ends.
        if (director.isAnimating())
            director.step(float(DesktopOptions::kFrameTime));
        // Multiplied out from the frame number instead of added up, so rounding errors do not grow
        // over a long run.
        now = double(k) * DesktopOptions::kFrameTime;
        shootDue();
    }
    return code;
}

int DesktopRunner::runWindow(eng::Application& app)
{
    eng::Director& director = eng::Director::getInstance();
    eng::EventDispatcher& events = eng::EventDispatcher::getInstance();
    long stepped = 0;
    bool mouseDown = false;
    bool quit = false;
    auto design = [&](int x, int y) {
        eng::GLView* view = director.getOpenGLView();
        const eng::Vec2 px{static_cast<float>(x), static_cast<float>(y)};
        return view ? view->convertPixelToDesign(px) : px;
    };
    while (!quit) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && !mouseDown) {
                    mouseDown = true;
                    events.touchBegan(kMouseTouchId, design(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown)
                    events.touchMoved(kMouseTouchId, design(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                    mouseDown = false;
                    events.touchEnded(kMouseTouchId, design(e.button.x, e.button.y));
                }
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && isBackKey(e.key.keysym.sym))
                    events.keyPressed(eng::KeyCode::Back);
                break;
            case SDL_KEYUP:
                if (isBackKey(e.key.keysym.sym))
                    events.keyReleased(eng::KeyCode::Back);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown) {
                    mouseDown = false;
                    int x = 0, y = 0;
                    SDL_GetMouseState(&x, &y);
                    events.touchCancelled(kMouseTouchId, design(x, y));
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    app.applicationDidEnterBackground();
                    saveEverything(); // the game may be killed in the background
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    app.applicationWillEnterForeground();
                }
                break;
            default:
                break;
            }
        }
        if (quit)
            break;
        // A stopped render loop neither steps nor draws.
        if (!director.isAnimating()) {
            SDL_Delay(kIdleMs);
            continue;
        }
        // Frames at the game's interval, each stepped by the time that really
        // passed (capped by the director), so slow drawing does not slow the game.
        if (const double wait = director.timeUntilNextFrame(); wait > 0.0) {
            SDL_Delay(Uint32(wait * 1000.0));
            continue;
        }
        deliverDueInput(director.getTotalTime());
        director.mainLoop();
        ++stepped;
        drawFrame();
        if (options_.frames && stepped >= *options_.frames)
            quit = true;
    }
    return 0;
}

int DesktopRunner::finish(int code)
{
    // What a last step outside a frame stored (a tap's handler) is saved too.
    saveEverything();
    if (!options_.logResources.empty()) {
        eng::FileUtils::getInstance().setLookupObserver(nullptr);
        if (!resourceLog_.writeTo(options_.logResources))
            code = code ? code : 1;
    }
    // What the run did ends with its last frame, not with the tear-down.
    if (!options_.eventLog.empty()) {
        eng::EventTrace::setSink(nullptr);
        if (!writeEventLog())
            code = code ? code : 1;
    }
    // Let the scene go while SDL still runs, so every picture is freed in order.
    eng::Director::getInstance().reset();
    eng::AnimationCache::destroyInstance();
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::AutoreleasePool::current().drain();
    stopSound();
    return code;
}
