#pragma once

namespace eng {
class Scene;
}

// The course menu of GameManager::PlayMode (the menu route's scene); null for
// a mode without a course menu.
eng::Scene* CourseMenuOfPlayMode();
