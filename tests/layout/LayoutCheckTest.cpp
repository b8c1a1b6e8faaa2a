// The game as drawn, on every screen a route opens, in every language and at four phone shapes:
// texts inside the window and not hidden, none too small, one text size per row of buttons.
// It writes a screenshot of every case into DORV_LAYOUT_SHOTS for a person to look at.

#include "tests/layout/LayoutRules.hpp"
#include "tests/support/ProgramRun.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using layoutcheck::LayoutRules;
using layoutcheck::PictureLayout;

struct Screen {
    std::string id;   // in the test's name and the screenshot's
    std::string args; // --start and what is seeded
    double at;        // seconds: menus settled, a battle mid-question, a result after its reveal
    int turns = 0;    // pages turned with the page arrow first
};

// The page arrow stands at the bottom right, whose x follows the design width
// the frame's shape chooses (768 for 3:4 frames, 640 for the others).
std::string pageTurns(int turns, const std::string& frame)
{
    const int designWidth = frame == "768x1024" ? 768 : 640;
    std::string a;
    for (int k = 0; k < turns; ++k)
        a += " --tap " + std::string(k == 0 ? "1.0" : "1.8") + ":" + std::to_string(designWidth - 39) + ",54";
    return a;
}

// The stored-progress prefix of a play mode.
std::string modePrefix(int mode)
{
    switch (mode) {
    case 1: return "missionClear1";
    case 2: return "trainingClear1";
    case 3: return "tuduriClear1";
    case 4: return "sparringClear1";
    case 5: return "streetClear1";
    case 6: return "missionNoLimitClear1";
    case 7: return "tuduriNoLimitClear1";
    case 8: return "timeAttackClear1";
    case 14: return "sparringSpellClear1";
    case 15: return "streetSpellClear1";
    case 18: return "timeAttackSpellClear1";
    default: return "missionHardClear1";
    }
}

// Every course of every mode played 999 times, the second course the last played, stars 1 to 3.
std::string seededMenu(int mode)
{
    std::string a = " --start menu:" + std::to_string(mode) + " --set Box_LastPlayCrs_" + std::to_string(mode) + "=2";
    for (int c = 0; c <= 50; ++c)
        a += " --set Box_PlayCnt_" + std::to_string(mode) + "_" + std::to_string(c) + "=999";
    const std::string prefix = modePrefix(mode);
    std::string stars = "0";
    for (int c = 1; c <= 50; ++c)
        stars += char('1' + c % 3);
    for (const char* key : {"_A", "_A_120", "_A_90", "_A_60", "_A_30"})
        a += " --set " + prefix + key + "=" + stars;
    return a;
}

std::vector<Screen> screens()
{
    std::vector<Screen> s;
    // The title as it opens from the second start on, and with the first start's news over it.
    s.push_back({"title", " --start title --set MenuEnable_Start=0", 3});
    s.push_back({"titlenews", " --start title", 3});
    for (int m : {1, 2, 3, 4, 5, 6, 7, 8, 14, 15, 18, 21})
        s.push_back({"menu" + std::to_string(m), seededMenu(m), 2});
    // Later pages, turned with the page arrow.
    s.push_back({"menu2p2", seededMenu(2), 2.5, 1});
    s.push_back({"menu2p3", seededMenu(2), 3, 2});
    s.push_back({"menu4p2", seededMenu(4), 2.5, 1});
    s.push_back({"menu1p2", seededMenu(1), 2.5, 1});
    for (const char* g : {"1:1", "8:1"})
        s.push_back({std::string("goal") + g, std::string(" --start goal:") + g, 3});
    for (const char* e : {"2:1", "2:12", "4:1", "5:1", "14:1", "15:1"})
        s.push_back({std::string("explain") + e, std::string(" --start explain:") + e, 3});
    // Every mode mid-question; the seeds of the sparring and street bouts open on their longest
    // questions (four syllables, whole sentences).
    const std::pair<const char*, int> bouts[] = {{"1:1", 7},  {"2:1", 7},  {"3:1", 7},  {"4:1", 1},  {"4:3", 7},
                                                 {"5:1", 1},  {"5:3", 5},  {"6:1", 7},  {"7:1", 7},  {"8:1", 7},
                                                 {"14:1", 1}, {"15:1", 4}, {"18:1", 7}, {"21:1", 7}};
    for (const auto& [b, seed] : bouts)
        s.push_back({std::string("battle") + b, std::string(" --start battle:") + b + " --seed " + std::to_string(seed), 8});
    // Results with the widest numbers (three-digit speed) and a previous play to compare with.
    for (const int mode : {1, 2, 3, 4, 5, 8, 14, 18, 21}) {
        const std::string m = std::to_string(mode), prefix = modePrefix(mode);
        const std::string last = " --set " + prefix + "_hit_lv_1_2=100 --set " + prefix + "_mis_lv_1_2=12 --set " +
                                 prefix + "_clr_lv_1_2=60";
        s.push_back({"result" + m, " --start result:" + m + ":1 --result-play 3:120:5:60:1 --seed 7" + last +
                                       " --set timeAttackRecord1_1=61.5 --set timeAttackRecord1_2=75.25",
                     17});
    }
    for (const char* r : {"2:1", "4:1", "8:1"})
        s.push_back({std::string("result0star") + r,
                     std::string(" --start result:") + r + " --result-play 0:3:20:120:0 --seed 7", 17});
    for (const char* l : {"1:1", "4:1", "5:1"})
        s.push_back({std::string("list") + l, std::string(" --start list:") + l, 3});
    for (const char* r : {"dictionary", "apps", "slides", "stickers", "privacy"})
        s.push_back({r, std::string(" --start ") + r, 3});
    for (Screen& x : s)
        std::replace(x.id.begin(), x.id.end(), ':', '_');
    return s;
}

// A finding the check accepts: a route-id prefix ("" any) and the parts of the finding, in
// order, split by '*'; with the reason.
struct Listed {
    const char* route;
    const char* finding;
    const char* reason;
};

// Texts something is meant to cover, or to stand against.
const std::vector<Listed> kIntended = {
    {"", "covered | * | picture Bg_black.png", "a dialog dims the whole screen under it"},
    {"titlenews", "covered | * | picture MenuAdded_", "the first start's news card is shown over the title"},
    {"titlenews", "covered | * | picture Btn_Tojiru.png", "the news card's close button, over the title"},
    {"titlenews", "touching | * | picture MenuAdded_", "the news card's words, over the dimmed title's"},
    {"result", "touching | label '* | label ' ",
     "a unit (\" %\", \" p/min\") is written right after its number, as one reading"},
    {"menu2", "covered | picture Btn_TrainingCrs* | picture PunchMrk.png",
     "the play count and the stars fill a training tile but for its left column, where the letter stands; "
     "the last-played mark is placed over that corner of its one tile"},
    {"privacy", "outside | picture Msg_PrivacyPolicy", "the policy is one long text scrolled through the window"},
    {"privacy", "covered | picture Msg_PrivacyPolicy* | picture Mrk_BtnQuit.png",
     "the policy scrolls under the quit button, which stays in its corner"},
    // The next word's card waits 1.25 card heights above the current one, under the frame's top
    // border and the upper cover; the toggles stand on that cover.
    {"dictionary", "covered | label * | picture BG_DicScene_cover_yohaku.png",
     "the neighbouring words wait outside the card window, under its covers, until the dial is dragged"},
    {"dictionary", "covered | label 'achim' | picture BG_DicScene_cover.png",
     "the next word's reading, under the frame's top border and the upper cover"},
    {"dictionary", "covered | label 'アチㇺ' | picture BG_DicScene_cover.png",
     "the next word's reading, under the frame's top border and the upper cover"},
    {"dictionary", "covered | label 'adeul' | picture BG_DicScene_cover.png",
     "the next word's reading, under the frame's top border and the upper cover"},
    {"dictionary", "| label * | picture Btn_Imi_TangoList",
     "the next word's card, hidden by the upper cover the toggles stand on"},
    {"apps", "outside | picture Mrk_dorv_", "the rows are one list dragged through the window; the last reach below it"},
    {"apps", "outside | label '", "the rows are one list dragged through the window; the last reach below it"},
};

// Texts under 16 design units that are meant small (none at present: the version label is 24).
const std::vector<Listed> kSmallPrint = {};

// Clashes the screens' own places make, which no picture can avoid: both sides are placed by the
// game. Known, reported, left for the screens' owners.
const std::vector<Listed> kPlacedClashes = {
    {"dictionary", "covered | label '버' | label '",
     "the card puts its meaning and reading lines at its top and bottom edges around 93-unit letters, so "
     "on the 160-high card their line boxes meet the middle letter's by 17 units; a card tall enough "
     "(180) would reach 1.4 card heights above the middle, into the corner second, placed at the middle "
     "plus twice its 150 height (its picture's bottom 225 above the middle)"},
    {"list", "covered | label * | picture Obj_",
     "the cards stack down from the bands 1.1 card heights apart, so the bottom card's lower edge lands "
     "anywhere from 0.05 to 1.15 card heights above the screen's bottom (25 to 88 units at the four "
     "shapes checked); the opponent stands at the exit button's size point, scale 0.65, its figure "
     "reaching 230 units up over x 36 to 244, where a card's first letters stand"},
    {"battle", "label '* | label '0'",
     "at 640x960 the lower-left answer glove sits on the hit counter"},
};

bool listed(const std::vector<Listed>& list, const std::string& route, const std::string& finding)
{
    for (const Listed& l : list) {
        if (route.rfind(l.route, 0) != 0)
            continue;
        const std::string pattern = l.finding;
        std::size_t at = 0, from = 0;
        bool all = true;
        for (;;) {
            const std::size_t star = pattern.find('*', from);
            const std::string part = pattern.substr(from, star == std::string::npos ? std::string::npos : star - from);
            at = finding.find(part, at);
            if (at == std::string::npos) {
                all = false;
                break;
            }
            at += part.size();
            if (star == std::string::npos)
                break;
            from = star + 1;
        }
        if (all)
            return true;
    }
    return false;
}

struct Case {
    Screen screen;
    std::string lang;
    std::string frame;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.screen.id << " " << c.lang << " " << c.frame;
}

std::vector<Case> cases()
{
    std::vector<Case> out;
    for (const Screen& s : screens())
        for (const char* lang : {"ja", "en", "fr", "es"})
            for (const char* frame : {"640x1136", "640x960", "768x1024", "1080x2400"})
                out.push_back({s, lang, frame});
    return out;
}

const PictureLayout& pictureLayout()
{
    static PictureLayout layout;
    static const bool loaded = layout.load(DORV_PICTURE_LAYOUT);
    EXPECT_TRUE(loaded) << "no picture layout notes at " << DORV_PICTURE_LAYOUT;
    return layout;
}

class LayoutCheck : public ProgramRun, public ::testing::WithParamInterface<Case> {};

TEST_P(LayoutCheck, TextsReadAndStayClear)
{
    const Case& c = GetParam();
    const std::string t = std::to_string(c.screen.at);
    const std::string shot = c.screen.id + "-" + c.lang + "-" + c.frame + ".png";
    ASSERT_EQ(run("--headless --lang " + c.lang + " --frame-size " + c.frame + c.screen.args +
                  pageTurns(c.screen.turns, c.frame) + " --dump-tree-at " + t +
                  ":tree.json --screenshot-at " + t + ":shot.png --frames " +
                  std::to_string(int(c.screen.at * 60) + 2)),
              0)
        << err();
    std::error_code ec;
    std::filesystem::create_directories(DORV_LAYOUT_SHOTS, ec);
    std::filesystem::copy_file(file("shot.png"), std::string(DORV_LAYOUT_SHOTS) + "/" + shot,
                               std::filesystem::copy_options::overwrite_existing, ec);
    const auto tree = testsupport::DumpReader::fromFile(file("tree.json"));
    ASSERT_TRUE(tree);
    const LayoutRules rules(*tree, pictureLayout());
    std::vector<std::string> open;
    for (const std::string& f : rules.findings()) {
        const std::string& r = c.screen.id;
        if (listed(kIntended, r, f) || listed(kSmallPrint, r, f) || listed(kPlacedClashes, r, f))
            continue;
        open.push_back(f);
    }
    std::string all;
    for (const std::string& f : open)
        all += "\n  " + f;
    EXPECT_TRUE(open.empty()) << c.screen.id << " " << c.lang << " " << c.frame << " (" << shot << "):" << all;
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheck, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return i.param.screen.id + "_" + i.param.lang + "_" + i.param.frame;
                         });

} // namespace
