#pragma once

#include "engine/input/EventListenerKeyboard.hpp"
#include "menus/CourseMenuScene.hpp"

namespace eng {
class Scene;
}

// Course menu of the challenge family (1, 3, 6, 7, 8, 18; a hard match, 21,
// comes back as 1): 15 courses on three pages of five. Courses lead to the
// goal screen; the back key returns to the title.
class ChallengeMenuScene : public CourseMenuScene {
public:
    static eng::Scene* scene();
    static ChallengeMenuScene* create();

    bool init() override;
    void ShowBg() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event);

    // A course button showing its hard face was pressed.
    void OpenHardCourse(int course);

    static constexpr int kPerPage = 5;

protected:
    ChallengeMenuScene() = default;
    template <class T, class... A>
    friend T* CreateMenuNode(A... args);

    CourseMenuTables::MenuKind Kind() const override { return CourseMenuTables::MenuKind::Challenge; }
    void SetSceneNumber() override;
    const char* ExitTrackTag() const override { return "Runel ChallengeMenu_EXIT"; }
    int PageCount() const override;
    CourseMenuPage* NewPage(int index) override;
    bool HasTimeButton() const override;
    Route CourseRoute() const override { return Route::Goal; }
    void RegisterTouchListener() override;
    void OnPageTurned() override { ChkCurrentPagePos(0.f); }
    void BeforeShow() override;
    void ReleasePreviousPictures() override;

private:
    eng::RefPtr<eng::EventListenerKeyboard> KeyListener;
};
