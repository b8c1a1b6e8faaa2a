#include "core/Routes.hpp"

#include "core/RouteStandIn.hpp"
#include "engine/base/EventTrace.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/TransitionCrossFade.hpp"
#include "engine/scene/Scene.hpp"

#include <array>
#include <memory>

namespace {

// Indexed by the Route value, so the order must follow the enum: "battle" is index 4, as is
// Route::Battle. fromName casts the index back.
constexpr std::array<const char*, Routes::kCount> kNames = {
    "title", "menu", "goal", "explain", "battle", "result",
    "list", "dictionary", "apps", "slides", "stickers", "privacy",
};

std::array<Routes::Factory, Routes::kCount>& table()
{
    static std::array<Routes::Factory, Routes::kCount> t;
    return t;
}

// No range check: a Route made from an integer must lie within 0 to kCount - 1.
std::size_t indexOf(Route r) { return static_cast<std::size_t>(r); }

} // namespace

void Routes::set(Route route, Factory factory) { table()[indexOf(route)] = std::move(factory); }

bool Routes::has(Route route) { return static_cast<bool>(table()[indexOf(route)]); }

void Routes::clear()
{
    for (auto& f : table())
        f = nullptr;
}

eng::Scene* Routes::make(Route route)
{
    const Factory& f = table()[indexOf(route)];
    if (f)
        if (eng::Scene* s = f())
            return s;
    return RouteStandIn::scene(route);
}

void Routes::go(Route route, float fade)
{
    eng::EventTrace::emit("route", name(route));
    // The factory runs before the replacement is requested, so the game state it reads must be set
    // before go is called.
    eng::Scene* next = make(route);
    eng::Director& director = eng::Director::getInstance();
    if (fade > 0.f)
        director.replaceScene(eng::TransitionCrossFade::create(fade, next));
    else
        director.replaceScene(next);
}

eng::Scene* Routes::readingAhead(eng::Scene* scene, std::vector<std::string> files)
{
    if (!scene || files.empty())
        return scene;
    auto next = std::make_shared<std::size_t>(0);
    // Taken before files is moved into the callback. Three files give 2 repeats after the first
    // run; an empty list, which would wrap around here, has already returned.
    const unsigned repeats = unsigned(files.size() - 1);
    scene->schedule(
        [files = std::move(files), next](float) {
            if (*next < files.size())
                eng::FileUtils::getInstance().getCachedValueVectorFromFile(files[(*next)++]);
        },
        "readingAhead", 0.f, repeats);
    return scene;
}

const char* Routes::name(Route route) { return kNames[indexOf(route)]; }

std::optional<Route> Routes::fromName(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i])
            return static_cast<Route>(i);
    return std::nullopt;
}
