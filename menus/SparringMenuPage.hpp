#pragma once

#include "menus/CourseMenuPage.hpp"

// A page of the sparring menu: ten courses in two columns of five, each with
// its word-list button on its right.
class SparringMenuPage : public CourseMenuPage {
public:
    static SparringMenuPage* create(int page);

    std::string setBtnLabel_GetSpriteName(int course) const;
    std::string setBtnLabel_GetListBtnSpriteName(int course) const;

    static constexpr int kPerPage = 10;

protected:
    SparringMenuPage() = default;
    template <class T, class... A>
    friend T* CreateMenuNode(A... args);

    CourseMenuTables::MenuKind Kind() const override { return CourseMenuTables::MenuKind::Sparring; }
    int CourseCount() const override;
    MyMenuItem* NewCourseButton(int course) override;
    std::string ListPicture(int course) const override { return setBtnLabel_GetListBtnSpriteName(course); }
    eng::Vec2 CoursePos(int slot, float bw, float bh) const override;
    float LastMarkScale() const override { return 0.6f; }
};
