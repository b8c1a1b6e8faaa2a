#pragma once

#include "menus/CourseMenuPage.hpp"

// A page of the street menu: five courses in one column, each with its
// word-list button on its right.
class StreetMenuPage : public CourseMenuPage {
public:
    static StreetMenuPage* create(int page);

    static constexpr int kPerPage = 5;

protected:
    StreetMenuPage() = default;
    template <class T, class... A>
    friend T* CreateMenuNode(A... args);

    CourseMenuTables::MenuKind Kind() const override { return CourseMenuTables::MenuKind::Street; }
    int CourseCount() const override;
    MyMenuItem* NewCourseButton(int course) override;
    std::string ListPicture(int) const override { return "Btn_ListMenu_Street.png"; }
    eng::Vec2 CoursePos(int slot, float bw, float bh) const override;
};
