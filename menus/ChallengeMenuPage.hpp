#pragma once

#include "menus/CourseMenuPage.hpp"

// A page of the challenge menu: five courses in one column, the word-list
// button on the right of each and, in the reading challenge, the hard switch
// on the left of each course whose hard variant is unlocked. All three are
// items of the page menu tagged with the course number (course button first).
class ChallengeMenuPage : public CourseMenuPage {
public:
    static ChallengeMenuPage* create(int page);

    void createMenuBtn(int slot) override;
    void setBtnLabel_Star(int unused, int course, int stars) override;
    void RemoveBtnLabel_Star(int unused, int course) override;
    std::string setBtnLabel_MenuStr(int course, bool hard) const;
    std::string setBtnLabel_TangoMenu() const;
    std::string setBtnLabel_HardChgMenu() const { return "Btn_Hard_Challenge.png"; }

    void onButtonPressed_HardMode(eng::Ref* sender);
    void onModeChgButtonPressed(eng::Ref* sender);

    // Whether course k shows its hard face now.
    static bool HardShown(int course);

protected:
    ChallengeMenuPage() = default;
    template <class T, class... A>
    friend T* CreateMenuNode(A... args);

    CourseMenuTables::MenuKind Kind() const override { return CourseMenuTables::MenuKind::Challenge; }
    int CourseCount() const override;
    int StarsOf(int course) const override;
    int PlayCntZ() const override { return 40; }
};
