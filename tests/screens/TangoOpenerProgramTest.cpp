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

TEST_F(TangoOpenerProgram, TheTitleOpensTheDictionaryAndItsExitLeadsBack)
{
    runOk("--lang en --start title --frames 80 --dump-tree-at 1.2:title.json");
    const DumpNode title = tree("title.json");
    const DumpNode* dic = shown(title, "Btn_Dic000");
    ASSERT_NE(dic, nullptr);
    // The dictionary's exit stands where the dictionary puts it.
    runOk("--lang en --start dictionary --frames 5 --dump-tree-at 0.05:dic.json");
    const DumpNode inDic = tree("dic.json");
    const DumpNode* exit = inDic.byPicture("Mrk_BtnExit.png");
    ASSERT_NE(exit, nullptr);

    // The dump at 2.4 falls between the opening tap and the exit, so it shows the dictionary. The
    // exit is tapped twice, 0.05 apart, and the exact route list below allows only one way back.
    runOk("--lang en --start title --frames 220 --event-log ev.txt --tap 1.3:" + dic->tapPoint() +
          " --dump-tree-at 2.4:in.json --tap 2.5:" + exit->tapPoint() + " --tap 2.55:" + exit->tapPoint());
    EXPECT_EQ(kinds("ev.txt", "route"), (std::vector<std::string>{"route dictionary", "route title"}));
    const DumpNode in = tree("in.json");
    EXPECT_NE(in.byClass("TangoDicScene"), nullptr);
    const std::vector<std::string> scenes = kinds("ev.txt", "scene");
    // Opener, dictionary and opener again make three; the assertion also guards the index below.
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[1], "scene TangoDicScene");
}

TEST_F(TangoOpenerProgram, ACourseMenuOpensItsListAndTheListsExitLeadsBack)
{
    runOk("--lang en --start menu:1 --frames 80 --dump-tree-at 1.2:menu.json");
    const DumpNode menu = tree("menu.json");
    const DumpNode* list = shown(menu, "Btn_ListMenu_Challenge");
    ASSERT_NE(list, nullptr);
    // The list is started directly here, just to learn where its exit stands.
    runOk("--lang en --start list:1:1 --frames 5 --dump-tree-at 0.05:list.json");
    const DumpNode inList = tree("list.json");
    const DumpNode* exit = inList.byPicture("Mrk_BtnExit.png");
    ASSERT_NE(exit, nullptr);

    runOk("--lang en --start menu:1 --frames 220 --event-log ev.txt --tap 1.3:" + list->tapPoint() +
          " --dump-tree-at 2.4:in.json --tap 2.5:" + exit->tapPoint() + " --tap 2.55:" + exit->tapPoint());
    EXPECT_EQ(kinds("ev.txt", "route"), (std::vector<std::string>{"route list", "route menu"}));
    const DumpNode in = tree("in.json");
    ASSERT_NE(in.byClass("TangoListScene"), nullptr);
    // The picture number follows the language, 0002 being English, so this checks that the list
    // received both the challenge mode and --lang en.
    EXPECT_NE(in.byPicture("Btn_StartChallenge0002.png"), nullptr);
    const std::vector<std::string> scenes = kinds("ev.txt", "scene");
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[1], "scene TangoListScene");
}

} // namespace
