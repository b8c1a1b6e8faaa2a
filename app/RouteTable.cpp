/*
 * Ties each route to a function that makes its screen. Registering builds no scene: each function
 * runs when its route is made, so a screen reflects the game state of that moment, such as the
 * play mode behind the course menu. A route must be registered here before anything asks for it.
 */
#include "RouteTable.hpp"

#include "core/GameTypes.hpp"
#include "core/Routes.hpp"
#include "core/TangoDataControl.hpp"
#include "match/Mokuhyo.hpp"
#include "match/PlayKekka.hpp"
#include "match/Setumei.hpp"
#include "match/TaisenGame.hpp"
#include "menus/CourseMenuRoute.hpp"
#include "menus/OpeningLayer.hpp"
#include "screens/DorvApp.hpp"
#include "screens/IntroStickerScene.hpp"
#include "screens/PrivacyPolicyScene.hpp"
#include "screens/SetumeiSlideScene.hpp"
#include "screens/TangoDicScene.hpp"
#include "screens/TangoListScene.hpp"

void fillRouteTable()
{
    Routes::set(Route::Menu, [] { return CourseMenuOfPlayMode(); });
    Routes::set(Route::Goal, [] { return Mokuhyo::scene(); });
    Routes::set(Route::Explain, [] { return Setumei::scene(); });
    Routes::set(Route::Battle, &TaisenGame::scene);
    Routes::set(Route::Result, [] { return PlayKekka::scene(); });
    // The title leads to the dictionary: its word lists (every language's) are read while the title shows.
    Routes::set(Route::Title, [] {
        // The list is gathered anew each time the title is made, and the names are copied into
        // strings that are then moved into the read-ahead, which wraps the title scene.
        std::vector<std::string> lists;
        for (const char* f : TangoDataControl::DicListFiles(Lang_English))
            lists.push_back(f);
        return Routes::readingAhead(OpeningLayer::scene(), std::move(lists));
    });
    Routes::set(Route::Apps, [] { return DorvApp::scene(); });
    Routes::set(Route::Slides, [] { return SetumeiSlideScene::scene(); });
    Routes::set(Route::Stickers, [] { return IntroStickerScene::scene(); });
    Routes::set(Route::Privacy, [] { return PrivacyPolicyScene::scene(); });
    Routes::set(Route::List, [] { return TangoListScene::scene(); });
    Routes::set(Route::Dictionary, [] { return TangoDicScene::scene(); });
}
