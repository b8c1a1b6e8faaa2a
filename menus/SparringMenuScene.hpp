#pragma once

#include "menus/CourseMenuScene.hpp"

namespace eng {
class Scene;
}

// Course menu of the sparring modes (4 by reading, 14 by spelling): 21 courses
// on three pages of ten (one page in Spanish). It opens on the stored page,
// which follows every page turn.
class SparringMenuScene : public CourseMenuScene {
public:
    static eng::Scene* scene();
    static SparringMenuScene* create();

    void ShowBg() override;

protected:
    SparringMenuScene() = default;
    template <class T, class... A>
    friend T* CreateMenuNode(A... args);

    CourseMenuTables::MenuKind Kind() const override { return CourseMenuTables::MenuKind::Sparring; }
    void SetSceneNumber() override;
    const char* ExitTrackTag() const override { return "Runel ChallengeMenu_EXIT"; }
    int PageCount() const override;
    CourseMenuPage* NewPage(int index) override;
    bool OpensOnLastShown() const override { return false; }
    // The menu reopens on the stored page, so every page turn is stored: the
    // arrows, the exit and the word-list buttons keep their touches from the
    // page hand-off.
    void OnPageTurned() override { ChkCurrentPagePos(0.f); }
    void LoadSheets() override;
};
