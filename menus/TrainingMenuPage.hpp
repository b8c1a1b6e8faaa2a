#pragma once

#include "menus/CourseMenuPage.hpp"

// A page of the training menu, numbered from 1: its courses placed on a grid
// of four columns and five rows by their column and row in the course list.
class TrainingMenuPage : public CourseMenuPage {
public:
    static TrainingMenuPage* create(int pageNumber);

    bool init(int pageNumber) override;
    void initShow() override;
    // Here the argument is the course number.
    void createMenuBtn(int course) override;
    int PageIndex() const override { return PageNum - 1; }

protected:
    TrainingMenuPage() = default;
    template <class T, class... A>
    friend T* CreateMenuNode(A... args);

    CourseMenuTables::MenuKind Kind() const override { return CourseMenuTables::MenuKind::Training; }
    std::vector<int> Courses() const override;
    int CourseCount() const override { return static_cast<int>(Courses().size()); }

private:
    int GridRowCnt = 0;
    int GridColCnt = 0;
};
