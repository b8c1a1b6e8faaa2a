#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Scene;
}

// The scene changes that go up or across the game's folders. A screen never
// includes a screen above it: it sets the game state (PlayMode, CrsNum) in
// GameManager and asks for a route; app/ fills the table in at start-up.
enum class Route {
    Title,      // the title screen
    Menu,       // the course menu of GameManager::PlayMode
    Goal,       // goal screen before a challenge-family match
    Explain,    // explanation screen before training, sparring and street
    Battle,     // the match of PlayMode / CrsNum
    Result,     // the result screen after a match
    List,       // the word list of PlayMode / CrsNum
    Dictionary, // the word dictionary
    Apps,       // the maker's apps
    Slides,     // the slide show on reading the letters
    Stickers,   // the sticker promotion
    Privacy,    // the privacy policy
};

class Routes {
public:
    using Factory = std::function<eng::Scene*()>;
    static constexpr int kCount = 12;

    // Fills in a route; an empty factory empties it again.
    static void set(Route route, Factory factory);
    static bool has(Route route);
    // The route's scene (autoreleased); a stand-in naming the route while it
    // is not filled in or its factory gives nothing. Never null.
    static eng::Scene* make(Route route);
    // Replaces the running scene by the route's scene, through a cross-fade of
    // `fade` seconds (none at 0). The change is applied between frames.
    static void go(Route route, float fade = kFade);
    // Reads `files` (data files a screen the route leads to parses), one a
    // frame while `scene` runs, so opening that screen finds them parsed.
    // Returns `scene`.
    static eng::Scene* readingAhead(eng::Scene* scene, std::vector<std::string> files);
    // Empties every route (tests).
    static void clear();

    static const char* name(Route route); // "title", "menu", ... as --start takes them
    static std::optional<Route> fromName(std::string_view name);
    static Route at(int index) { return static_cast<Route>(index); }

    static constexpr float kFade = 0.5f;
    // Between the title and the privacy or sticker screens.
    static constexpr float kShortFade = 0.2f;
};
