// The dictionary as a player uses it: the desktop program started on it,
// taps at the positions its node tree gives.
#include "tests/screens/TangoProgram.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using testsupport::DumpNode;

constexpr int kTagCard = 800;
constexpr int kTagImi = 351;
constexpr int kTagYomi = 401;
constexpr float kWindowY = 1136.f / 2.f + 0.9f * 160.f; // centre of the current card

class TangoDicProgram : public tangotest::TangoProgram {
protected:
    static std::vector<const DumpNode*> cards(const DumpNode& t)
    {
        return t.findAll([](const DumpNode& n) { return n.cls == "TangoCardSprite"; });
    }
    // The card standing in the window frame.
    static const DumpNode* current(const DumpNode& t)
    {
        for (const DumpNode* c : cards(t))
            if (std::abs(c->centreY() - kWindowY) < 1.f)
                return c;
        return nullptr;
    }
    static const DumpNode* card(const DumpNode& t, int page)
    {
        for (const DumpNode* c : cards(t))
            if (c->tag == kTagCard + page)
                return c;
        return nullptr;
    }
    static std::string reading(const DumpNode* card)
    {
        if (!card)
            return "";
        for (const DumpNode& c : card->children)
            if (c.tag == kTagYomi)
                return c.text;
        return "";
    }
    static std::string indexPicture(bool kana, int n)
    {
        char name[48];
        std::snprintf(name, sizeof name, kana ? "Mrk_BtnDicIndex_Kana00%02d.png" : "Mrk_BtnDicIndex_Roma00%02d.png", n);
        return name;
    }
    // Event lines from `from` seconds on.
    std::vector<std::string> after(const std::string& log, double from) const
    {
        std::vector<std::string> out;
        for (const std::string& l : lines(log))
            if (std::stod(l.substr(0, l.find(' '))) >= from)
                out.push_back(l.substr(l.find(' ') + 1));
        return out;
    }
};

TEST_F(TangoDicProgram, StepsWrapIndexRowsJumpTogglesAreItsOwnAndExitLeavesOnce)
{
    runOk("--lang en --start dictionary --frames 20 --dump-tree-at 0.3:a.json");
    const DumpNode a = tree("a.json");
    // Latin rows: thirteen buttons, no kana.
    for (int n = 1; n <= 13; ++n)
        EXPECT_NE(a.byPicture(indexPicture(false, n)), nullptr) << n;
    EXPECT_EQ(a.byPicture(indexPicture(true, 1)), nullptr);
    // The window: the first word in the frame, the next above it, the wrapped last two far outside.
    const std::vector<const DumpNode*> window = cards(a);
    ASSERT_EQ(window.size(), 4u);
    ASSERT_NE(current(a), nullptr);
    EXPECT_EQ(current(a)->tag, kTagCard);
    ASSERT_NE(card(a, 1), nullptr);
    int last = 0;
    for (const DumpNode* c : window)
        last = std::max(last, c->tag - kTagCard);
    ASSERT_GT(last, 100);
    EXPECT_GT(card(a, last)->y, 10000.f);
    EXPECT_GT(card(a, last - 1)->y, 10000.f);

    const DumpNode* next = a.byPicture("Mrk_BtnDicStep0001.png");
    const DumpNode* back = a.byPicture("Mrk_BtnDicStep0002.png");
    const DumpNode* rowQR = a.byPicture(indexPicture(false, 9));
    const DumpNode* imi = a.byTag(319);
    const DumpNode* play = a.byPicture("Mrk_wheel_mini.png");
    const DumpNode* exit = a.byPicture("Mrk_BtnExit.png");
    ASSERT_TRUE(next && back && rowQR && imi && play && exit);

    runOk("--lang en --start dictionary --frames 330 --event-log ev.txt --tap 0.3:" + back->tapPoint() +
          " --dump-tree-at 0.7:b.json --tap 0.8:" + next->tapPoint() + " --tap 1.2:" + next->tapPoint() +
          " --tap 1.6:" + next->tapPoint() + " --dump-tree-at 2.0:c.json --tap 2.1:" + rowQR->tapPoint() +
          " --dump-tree-at 2.6:d.json --tap 2.7:" + imi->byClass("MenuItemToggle")->tapPoint() +
          " --dump-tree-at 3.3:e.json --tap 3.5:" + play->tapPoint() + " --tap 4.2:" + exit->tapPoint() +
          " --tap 4.3:" + exit->tapPoint());
    // Back from the first word shows the last; three steps on show the third word.
    const DumpNode b = tree("b.json");
    ASSERT_NE(current(b), nullptr);
    EXPECT_EQ(current(b)->tag, kTagCard + last);
    const DumpNode c = tree("c.json");
    EXPECT_EQ(current(c)->tag, kTagCard + 2);
    EXPECT_EQ(cards(c).size(), 4u);
    // The q-r row: the first word whose reading starts with q or r, after one that does not.
    const DumpNode d = tree("d.json");
    const DumpNode* jumped = current(d);
    ASSERT_NE(jumped, nullptr);
    const std::string r = reading(jumped);
    ASSERT_FALSE(r.empty());
    EXPECT_TRUE(r[0] == 'q' || r[0] == 'r') << r;
    const std::string before = reading(card(d, jumped->tag - kTagCard - 1));
    ASSERT_FALSE(before.empty());
    EXPECT_LT(before[0], 'q') << before;
    // Meanings off on every card of the window, stored under the dictionary's own key.
    const DumpNode e = tree("e.json");
    for (const DumpNode* k : cards(e))
        EXPECT_EQ(k->byTag(kTagImi)->opacity, 0);
    EXPECT_EQ(count("ev.txt", "set TangoDic_Imi=false"), 1);
    EXPECT_EQ(count("ev.txt", "set TangoDic_Yomi=true"), 1);
    for (const std::string& s : kinds("ev.txt", "set"))
        EXPECT_EQ(s.find("btnStatusTangoList"), std::string::npos) << s;
    EXPECT_EQ(count("ev.txt", "track Runel DIC_IMI"), 1);
    // The play button speaks the current word.
    int voices = 0;
    for (const std::string& e : after("ev.txt", 3.5))
        voices += e.rfind("play ", 0) == 0 && e.find("button") == std::string::npos;
    EXPECT_GE(voices, 1);
    // Two exit taps: one way back to the title.
    EXPECT_EQ(kinds("ev.txt", "route"), std::vector<std::string>{"route title"});
    EXPECT_EQ(count("ev.txt", "track Runel TangoDicScene_EXIT"), 1);
    EXPECT_EQ(kinds("ev.txt", "scene").size(), 2u);
    EXPECT_EQ(count("ev.txt", "shell ResumeAd"), 1);
}

TEST_F(TangoDicProgram, KanaRowsInJapaneseAndAnEmptyRowKeepsTheWord)
{
    runOk("--lang ja --start dictionary --frames 20 --dump-tree-at 0.3:a.json");
    const DumpNode a = tree("a.json");
    for (int n = 1; n <= 10; ++n)
        EXPECT_NE(a.byPicture(indexPicture(true, n)), nullptr) << n;
    EXPECT_EQ(a.byPicture(indexPicture(false, 1)), nullptr);
    const DumpNode* ka = a.byPicture(indexPicture(true, 2));
    const DumpNode* wa = a.byPicture(indexPicture(true, 10)); // no word starts in the wa row
    const DumpNode* next = a.byPicture("Mrk_BtnDicStep0001.png");
    ASSERT_TRUE(ka && wa && next);

    runOk("--lang ja --start dictionary --frames 150 --tap 0.2:" + next->tapPoint() + " --tap 0.6:" + wa->tapPoint() +
          " --dump-tree-at 1.1:b.json --tap 1.2:" + ka->tapPoint() + " --dump-tree-at 1.7:c.json --back-at 1.8" +
          " --event-log ev.txt");
    const DumpNode b = tree("b.json");
    ASSERT_NE(current(b), nullptr);
    EXPECT_EQ(current(b)->tag, kTagCard + 1);
    EXPECT_EQ(cards(b).size(), 4u);
    const DumpNode c = tree("c.json");
    const std::string r = reading(current(c));
    EXPECT_EQ(r.rfind("カ", 0), 0u) << r; // the ka row's first word reads カ..., the store being sorted
    EXPECT_TRUE(kinds("ev.txt", "route").empty()); // the back key does nothing here
}

} // namespace
