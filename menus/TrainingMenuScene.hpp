#pragma once

#include "menus/CourseMenuScene.hpp"

namespace eng {
class Scene;
}

// Course menu of the letter training (mode 2): the courses of the training
// course list on a 4 x 5 grid per page, an explanation picture per page and
// a button to the slide show on reading the letters.
class TrainingMenuScene : public CourseMenuScene {
public:
    static eng::Scene* scene();
    static TrainingMenuScene* create();

    void ShowBg() override;
    void ShowTitle() override;
    void ShowSetumeiBtn();
    void ShowMenuSetumei();
    void onSetumeiButtonPressed(eng::Ref* sender);

    void LoadTrainingMenuList();
    int CountKanaMoji_OnPage(int page) const;
    // The number of the page's k-th course (k from 0, ascending); 0 when none.
    int KanaNum_OnPage(int page, int k) const;
    int PosX(int course) const;
    int PosY(int course) const;
    int GetPageCnt() const { return PageCnt; }

    static constexpr const char* kCourseFile = "menuTraining.plist";

protected:
    TrainingMenuScene() = default;
    template <class T, class... A>
    friend T* CreateMenuNode(A... args);

    CourseMenuTables::MenuKind Kind() const override { return CourseMenuTables::MenuKind::Training; }
    void SetSceneNumber() override;
    const char* ExitTrackTag() const override { return "Runel TrainingMenuScene_EXIT"; }
    int PageCount() const override { return PageCnt; }
    CourseMenuPage* NewPage(int index) override;
    void OnPageTurned() override { ShowMenuSetumei(); }
    void OnArrowScroll() override { ShowMenuSetumei(); }
    void BeforeShow() override { LoadTrainingMenuList(); }
    void ShowMoreButtons() override { ShowSetumeiBtn(); }
    void AfterPages() override { ShowMenuSetumei(); }

private:
    int PageCnt = 0;
    CourseMenuTables::TrainingCourseList TrainingMenuList;
};
