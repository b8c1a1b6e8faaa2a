// The title screen as a player uses it: the desktop program headless, taps at
// the places the node tree gives, and what the event log and the settings show.
#include "tests/support/ProgramRun.hpp"
#include "tests/support/TreeDump.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using testsupport::DumpNode;
using testsupport::DumpReader;

// Menu tags of the mode buttons, the first four in the left column and the last three in the
// right. Other arrays are matched to this one by index, so a change of order must be made there
// too.
constexpr int kModeTags[] = {301, 302, 308, 318, 307, 306, 305};

// Runs the title screen headless, dumps its node tree at a chosen time and finds buttons by menu
// tag. Runs of one test share the writable folder, which is how the restart checks see settings
// stored earlier. Returned nodes point into the tree they came from, so the tree has to be kept.
class OpeningProgram : public ProgramRun {
protected:
    // The title's node tree at `t` seconds of a run with `args`.
    DumpNode treeAt(const std::string& args, double t, const std::string& name = "tree.json")
    {
        const std::string T = std::to_string(t);
        // Runs one frame past the dump: 1.5 s gives 90 + 1 = 91 frames.
        EXPECT_EQ(run("--headless " + args + " --dump-tree-at " + T + ":" + name + " --frames " +
                      std::to_string(int(t * 60) + 1)),
                  0)
            << err();
        auto tree = DumpReader::fromFile(file(name));
        EXPECT_TRUE(tree) << "no tree at " << T;
        // The ASSERT macros need a function returning void, so a failed read is reported with
        // EXPECT and an empty node is returned, in which the lookups find nothing.
        return tree ? *tree : DumpNode{};
    }
    static const DumpNode* title(const DumpNode& tree) { return tree.byClass("OpeningLayer"); }
    // The button inside the title's menu with the tag.
    static const DumpNode* button(const DumpNode& tree, int menuTag)
    {
        const DumpNode* t = title(tree);
        if (!t)
            return nullptr;
        // Each button is the first child of its own menu, and the menu is a direct child of the
        // title. A menu without children is skipped.
        for (const DumpNode& c : t->children)
            if (c.tag == menuTag && !c.children.empty())
                return &c.children.front();
        return nullptr;
    }
    // The picture a button shows (its image sprite).
    static std::string pictureOf(const DumpNode* b)
    {
        // Null is allowed and gives an empty name, so a missing button shows up as a failed
        // comparison.
        if (!b)
            return {};
        const DumpNode* s = b->find([](const DumpNode& n) { return !n.picture.empty(); });
        return s ? s->picture : std::string();
    }
    // The node must not be null; check the lookup before building the argument.
    static std::string tapAt(double t, const DumpNode* n) { return " --tap " + std::to_string(t) + ":" + n->tapPoint(); }
    static std::string tapAt(double t, float x, float y)
    {
        return " --tap " + std::to_string(t) + ":" + std::to_string(x) + "," + std::to_string(y);
    }
    // Keeps what follows the time in each log line; "0.800 route menu" gives "route menu".
    std::vector<std::string> detail(const std::string& log, const std::string& kind) const
    {
        std::vector<std::string> out;
        for (const std::string& l : events(log, kind))
            out.push_back(l.substr(l.find(' ') + 1));
        return out;
    }

    // Each mode button in its column: centre at W/2 -+ 0.55 w.
    static void expectModeButtonsInColumns(const DumpNode& tree, const std::string& frameSuffix)
    {
        // Picture numbers in the order of kModeTags. The -1 stands at tag 318, whose picture
        // belongs to another family, such as Btn_Dic0004.png, and is checked by the caller.
        const int frames[] = {0, 5, 7, -1, 4, 3, 2};
        for (std::size_t i = 0; i < std::size(kModeTags); ++i) {
            const int tag = kModeTags[i];
            SCOPED_TRACE(tag);
            const DumpNode* b = button(tree, tag);
            ASSERT_TRUE(b);
            const bool left = i < 4;
            // A button 200 wide is centred at 210 on the left or 430 on the right. The inner edges
            // are then 310 and 330, a gap of a tenth of the width.
            EXPECT_NEAR(b->centreX(), left ? 320 - 0.55f * b->w : 320 + 0.55f * b->w, 0.5f);
            if (frames[i] >= 0) {
                char f[16];
                // Four digits with leading zeros: 5 under the suffix _es gives Btn_Menu_es0005.
                std::snprintf(f, sizeof f, "%04d", frames[i]);
                EXPECT_EQ(pictureOf(b), "Btn_Menu" + frameSuffix + f);
            }
        }
    }
};

// Keeps the news card of the first start closed, so that taps reach the title's own buttons.
constexpr const char* kNoNews = " --set MenuEnable_Start=0";

// The button's menu tag, the input setting it is pressed under, and the mode number and route
// expected from it.
struct ModeButtonCase {
    int tag;
    const char* input; // stored input mode
    int mode;
    const char* route;
};

class OpeningModeButton : public OpeningProgram, public ::testing::WithParamInterface<ModeButtonCase> {};

TEST_P(OpeningModeButton, OpensItsScreenOncePerDoubleTapAndStoresTheMode)
{
    const ModeButtonCase& c = GetParam();
    // Used only to find where the button lies, which is why the input mode is left out here.
    const DumpNode tree = treeAt(std::string("--lang ja") + kNoNews, 0.3);
    const DumpNode* b = button(tree, c.tag);
    ASSERT_TRUE(b);
    ASSERT_EQ(run(std::string("--headless --lang ja") + kNoNews + " --set InputMode=" + c.input +
                  " --event-log ev.txt" + tapAt(0.3, b) + tapAt(0.4, b) + " --frames 90"),
              0)
        << err();
    EXPECT_EQ(detail("ev.txt", "route"), std::vector<std::string>{std::string("route ") + c.route});
    // The title and the one screen opened from it.
    EXPECT_EQ(events("ev.txt", "scene").size(), 2u) << read("ev.txt");
    // The menu opened may write its star string too; the mode is stored once.
    std::vector<std::string> modes;
    // The log also lists the --set arguments and whatever the opened screen writes, so only the
    // last-played mode is kept. Two entries would mean that the second tap had been handled too.
    for (const std::string& set : detail("ev.txt", "set"))
        if (set.rfind("set Box_LastPlayMode=", 0) == 0)
            modes.push_back(set);
    EXPECT_EQ(modes, std::vector<std::string>{"set Box_LastPlayMode=" + std::to_string(c.mode)});
    // The route was taken 0.2 s after the first press's squash.
    EXPECT_EQ(events("ev.txt", "route").front().substr(0, 5), "0.800");
}

// The same button leads to another mode under input 1: 301 opens mode 3 instead of 1, and 306
// opens 14 instead of 4. Tags 305 and 318 are listed with input 0 only.
INSTANTIATE_TEST_SUITE_P(
    EveryModeButton, OpeningModeButton,
    ::testing::Values(ModeButtonCase{301, "0", 1, "menu"}, ModeButtonCase{302, "0", 6, "menu"},
                      ModeButtonCase{308, "0", 8, "menu"}, ModeButtonCase{318, "0", 101, "dictionary"},
                      ModeButtonCase{307, "0", 5, "menu"}, ModeButtonCase{306, "0", 4, "menu"},
                      ModeButtonCase{305, "0", 2, "menu"}, ModeButtonCase{301, "1", 3, "menu"},
                      ModeButtonCase{302, "1", 7, "menu"}, ModeButtonCase{308, "1", 18, "menu"},
                      ModeButtonCase{307, "1", 15, "menu"}, ModeButtonCase{306, "1", 14, "menu"}),
    [](const ::testing::TestParamInfo<ModeButtonCase>& info) {
        return "button" + std::to_string(info.param.tag) + "_input" + info.param.input;
    });

// Once a top-row button has been pressed, neither a second press nor a mode button may add a
// route. The back key and button 107 must leave the title where it is.
TEST_F(OpeningProgram, TopRowLeavesOnceAndTheBackKeyDoesNothing)
{
    const DumpNode tree = treeAt(std::string("--lang ja") + kNoNews, 0.3);
    struct Case {
        int tag;
        const char* route;
        const char* at; // the route follows the handler at once
    };
    for (const Case& c : {Case{110, "route privacy", "0.600"}, Case{101, "route apps", "0.600"},
                          Case{111, "route stickers", "0.600"}}) {
        SCOPED_TRACE(c.route);
        // The third tap goes to mode button 305 while the first press is still under way, before
        // the route at 0.600.
        ASSERT_EQ(run(std::string("--headless --lang ja") + kNoNews + " --event-log ev.txt" + tapAt(0.3, button(tree, c.tag)) +
                      tapAt(0.35, button(tree, c.tag)) + tapAt(0.4, button(tree, 305)) + " --frames 90"),
                  0)
            << err();
        EXPECT_EQ(detail("ev.txt", "route"), std::vector<std::string>{c.route});
        // This is 0.2 s earlier than a mode button pressed at the same moment, which routes at
        // 0.800.
        EXPECT_EQ(events("ev.txt", "route").front().substr(0, 5), c.at);
    }

    // The back key is pressed once before and once after the tap on button 107, so the title is
    // shown to ignore it in both states.
    ASSERT_EQ(run(std::string("--headless --lang ja") + kNoNews + " --event-log ev.txt --back-at 0.5 --back-at 1.0" +
                  tapAt(0.6, button(tree, 107)) + " --frames 90"),
              0)
        << err();
    EXPECT_TRUE(events("ev.txt", "route").empty()) << read("ev.txt");
    EXPECT_EQ(events("ev.txt", "scene").size(), 1u);
    // Button 107 hands an address to the shell instead of opening a scene, and that has to be the
    // last shell event.
    EXPECT_EQ(detail("ev.txt", "shell").back(),
              "shell launchUrl https://apps.example.com/android/details?id=com.example.dorv.runel");
}

TEST_F(OpeningProgram, QuickLanguagePressesReskinEverythingAndPersist)
{
    const DumpNode before = treeAt(std::string("--lang ja") + kNoNews, 0.3);
    // The number in the flag picture follows the language: 0001 is Japanese, 0002 English and 0004
    // Spanish.
    const DumpNode* country = before.byPicture("Mrk_BtnCountry0001.png");
    ASSERT_TRUE(country);
    // Japanese to Spanish in three quick presses, with a screenshot after.
    const DumpNode after =
        treeAt(std::string("--lang ja") + kNoNews + tapAt(0.3, country) + tapAt(0.4, country) + tapAt(0.5, country) +
                   " --screenshot-at 1.5:es.png",
               1.5);
    // The buttons are checked for place as well as picture, since their columns depend on the
    // width of the new pictures.
    expectModeButtonsInColumns(after, "_es");
    EXPECT_EQ(pictureOf(button(after, 318)), "Btn_Dic0004.png");
    EXPECT_EQ(pictureOf(button(after, 107)), "RevBtn0002.png");
    EXPECT_EQ(pictureOf(button(after, 330)), "ReadModeBtn0004.png");
    EXPECT_TRUE(after.byPicture("Mrk_Logo1_en.png"));
    EXPECT_TRUE(after.byPicture("Mrk_BtnCountry0004.png"));
    EXPECT_TRUE(after.byPicture("Mrk_BtnRoma.png"));
    // On a title built in Japanese the button stays in the tree and is moved above the 1136 units
    // of the screen. A title built in Spanish has no such button, as the restart below shows.
    EXPECT_GT(button(after, 111)->y, 1136.f) << "the sticker button stays away";

    // After a restart the title is built in Spanish, without a sticker button.
    const DumpNode restarted = treeAt("", 0.3, "tree2.json");
    // This run is given no language, so Spanish can only come from what the presses stored.
    expectModeButtonsInColumns(restarted, "_es");
    EXPECT_TRUE(restarted.byPicture("Mrk_BtnCountry0004.png"));
    EXPECT_FALSE(button(restarted, 111));
}

TEST_F(OpeningProgram, TitleBuiltInEnglishReachesJapaneseAndAQuickInputPressComesHome)
{
    const DumpNode before = treeAt(std::string("--lang en") + kNoNews, 0.3);
    const DumpNode* country = before.byPicture("Mrk_BtnCountry0002.png");
    const DumpNode* input = button(before, 330);
    ASSERT_TRUE(country && input);
    // The reverse case: a title built in English starts without the sticker button.
    ASSERT_FALSE(button(before, 111));
    // Three presses from English, 0002, pass the last language and wrap round to Japanese, 0001.
    // The input button is pressed from 1.2 s on, after the language presses, and an odd number of
    // presses must end on the spelling face.
    const DumpNode after = treeAt(std::string("--lang en") + kNoNews + tapAt(0.3, country) + tapAt(0.4, country) +
                                      tapAt(0.5, country) + tapAt(1.2, input) + tapAt(1.3, input) + tapAt(1.4, input),
                                  2.2);
    // Pictures of the first three entries of kModeTags in spelling mode: 301 and 302 change from 0
    // and 5 to 1 and 6, while 308 stays at 7. Japanese names carry no language suffix.
    const int spellFrames[] = {1, 6, 7};
    for (int i = 0; i < 3; ++i) {
        char f[16];
        std::snprintf(f, sizeof f, "%04d", spellFrames[i]);
        EXPECT_EQ(pictureOf(button(after, kModeTags[i])), std::string("Btn_Menu") + f);
    }
    EXPECT_EQ(pictureOf(button(after, 330)), "SpellModeBtn0001.png");
    EXPECT_TRUE(after.byPicture("Mrk_BtnKana.png"));

    // Japanese, kana and spelling survive the restart, on an English device.
    const DumpNode restarted = treeAt("--lang en --screenshot-at 0.3:ja.png", 0.3, "tree2.json");
    // The run was started with --lang en, so the Japanese flag proves that the stored language
    // goes before the one given.
    EXPECT_TRUE(restarted.byPicture("Mrk_BtnCountry0001.png"));
    EXPECT_TRUE(restarted.byPicture("Mrk_BtnKana.png"));
    EXPECT_EQ(pictureOf(button(restarted, 301)), "Btn_Menu0001");
    EXPECT_TRUE(button(restarted, 111)) << "a title built in Japanese has the sticker button";
}

TEST_F(OpeningProgram, FirstStartNewsIsShownOnceCentredTurnsAndCloses)
{
    // No setting keeps the news closed here, so the card is up on this first start.
    const DumpNode up = treeAt("--lang fr", 1.3);
    const DumpNode* card = up.byPicture("MenuAdded_fr0007.png");
    ASSERT_TRUE(card);
    // 320 and 568 are the middle of the 640 x 1136 design.
    EXPECT_NEAR(card->centreX(), 320.f, 0.5f);
    EXPECT_NEAR(card->centreY(), 568.f, 0.5f);
    const DumpNode* close = up.byClass("NewsDialog")->byClass("MyMenuItem");
    ASSERT_TRUE(close);

    // Due again: the first run showed it.
    ASSERT_EQ(run("--headless --lang fr --set MenuEnable_Start=1 --event-log ev.txt" + tapAt(1.3, 320, 200) + tapAt(1.35, 320, 200) +
                  " --dump-tree-at 2.0:turned.json --screenshot-at 2.0:news.png" + tapAt(2.1, close) +
                  tapAt(2.15, close) + " --dump-tree-at 3.0:closed.json --frames 181"),
              0)
        << err();
    const auto turned = DumpReader::fromFile(file("turned.json"));
    ASSERT_TRUE(turned);
    // The card turned by exactly one page although it was tapped twice within 0.05 s.
    const DumpNode* page2 = turned->byPicture("MenuAdded_fr0002.png");
    ASSERT_TRUE(page2) << "the picture of page 2";
    EXPECT_NEAR(page2->centreY(), 568.f, 0.5f) << "a double tap left the card off-centre";
    const auto closed = DumpReader::fromFile(file("closed.json"));
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->byClass("NewsDialog"));
    // Four taps, two on the card and two on the close button, may give only two of these sounds.
    int sounds = 0;
    for (const std::string& p : detail("ev.txt", "play"))
        sounds += p.find("one31.mp3") != std::string::npos;
    EXPECT_EQ(sounds, 2);
    // The first entry is the --set argument and the second is the program's own. The exact list
    // proves that the flag is written once.
    EXPECT_EQ(detail("ev.txt", "set"),
              (std::vector<std::string>{"set MenuEnable_Start=1", "set MenuEnable_Start=false"}));

    // Looks at 1.5 s, later than the 1.3 s at which the first run already had the card up, so its
    // absence is not a matter of being early.
    const DumpNode later = treeAt("--lang fr", 1.5, "later.json");
    EXPECT_FALSE(later.byClass("NewsDialog")) << "never again after a restart";
}

TEST_F(OpeningProgram, OptionsOpenOnceAndStoreMusicAndSound)
{
    const DumpNode tree = treeAt(std::string("--lang es") + kNoNews, 0.3);
    const DumpNode* option = tree.byPicture("Btn_Option.png");
    ASSERT_TRUE(option);
    // Shared by the next two runs, so the dialog opens at the same moment in both and positions
    // read from one fit the other.
    const std::string opened = std::string("--lang es") + kNoNews + tapAt(0.3, option) + tapAt(0.35, option);
    const DumpNode up = treeAt(opened + " --screenshot-at 1.5:options.png", 1.5, "up.json");
    // The option button was tapped twice and must have opened one dialog, not two.
    EXPECT_EQ(up.findAll([](const DumpNode& n) { return n.cls == "OptionDialog"; }).size(), 1u);
    EXPECT_TRUE(up.byPicture("Lable_OptionTitle0004.png"));
    const auto toggles = up.findAll([](const DumpNode& n) { return n.cls == "MenuItemToggle"; });
    std::vector<const DumpNode*> onCard;
    // Other toggles may be in the tree. Those on the card are known by the sound-toggle picture
    // below them.
    for (const DumpNode* t : toggles)
        if (t->picture.empty() && t->find([](const DumpNode& n) { return n.picture == "Btn_SndToggle0001.png"; }))
            onCard.push_back(t);
    ASSERT_EQ(onCard.size(), 2u);
    // The two toggles look alike, so they are told apart by height: the one with the larger y is
    // music.
    const DumpNode* music = onCard[0]->y > onCard[1]->y ? onCard[0] : onCard[1];
    const DumpNode* sound = onCard[0]->y > onCard[1]->y ? onCard[1] : onCard[0];
    const DumpNode* close = up.byClass("OptionDialog")->byClass("MyMenuItem");
    ASSERT_TRUE(close);

    // Music, sound and close are tapped 0.1 s apart. Close is tapped twice, and the dump 0.75 s
    // after the last tap must no longer contain the dialog.
    ASSERT_EQ(run("--headless " + opened + " --event-log ev.txt" + tapAt(1.5, music) + tapAt(1.6, sound) +
                  tapAt(1.7, close) + tapAt(1.75, close) + " --dump-tree-at 2.5:closed.json --frames 151"),
              0)
        << err();
    const auto sets = detail("ev.txt", "set");
    // Looked up in the list because the --set argument is logged as well.
    EXPECT_NE(std::find(sets.begin(), sets.end(), "set bgmStatus=false"), sets.end()) << read("ev.txt");
    EXPECT_NE(std::find(sets.begin(), sets.end(), "set soundStatus=false"), sets.end()) << read("ev.txt");
    const auto closed = DumpReader::fromFile(file("closed.json"));
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->byClass("OptionDialog"));

    const DumpNode again = treeAt("--lang es" + tapAt(0.3, option), 1.5, "again.json");
    // Only visible pictures count, so an off face that is in the tree but hidden does not pass for
    // a setting that is off.
    EXPECT_EQ(again.findAll([](const DumpNode& n) { return n.visible && n.picture == "Btn_SndToggle0002.png"; }).size(),
              2u)
        << "both settings read back off";
}

} // namespace
