// The page a course menu comes back to, as a player meets it: turn the page
// with the arrow, leave by a button, come back to the menu in the same run and
// after a restart of the program (the same writable folder).
#include "tests/support/ProgramTreeRun.hpp"
#include "tests/support/TreeDump.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using testsupport::DumpNode;
using testsupport::DumpReader;

constexpr int kPageMenu = 900;
constexpr int kExitMenu = 317;

// The first course number of the page shown (its button menu lies on the window), or 0.
int shownPage(const DumpNode& tree)
{
    for (const DumpNode* m : tree.findAll([](const DumpNode& n) { return n.tag == kPageMenu; }))
        for (const DumpNode& item : m->children)
            if (item.centreX() > 0 && item.centreX() < 640)
                return m->children.front().tag;
    return 0;
}

// The only item of the engine menu tagged `menuTag` that lies on the window
// (each page has its own word-list menus).
const DumpNode* loneItem(const DumpNode& tree, int menuTag)
{
    for (const DumpNode* m : tree.findAll([&](const DumpNode& n) { return n.tag == menuTag && n.cls == "Menu"; }))
        if (!m->children.empty() && m->children.front().centreX() > 0 && m->children.front().centreX() < 640)
            return &m->children.front();
    return nullptr;
}

// The title's mode button (the first item of the title's menu `menuTag`).
const DumpNode* titleButton(const DumpNode& tree, int menuTag)
{
    const DumpNode* title = tree.byClass("OpeningLayer");
    if (!title)
        return nullptr;
    for (const DumpNode& c : title->children)
        if (c.tag == menuTag && !c.children.empty())
            return &c.children.front();
    return nullptr;
}

struct PageCase {
    const char* what;
    int mode;
    const char* leave;  // "list" (the first course's word-list button of the turned page) or "exit"
    int titleMenu;      // the title's button back to this menu
    bool sameRunTurned; // the menu comes back on the turned page in the same run
    bool restartTurned; // ... and after a restart
};
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.what; }

class CoursePageMemory : public ProgramTreeRun, public ::testing::WithParamInterface<PageCase> {
protected:
    static constexpr const char* kNoNews = " --set MenuEnable_Start=0";
};

TEST_P(CoursePageMemory, TheArrowsPageIsKeptByTheMenusRule)
{
    const PageCase& c = GetParam();
    const std::string start = std::string("--lang en") + kNoNews + " --start menu:" + std::to_string(c.mode);

    // Each probe starts from nothing stored, as the run it prepares does.
    clearWritable();
    const DumpNode menu = treeAt(start, 0.2, "menu.json");
    const int first = shownPage(menu);
    const DumpNode* next = loneItem(menu, 332);
    ASSERT_TRUE(next && first > 0);
    const std::string turn = start + tapAt(0.3, next);
    clearWritable();
    const DumpNode turnedTree = treeAt(turn, 1.4, "turned.json");
    const int turned = shownPage(turnedTree);
    ASSERT_GT(turned, first) << "the arrow turned the page";

    const DumpNode* leave = nullptr;
    if (std::string(c.leave) == "list") {
        leave = loneItem(turnedTree, 351); // slot 1's word-list button
        ASSERT_TRUE(leave);
        ASSERT_EQ(leave->tag, turned);
    } else {
        leave = loneItem(turnedTree, kExitMenu);
    }
    ASSERT_TRUE(leave);
    const std::string left = turn + tapAt(1.5, leave);
    clearWritable();
    const DumpNode away = treeAt(left, 3.0, "away.json");
    // Back to the menu: the word list's exit, or the title's button of the mode.
    const DumpNode* back = std::string(c.leave) == "list" ? loneItem(away, kExitMenu) : titleButton(away, c.titleMenu);
    ASSERT_TRUE(back) << c.leave;

    clearWritable();
    const DumpNode again = treeAt(left + tapAt(3.1, back) + " --event-log ev.txt", 5.0, "again.json");
    ASSERT_EQ(events("ev.txt", "route").size(), 2u) << read("ev.txt");
    EXPECT_EQ(shownPage(again), c.sameRunTurned ? turned : first) << "same run";

    const DumpNode restarted = treeAt(start, 0.2, "restarted.json");
    EXPECT_EQ(shownPage(restarted), c.restartTurned ? turned : first) << "after a restart";
}

INSTANTIATE_TEST_SUITE_P(
    Menus, CoursePageMemory,
    ::testing::Values(
        // Sparring opens on the stored page: every page turn is stored.
        PageCase{"SparringList", 4, "list", 306, true, true}, PageCase{"SparringExit", 4, "exit", 306, true, true},
        PageCase{"SparringSpellingList", 14, "list", 306, true, true},
        // The others open on the page last shown in this run, the first one after a start.
        PageCase{"StreetExit", 5, "exit", 307, true, false}, PageCase{"ChallengeExit", 1, "exit", 301, true, false},
        PageCase{"TrainingExit", 2, "exit", 305, true, false}),
    [](const ::testing::TestParamInfo<PageCase>& i) { return std::string(i.param.what); });

} // namespace
