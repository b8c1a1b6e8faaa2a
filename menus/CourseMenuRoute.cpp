/*
 * Turns the current play mode into a menu scene: the mode is sorted into a menu kind, and the
 * class for that kind is asked for its scene.
 */
#include "menus/CourseMenuRoute.hpp"

#include "core/GameManager.hpp"
#include "menus/ChallengeMenuScene.hpp"
#include "menus/CourseMenuTables.hpp"
#include "menus/SparringMenuScene.hpp"
#include "menus/StreetMenuScene.hpp"
#include "menus/TrainingMenuScene.hpp"

eng::Scene* CourseMenuOfPlayMode()
{
    using CourseMenuTables::MenuKind;
    // With no default label, a compiler can warn about a kind that has no case.
    switch (CourseMenuTables::menuOfMode(GameManager::sharedGameManager()->PlayMode)) {
    case MenuKind::Challenge: return ChallengeMenuScene::scene();
    case MenuKind::Training: return TrainingMenuScene::scene();
    case MenuKind::Sparring: return SparringMenuScene::scene();
    case MenuKind::Street: return StreetMenuScene::scene();
    case MenuKind::None: break;
    }
    return nullptr;
}
