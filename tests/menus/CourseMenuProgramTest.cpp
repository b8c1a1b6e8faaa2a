// The course menus as a player uses them: the desktop program headless on
// --start menu:MODE, taps at the places the node tree gives, and what the
// event log and the settings show.
#include "tests/support/ProgramTreeRun.hpp"
#include "tests/support/TreeDump.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::DumpNode;
using testsupport::DumpReader;

// Star strings start with a letter: character 0 belongs to no course, and the
// value then stays text.
constexpr const char* kStore = " --set missionClear1_A=x123 --set missionHardClear1_A=x001"
                               " --set challengeHard_2=1 --set challengeHard_3=1 --set challengeHard_Show_3=1"
                               " --set Box_PlayCnt_1_2=12 --set Box_LastPlayCrs_1=3"
                               " --set sparringClear1_A=x3 --set trainingClear1_A=x02 --set streetClear1_A=x1";

// Runs the desktop program and looks things up in the node trees it dumps. The lookups return
// pointers into the tree passed in, so that tree must stay in a named variable while they are
// used. A lookup that finds nothing returns null; brightStars and child read their argument
// unchecked and need a real node.
class CourseMenuProgram : public ProgramTreeRun {
protected:
    // The page menu (tag 900) whose items lie on the window, i.e. the page shown.
    static const DumpNode* shownPageMenu(const DumpNode& tree, float winW)
    {
        // The page is recognised by position: one item centred strictly between 0 and winW is
        // enough. At width 640 a page shifted by a full window has its centres below 0 or above
        // 640 and is passed over.
        for (const DumpNode* m : tree.findAll([](const DumpNode& n) { return n.tag == 900; }))
            for (const DumpNode& item : m->children)
                if (item.centreX() > 0 && item.centreX() < winW)
                    return m;
        // No page lies on the window; course passes the null on and itemsTagged counts 0.
        return nullptr;
    }
    // Course button k of the page shown (the first item tagged k).
    static const DumpNode* course(const DumpNode& tree, int k, float winW = 640)
    {
        const DumpNode* m = shownPageMenu(tree, winW);
        if (!m)
            return nullptr;
        // Course button, word-list button and hard switch can share the tag k, so the result
        // depends on the course button coming first among the children.
        for (const DumpNode& item : m->children)
            if (item.tag == k)
                return &item;
        return nullptr;
    }
    // For an ordinary course in the challenge menu 2 means button and word list, and 3 means that
    // the hard switch is there too.
    static int itemsTagged(const DumpNode& tree, int k)
    {
        const DumpNode* m = shownPageMenu(tree, 640);
        int n = 0;
        if (m)
            for (const DumpNode& item : m->children)
                n += item.tag == k;
        return n;
    }
    static const DumpNode* item(const DumpNode& tree, int menuTag, int itemTag)
    {
        // The class is checked along with the tag, so a node of another class that carries the
        // same number is not taken for the menu. Only the first match is searched, and only its
        // direct children.
        const DumpNode* menu = tree.find([&](const DumpNode& n) { return n.tag == menuTag && n.cls == "Menu"; });
        if (!menu)
            return nullptr;
        for (const DumpNode& c : menu->children)
            if (c.tag == itemTag)
                return &c;
        return nullptr;
    }
    // -1 without stars, else the bright ones.
    static int brightStars(const DumpNode* button)
    {
        int shown = 0, bright = 0;
        // The tags 650, 750 and 850 mark the three stars, and full opacity marks a bright one.
        // Stars with opacities 255, 255 and 100 give 2, three dim ones give 0, and a button
        // without star nodes gives -1.
        for (const DumpNode& c : button->children)
            if (c.tag == 650 || c.tag == 750 || c.tag == 850) {
                ++shown;
                bright += c.opacity == 255;
            }
        return shown ? bright : -1;
    }
    // The pictures and texts of a tree, which name the course a screen is on.
    static std::set<std::string> shown(const DumpNode& tree)
    {
        std::set<std::string> names;
        // A node with both a picture and a text counts by its picture. The prefix keeps a text
        // from matching a picture of the same name. Being a set, the result ignores positions,
        // order and repeats, so two screens can be compared by content alone.
        for (const DumpNode* n : tree.findAll([](const DumpNode& n) { return !n.picture.empty() || !n.text.empty(); }))
            names.insert(n->picture.empty() ? "text " + n->text : n->picture);
        return names;
    }
    static const DumpNode* child(const DumpNode* n, int tag)
    {
        for (const DumpNode& c : n->children)
            if (c.tag == tag)
                return &c;
        return nullptr;
    }
    // Drops the leading time from each log line of the kind, so that expectations need not know
    // when something happened: "0.800 route menu" becomes "route menu". A line without a space
    // stays whole, because npos + 1 is 0.
    std::vector<std::string> detail(const std::string& log, const std::string& kind) const
    {
        std::vector<std::string> out;
        for (const std::string& l : events(log, kind))
            out.push_back(l.substr(l.find(' ') + 1));
        return out;
    }
};

TEST_F(CourseMenuProgram, EveryModeOpensItsMenuWithItsTitle)
{
    struct Case {
        int mode;
        const char* scene;
        const char* title;
    };
    // Modes share scenes and titles: mode 21 opens the same scene under the same title as mode 1,
    // while modes 4 and 14 share a scene but differ in title.
    const Case cases[] = {
        {1, "ChallengeMenuScene", "0001"}, {3, "ChallengeMenuScene", "0002"}, {6, "ChallengeMenuScene", "0009"},
        {7, "ChallengeMenuScene", "0010"}, {8, "ChallengeMenuScene", "0011"}, {18, "ChallengeMenuScene", "0012"},
        {21, "ChallengeMenuScene", "0001"}, {2, "TrainingMenuScene", "0003"},  {4, "SparringMenuScene", "0005"},
        {14, "SparringMenuScene", "0006"}, {5, "StreetMenuScene", "0007"},    {15, "StreetMenuScene", "0008"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const DumpNode tree = treeAt("--lang fr --start menu:" + std::to_string(c.mode) + " --event-log ev.txt", 0.2);
        // Comparing the whole list also proves that no second scene was opened on the way.
        EXPECT_EQ(detail("ev.txt", "scene"), std::vector<std::string>{std::string("scene ") + c.scene});
        EXPECT_TRUE(tree.byPicture(std::string("Title_Mode_fr") + c.title + ".png"));
        EXPECT_TRUE(course(tree, 1));
    }
}

// Nothing a player taps or reads covers another: titles, captions, the
// explanation picture, the exit, round-time and slide-show buttons, the
// arrows and the buttons of the page shown, at the design sizes of a tall
// phone, the usual phone, a tablet and the flattest 640-wide screen.
TEST_F(CourseMenuProgram, NothingOverlapsAtEveryDesignSize)
{
    struct Size {
        const char* frame;
        // The design width that the frame size leads to. It bounds the blocks sideways and tells
        // shownPageMenu how wide the window is.
        float w;
    };
    // 640 x 1136, 640 x 1385, 768 x 1024 and the flattest 640-wide design, 640 x 928.
    const Size sizes[] = {{"640x1136", 640}, {"1080x2400", 640}, {"768x1024", 768}, {"1000x1450", 640}};
    const char* langs[] = {"ja", "en", "es", "fr", "en"};
    // Counts on across both loops, so the languages shift against the sizes: mode 1 runs in ja,
    // en, es, fr and mode 2 in en, ja, en, es. Sixteen runs thus mix languages and sizes without
    // trying every combination.
    int run = 0;
    for (int mode : {1, 2, 4, 5}) {
        for (const Size& s : sizes) {
            const std::string lang = langs[run++ % 5];
            SCOPED_TRACE(std::to_string(mode) + " " + s.frame + " " + lang);
            // The hard switches of mode 1 are on too.
            const DumpNode tree = treeAt("--lang " + lang + " --frame-size " + s.frame + " --start menu:" +
                                             std::to_string(mode) + kStore,
                                         0.2);
            // Points into the tree of this round. A node must enter the list only once, since a
            // second entry would overlap the first and fail the test.
            std::vector<const DumpNode*> blocks;
            tree.forEach([&](const DumpNode& n) {
                // Titles and captions are picked by picture name, the explanation picture by tag
                // 370. The limit on z leaves out sprites that lie lower.
                if (n.cls == "Sprite" && n.z >= 30 && (n.picture.rfind("Title_", 0) == 0 || n.tag == 370))
                    blocks.push_back(&n);
                // The buttons of the screen itself: exit, arrows, round time, slide show.
                if (n.cls.find("MenuScene") != std::string::npos)
                    for (const DumpNode& m : n.children)
                        if (m.cls == "Menu")
                            for (const DumpNode& c : m.children)
                                blocks.push_back(&c);
                // Word-list buttons sit alone in menus of the page shown.
                if (n.cls.find("MenuPage") != std::string::npos && n.x >= 0 && n.x < s.w)
                    for (const DumpNode& m : n.children)
                        if (m.cls == "Menu")
                            for (const DumpNode& c : m.children)
                                blocks.push_back(&c);
            });
            // The course buttons are added from the page menu here, apart from the walk above,
            // which takes items only from nodes of class Menu.
            const DumpNode* page = shownPageMenu(tree, s.w);
            ASSERT_TRUE(page);
            for (const DumpNode& b : page->children)
                blocks.push_back(&b);
            // Without a minimum the pair check would pass on a nearly empty list, for instance
            // after a class or picture was renamed.
            EXPECT_GE(blocks.size(), 10u);
            for (std::size_t i = 0; i < blocks.size(); ++i) {
                const DumpNode& a = *blocks[i];
                EXPECT_TRUE(a.x >= -0.5f && a.x + a.w <= s.w + 0.5f) << a.cls << " " << a.tag << " off the window";
                // Starting at i + 1 checks each pair once and no block against itself.
                for (std::size_t j = i + 1; j < blocks.size(); ++j) {
                    const DumpNode& b = *blocks[j];
                    // Boxes overlap when they share more than half a unit on both axes. If a spans
                    // 0 to 100, a neighbour starting at 99.6 passes because 100.1 is not below
                    // 100, while one starting at 99 counts if the heights meet as well.
                    const bool overlap = a.x + 0.5f < b.x + b.w && b.x + 0.5f < a.x + a.w && a.y + 0.5f < b.y + b.h &&
                                         b.y + 0.5f < a.y + a.h;
                    EXPECT_FALSE(overlap) << a.cls << " " << a.tag << " " << a.picture << " [" << a.x << "," << a.y
                                          << " " << a.w << "x" << a.h << "] and " << b.cls << " " << b.tag << " "
                                          << b.picture << " [" << b.x << "," << b.y << " " << b.w << "x" << b.h << "]";
                }
            }
        }
    }
}

TEST_F(CourseMenuProgram, StarsCountsLastPlayedMarkClearFramesAndTheHardSwitchFromAPreparedStore)
{
    const DumpNode tree = treeAt("--lang en --start menu:1" + std::string(kStore), 0.2);
    // Indexed by course number, so entry 0 is unused. Character k of missionClear1_A holds the
    // stars of course k: x123 gives 1, 2 and 3.
    const int want[] = {0, 1, 2, 3, -1, -1};
    // Indexed by stars, not by course, and the picture numbers run the other way: one star has
    // frame 0003, three stars have frame 0001.
    const char* frames[] = {"", "Waku_Clear_MenuChallenge0003.png", "Waku_Clear_MenuChallenge0002.png",
                            "Waku_Clear_MenuChallenge0001.png"};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const DumpNode* b = course(tree, k);
        ASSERT_TRUE(b);
        // Course 3 shows its hard face with the hard stars: one.
        const int stars = k == 3 ? 1 : want[k];
        // Course 3 would have three stars by its ordinary string; the 1 at place 3 of
        // missionHardClear1_A=x001 replaces them while its hard face is on.
        EXPECT_EQ(brightStars(b), stars);
        const DumpNode* frame = child(b, 550);
        // A missing frame reads as an empty name, so the mismatch is reported instead of a null
        // being followed.
        EXPECT_EQ(frame ? frame->picture : std::string(), frames[stars]);
    }
    // The string x123 ends before course 4, which then has no star nodes at all, not three dim
    // ones.
    EXPECT_EQ(brightStars(course(tree, 4)), -1);
    // Course 3 has both challengeHard_3 and challengeHard_Show_3 stored. Course 2 has only the
    // first, so it is unlocked but keeps its ordinary face and its two stars.
    EXPECT_TRUE(course(tree, 3)->byPicture("Btn_MenuChallengeHard_en0002"));
    // Node 860 holds the play count, stored per mode and course: Box_PlayCnt_1_2=12 belongs to
    // course 2 of mode 1. Course 1 has no count stored and so no node.
    ASSERT_TRUE(child(course(tree, 2), 860));
    EXPECT_EQ(child(course(tree, 2), 860)->text, "12");
    EXPECT_FALSE(child(course(tree, 1), 860));
    // Node 870 is the last-played mark, placed by Box_LastPlayCrs_1=3 on course 3 alone.
    EXPECT_TRUE(child(course(tree, 3), 870));
    EXPECT_FALSE(child(course(tree, 2), 870));
    // Hard switches on the unlocked courses only: course, word list, switch.
    EXPECT_EQ(itemsTagged(tree, 1), 2);
    EXPECT_EQ(itemsTagged(tree, 2), 3);
    EXPECT_EQ(itemsTagged(tree, 3), 3);

    // The same store in the spelling challenge: its own stars, no switch.
    const DumpNode spell = treeAt("--lang en --start menu:3" + std::string(kStore), 0.2, "spell.json");
    EXPECT_EQ(itemsTagged(spell, 2), 2);
    // The challenge's x123 must not show through here: mode 3 has no stars in the store.
    EXPECT_EQ(brightStars(course(spell, 2)), -1);

    // Sparring, training and street stars by the round time's picture.
    const DumpNode sparring = treeAt("--lang en --start menu:4 --set RoundTimeStatus=0" + std::string(kStore), 0.2,
                                     "sparring.json");
    EXPECT_EQ(brightStars(course(sparring, 1)), 3);
    EXPECT_TRUE(course(sparring, 1)->byPicture("Mrk_Star0001.png"));
    const DumpNode training = treeAt("--lang en --start menu:2" + std::string(kStore), 0.2, "training.json");
    // A stored 0 removes the stars instead of dimming them: in x02 course 1 has none and course 2
    // has two.
    EXPECT_EQ(brightStars(course(training, 1)), -1);
    EXPECT_EQ(brightStars(course(training, 2)), 2);
    const DumpNode street = treeAt("--lang en --start menu:5" + std::string(kStore), 0.2, "street.json");
    EXPECT_EQ(brightStars(course(street, 1)), 1);
}

TEST_F(CourseMenuProgram, RoundTimeToggleRedrawsTheStarsAndIsStored)
{
    // The store holds two strings for sparring, x3 without a suffix and x02 with the suffix _90.
    // This first run only finds out where the toggle lies.
    const DumpNode tree = treeAt("--lang ja --start menu:4 --set sparringClear1_A_90=x02" + std::string(kStore), 0.2);
    const DumpNode* toggle = item(tree, 360, 350);
    ASSERT_TRUE(toggle);
    const DumpNode after = treeAt("--lang ja --start menu:4 --set sparringClear1_A_90=x02" + std::string(kStore) +
                                      " --event-log ev.txt" + tapAt(0.3, toggle),
                                  1.0, "after.json");
    // The redraw must replace old stars as well as add new ones: course 1 loses its three because
    // x02 has a 0 there, and course 2 gains two.
    EXPECT_EQ(brightStars(course(after, 1)), -1);
    EXPECT_EQ(brightStars(course(after, 2)), 2);
    EXPECT_TRUE(course(after, 2)->byPicture("Mrk_Star0002.png"));
    const std::vector<std::string> sets = detail("ev.txt", "set");
    // Searched for rather than compared as a whole, since the log also lists the values given with
    // --set.
    EXPECT_NE(std::find(sets.begin(), sets.end(), "set RoundTimeStatus=1"), sets.end());
    const std::vector<std::string> plays = detail("ev.txt", "play");
    ASSERT_FALSE(plays.empty());
    // The toggle is the last thing touched, so its sound has to be the last one played.
    EXPECT_NE(plays.back().find("button55.mp3"), std::string::npos);
}

// One button that leaves a menu: the word in what selects the node to tap, and route is the screen
// it must lead to.
struct LeaveCase {
    int mode;
    const char* what;
    const char* route;
};

class CourseMenuLeaving : public CourseMenuProgram, public ::testing::WithParamInterface<LeaveCase> {};

// Taps the button twice, 0.1 s apart, and expects a single change of screen. For buttons that lead
// to a course the screen reached is also compared with the same screen opened directly.
TEST_P(CourseMenuLeaving, ButtonChangesTheSceneOncePerDoubleTap)
{
    const LeaveCase& c = GetParam();
    const std::string start = "--lang en --start menu:" + std::to_string(c.mode) + kStore;
    const DumpNode tree = treeAt(start, 0.2);
    const std::string w = c.what;
    const DumpNode* target = nullptr;
    // The course the tapped button stands for. Exit and slide show have none and do not use it.
    int crs = 2;
    // The hard case taps course 3, the one course that the store shows with its hard face.
    if (w == "course")
        target = course(tree, 2);
    else if (w == "hard")
        target = course(tree, 3), crs = 3;
    else if (w == "exit")
        target = item(tree, 317, 17);
    else if (w == "slides")
        target = tree.find([](const DumpNode& n) { return n.cls == "MyMenuItem" && n.tag == 350; });
    else if (c.mode == 1) {
        // In mode 1 the word-list button sits in the page menu under the same tag as its course,
        // so the two are told apart by place: it lies more than one unit to the right of the
        // course button. The other modes keep it in a menu of its own.
        const DumpNode* m = shownPageMenu(tree, 640);
        for (const DumpNode& i : m->children)
            if (i.tag == 2 && i.x > course(tree, 2)->x + 1)
                target = &i;
    } else
        target = item(tree, 352, 2);
    ASSERT_TRUE(target);
    // At 60 frames a second 90 frames are 1.5 s, which leaves room for the dump at 1.4 s, well
    // after both taps.
    ASSERT_EQ(run("--headless " + start + " --event-log ev.txt" + tapAt(0.3, target) + tapAt(0.4, target) +
                  " --frames 90 --dump-tree-at 1.4:end.json"),
              0)
        << err();
    EXPECT_EQ(detail("ev.txt", "route"), std::vector<std::string>{std::string("route ") + c.route});
    // Two scenes, the menu and the one it leads to; a third would mean that the second tap had
    // opened another.
    EXPECT_EQ(events("ev.txt", "scene").size(), 2u) << read("ev.txt");
    auto end = DumpReader::fromFile(file("end.json"));
    ASSERT_TRUE(end);
    if (w != "exit" && w != "slides") {
        // The screen reached shows what the same screen opened directly on the course shows.
        const int mode = w == "hard" ? 21 : c.mode;
        // The start argument is route, mode and course, for example goal:21:3 for the hard case
        // and explain:4:2 for a sparring course.
        const DumpNode direct = treeAt("--lang en --start " + std::string(c.route) + ":" + std::to_string(mode) +
                                           ":" + std::to_string(crs) + kStore,
                                       0.8, "direct.json");
        EXPECT_EQ(shown(*end), shown(direct));
    }
    if (w == "hard") {
        const std::vector<std::string> sets = detail("ev.txt", "set");
        // Entering the hard course must not switch its hard face off. The store's own
        // challengeHard_Show_3=1 is in the log too, so only the value 0 is looked for.
        EXPECT_EQ(std::count(sets.begin(), sets.end(), "set challengeHard_Show_3=0"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryLeavingButton, CourseMenuLeaving,
    ::testing::Values(LeaveCase{1, "course", "goal"}, LeaveCase{1, "list", "list"}, LeaveCase{1, "exit", "title"},
                      LeaveCase{1, "hard", "goal"}, LeaveCase{4, "course", "explain"}, LeaveCase{4, "list", "list"},
                      LeaveCase{4, "exit", "title"}, LeaveCase{5, "course", "explain"}, LeaveCase{5, "list", "list"},
                      LeaveCase{5, "exit", "title"}, LeaveCase{2, "course", "explain"}, LeaveCase{2, "exit", "title"},
                      LeaveCase{2, "slides", "slides"}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) {
        // Test names must be unique, so a mode and a word may be paired only once in the table.
        return "mode" + std::to_string(info.param.mode) + "_" + info.param.what;
    });

// Tries both orders, exit before the back key and the back key before exit. Whichever comes first
// leaves, and the later input must not add a second route.
TEST_F(CourseMenuProgram, BackKeyAndExitTogetherLeaveOnceAndTheOtherMenusHaveNoBackKey)
{
    const std::string start = "--lang en --start menu:6";
    const DumpNode tree = treeAt(start, 0.2);
    const DumpNode* exit = item(tree, 317, 17);
    ASSERT_TRUE(exit);
    ASSERT_EQ(run("--headless " + start + " --event-log ev.txt" + tapAt(0.3, exit) + " --back-at 0.45 --back-at 0.5" +
                  " --frames 90"),
              0)
        << err();
    EXPECT_EQ(detail("ev.txt", "route"), std::vector<std::string>{"route title"});
    EXPECT_EQ(events("ev.txt", "scene").size(), 2u) << read("ev.txt");
    ASSERT_EQ(run("--headless " + start + " --event-log back.txt --back-at 0.3" + tapAt(0.35, exit) + " --frames 90"), 0);
    EXPECT_EQ(detail("back.txt", "route"), std::vector<std::string>{"route title"});
    ASSERT_FALSE(detail("back.txt", "track").empty());
    // The first tracked event must name the back key, which proves that the key, not the later
    // exit tap, left the menu.
    EXPECT_EQ(detail("back.txt", "track")[0], "track Runel ChallengeMenuScene_KEYBACK_EXIT");
    // Either kind of stop event will do, as long as sound was stopped on leaving.
    EXPECT_NE(detail("back.txt", "stopall").size() + detail("back.txt", "stop").size(), 0u);

    // The key is pressed alone here, so any route at all would come from it.
    for (int mode : {4, 5, 2}) {
        ASSERT_EQ(run("--headless --start menu:" + std::to_string(mode) + " --event-log none.txt --back-at 0.3 --frames 60"),
                  0);
        EXPECT_TRUE(detail("none.txt", "route").empty()) << mode;
    }
}

TEST_F(CourseMenuProgram, PageMemoryWithinARunAndAcrossARestart)
{
    // Sparring: the next arrow turns the page, the next touch on the page stores it, a restart opens there.
    // Street: the same stores the page, but a restart opens the first page.
    for (int mode : {4, 5}) {
        SCOPED_TRACE(mode);
        const std::string start = "--lang ja --start menu:" + std::to_string(mode);
        const DumpNode tree = treeAt(start, 0.2);
        const DumpNode* next = item(tree, 332, 336);
        const DumpNode* back = item(tree, 334, 338);
        // The touches at 320,200 are there to make the menu store its page: the first follows the
        // previous arrow on page 0, the second follows one turn. The last two taps on the next
        // arrow come 0.1 s apart and must not run past the last page.
        ASSERT_TRUE(next && back);
        // The previous arrow on the first page and the next on the last page do nothing.
        ASSERT_EQ(run("--headless " + start + " --event-log ev.txt" + tapAt(0.3, back) + tapAt(1.0, 320, 200) +
                      tapAt(1.5, next) + tapAt(2.2, 320, 200) + tapAt(2.5, next) + tapAt(2.6, next) +
                      " --dump-tree-at 3.6:turned.json --frames 220"),
                  0)
            << err();
        const std::vector<std::string> sets = detail("ev.txt", "set");
        // The log holds other settings too. Filtering by this key and cutting it off leaves bare
        // page numbers, so "set Box_PagePos_4=2" becomes "2".
        const std::string key = "set Box_PagePos_" + std::to_string(mode) + "=";
        std::vector<std::string> pages;
        for (const std::string& s : sets)
            if (s.rfind(key, 0) == 0)
                pages.push_back(s.substr(key.size()));
        // Pages count from 0: sparring ends on page 2 and street on page 1.
        const int last = mode == 4 ? 2 : 1;
        ASSERT_FALSE(pages.empty());
        // The first page stored is 0, so the previous arrow did not move away from it.
        EXPECT_EQ(pages.front(), "0");
        EXPECT_EQ(pages.back(), std::to_string(last)); // sparring stores the arrow's turn too
        auto turned = DumpReader::fromFile(file("turned.json"));
        ASSERT_TRUE(turned);
        const int firstOnLast = mode == 4 ? 21 : 6;
        EXPECT_TRUE(course(*turned, firstOnLast - (mode == 4 ? 0 : 0)) || mode == 4);
        EXPECT_TRUE(course(*turned, mode == 4 ? 21 : 6)) << "the last page is shown";

        // The writable folder is not cleared before this run, so it starts with the page the run
        // above stored.
        const DumpNode again = treeAt(start, 0.2, "again.json");
        if (mode == 4)
            EXPECT_TRUE(course(again, 21)) << "sparring opens on the stored page";
        else
            EXPECT_TRUE(course(again, 1)) << "street opens on its first page after a start";
    }
}

} // namespace

namespace {

// A course of each mode from its menu: the pre-match screen, the match played
// by the bot, the result screen, and back on the menu with the course's stars,
// play count and last-played mark updated. A first run finds when the result
// screen opens; the second, identical up to then, taps through it.
struct TourCase {
    int mode;
    int course;
    const char* before; // goal or explain
    const char* menu;
};

class CourseMenuTour : public CourseMenuProgram, public ::testing::WithParamInterface<TourCase> {};

// Plays the same match twice from an empty store. The fixed seed and bot delay make both runs
// alike, which is what lets a time measured in the first be used to place taps in the second.
TEST_P(CourseMenuTour, FromTheMenuThroughAMatchAndBack)
{
    const TourCase& c = GetParam();
    const std::string start = "--lang en --seed 3 --set RoundTimeStatus=3 --set MenuEnable_Start=0 --start menu:" +
                              std::to_string(c.mode) + " --bot right --bot-delay 0.2";
    const DumpNode tree = treeAt(start, 0.2);
    const DumpNode* button = course(tree, c.course);
    ASSERT_TRUE(button);
    // No stars and no count before the match, so whatever the button shows at the end comes from
    // this one match.
    EXPECT_EQ(brightStars(button), -1);
    EXPECT_FALSE(child(button, 860));
    // The first tap opens the course's pre-match screen, the second, two seconds later, goes on
    // from there to the match.
    const std::string play = start + tapAt(0.5, button) + tapAt(2.5, 320, 700);
    clearWritable();
    // 24000 frames are 400 s at 60 a second, the most a match may take to reach its result here.
    ASSERT_EQ(run("--headless " + play + " --event-log probe.txt --frames 24000"), 0) << err();
    double resultAt = -1;
    // Each line starts with its time, and stod reads that number and stops at the space after it.
    // The value stays -1 if no result screen opened, which the assertion below catches.
    for (const std::string& l : events("probe.txt", "route"))
        if (l.find("route result") != std::string::npos)
            resultAt = std::stod(l);
    ASSERT_GT(resultAt, 0) << read("probe.txt");
    // The result screen waits for a tap once its reveal is done, shows the review, then a tap leaves.
    const double t = resultAt;
    // Clearing again gives the second run the same start as the first. Otherwise the match already
    // played would be in the store and the count would not come out as 1.
    clearWritable();
    // The frame count follows the dump time: a result at 100 s puts the dump at 130 s and the end
    // at 7802 frames, just after it.
    ASSERT_EQ(run("--headless " + play + tapAt(t + 25, 320, 500) + tapAt(t + 28, 320, 500) +
                  " --event-log ev.txt --dump-tree-at " + std::to_string(t + 30) + ":back.json --frames " +
                  std::to_string(int((t + 30) * 60) + 2)),
              0)
        << err();
    std::vector<std::string> routes;
    // Cuts off the six characters of "route " and keeps the name of the screen.
    for (const std::string& r : detail("ev.txt", "route"))
        routes.push_back(r.substr(6));
    EXPECT_EQ(routes, (std::vector<std::string>{c.before, "battle", "result", "menu"}));
    EXPECT_EQ(detail("ev.txt", "scene").back(), std::string("scene ") + c.menu);
    auto back = DumpReader::fromFile(file("back.json"));
    ASSERT_TRUE(back);
    const DumpNode* after = course(*back, c.course);
    ASSERT_TRUE(after);
    // The number of stars depends on how the bot played, so only a minimum is asked for; the play
    // count below must be exact.
    EXPECT_GE(brightStars(after), 1);
    ASSERT_TRUE(child(after, 860));
    EXPECT_EQ(child(after, 860)->text, "1");
    EXPECT_TRUE(child(after, 870));
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, CourseMenuTour,
    ::testing::Values(TourCase{1, 2, "goal", "ChallengeMenuScene"}, TourCase{3, 1, "goal", "ChallengeMenuScene"},
                      TourCase{6, 3, "goal", "ChallengeMenuScene"}, TourCase{7, 1, "goal", "ChallengeMenuScene"},
                      TourCase{8, 1, "goal", "ChallengeMenuScene"}, TourCase{18, 2, "goal", "ChallengeMenuScene"},
                      TourCase{2, 3, "explain", "TrainingMenuScene"}, TourCase{4, 2, "explain", "SparringMenuScene"},
                      TourCase{14, 1, "explain", "SparringMenuScene"}, TourCase{5, 1, "explain", "StreetMenuScene"},
                      TourCase{15, 2, "explain", "StreetMenuScene"}),
    [](const ::testing::TestParamInfo<TourCase>& info) { return "mode" + std::to_string(info.param.mode); });

} // namespace
