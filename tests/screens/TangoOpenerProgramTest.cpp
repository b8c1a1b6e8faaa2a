// The word screens reached from their openers and left back to them.
#include "tests/screens/TangoProgram.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::DumpNode;

// Each test runs the program twice only to dump the opener and the target screen, takes the
// buttons' tap points from those dumps, and then plays the whole trip in a third run. The taps
// therefore follow the layout instead of fixed coordinates.
class TangoOpenerProgram : public tangotest::TangoProgram {
protected:
    // The first shown picture whose name starts with `prefix`, on the screen.
    static const DumpNode* shown(const DumpNode& t, const std::string& prefix)
    {
        // rfind(prefix, 0) can match only at the start of the name. The x test drops pictures that
        // are partly off the 640 wide screen: one at x = 600 with w = 100 ends at 700 and is
        // passed over.
        return t.find([&prefix](const DumpNode& n) {
            return n.visible && n.picture.rfind(prefix, 0) == 0 && n.x >= 0 && n.x + n.w <= 640;
        });
    }
};

struct OpenerCase {
    const char* name;
    const char* opener;      // the --start of the screen with the button
    const char* button;      // the start of the button's picture name
    const char* screen;      // the --start of the word screen
    const char* route;       // the route the button takes
    const char* back;        // and the one the exit takes
    const char* screenClass; // the word screen's layer
    const char* alsoShown;   // a picture the word screen shows; "" for none
};

class TangoOpener : public TangoOpenerProgram, public ::testing::WithParamInterface<OpenerCase> {};

// The opener's button opens the word screen, whose exit (tapped twice) leads back once.
TEST_P(TangoOpener, OpensTheWordScreenAndItsExitLeadsBack)
{
    const OpenerCase& c = GetParam();
    const std::string opener = std::string("--lang en --start ") + c.opener;
    runOk(opener + " --frames 80 --dump-tree-at 1.2:opener.json");
    const DumpNode openerTree = tree("opener.json");
    const DumpNode* button = shown(openerTree, c.button);
    ASSERT_NE(button, nullptr);
    // The exit stands where the word screen puts it.
    runOk(std::string("--lang en --start ") + c.screen + " --frames 5 --dump-tree-at 0.05:screen.json");
    const DumpNode screen = tree("screen.json");
    const DumpNode* exit = screen.byPicture("Mrk_BtnExit.png");
    ASSERT_NE(exit, nullptr);

    runOk(opener + " --frames 220 --event-log ev.txt --tap 1.3:" + button->tapPoint() +
          " --dump-tree-at 2.4:in.json --tap 2.5:" + exit->tapPoint() + " --tap 2.55:" + exit->tapPoint());
    EXPECT_EQ(kinds("ev.txt", "route"),
              (std::vector<std::string>{std::string("route ") + c.route, std::string("route ") + c.back}));
    const DumpNode in = tree("in.json");
    ASSERT_NE(in.byClass(c.screenClass), nullptr);
    if (*c.alsoShown) {
        EXPECT_NE(in.byPicture(c.alsoShown), nullptr);
    }
    const std::vector<std::string> scenes = kinds("ev.txt", "scene");
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[1], std::string("scene ") + c.screenClass);
}

INSTANTIATE_TEST_SUITE_P(
    BothOpeners, TangoOpener,
    ::testing::Values(OpenerCase{"TitleToDictionary", "title", "Btn_Dic000", "dictionary", "dictionary", "title",
                                 "TangoDicScene", ""},
                      OpenerCase{"CourseMenuToList", "menu:1", "Btn_ListMenu_Challenge", "list:1:1", "list", "menu",
                                 "TangoListScene", "Btn_StartChallenge0002.png"}),
    [](const ::testing::TestParamInfo<OpenerCase>& info) { return std::string(info.param.name); });

} // namespace
