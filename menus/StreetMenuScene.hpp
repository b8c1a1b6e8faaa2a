#pragma once

#include "menus/CourseMenuScene.hpp"

namespace eng {
class Scene;
}

// Course menu of the street modes (5 by reading, 15 by spelling): six courses
// on two pages of five, over a tiled background. It opens on the page last
// shown in this run of the app.
class StreetMenuScene : public CourseMenuScene {
public:
    static eng::Scene* scene();
    static StreetMenuScene* create();

    void ShowBg() override;

protected:
    StreetMenuScene() = default;
    template <class T, class... A>
    friend T* CreateMenuNode(A... args);

    CourseMenuTables::MenuKind Kind() const override { return CourseMenuTables::MenuKind::Street; }
    void SetSceneNumber() override;
    const char* ExitTrackTag() const override { return "Runel StreetMenuScene_EXIT"; }
    int PageCount() const override;
    CourseMenuPage* NewPage(int index) override;
};
