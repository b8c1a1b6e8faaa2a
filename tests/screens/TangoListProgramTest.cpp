// The word list as a player uses it: the desktop program started on it,
// taps at the positions its node tree gives.
#include "tests/screens/TangoProgram.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::DumpNode;
using testsupport::wordRow;

constexpr int kTagPageView = 151;
constexpr int kTagPage = 161;
constexpr int kTagCard = 400;
constexpr int kTagLetter = 101;
constexpr int kTagImi = 351;
constexpr int kTagYomi = 401;

class TangoListProgram : public tangotest::TangoProgram {
protected:
    // Eleven words of challenge course 1; the first is seven letters long,
    // so its letters are laid out smaller.
    void writeElevenWords()
    {
        const char* words[] = {"가나다라마바사", "가족", "아버지", "어머니", "아빠", "엄마",
                               "아기", "아이", "나라", "바다", "사자"};
        std::vector<eng::ValueMap> rows;
        for (int i = 0; i < 11; ++i)
            rows.push_back(wordRow(i + 1, 1, 1, words[i], "カ", "ka", "w" + std::to_string(i + 1)));
        rows.push_back(wordRow(12, 2, 1, "나무", "ナム", "namu", "tree")); // another course
        writeList("runel_tango.plist", rows);
    }

    // The cards of each page, in page order.
    static std::vector<std::vector<const DumpNode*>> pages(const DumpNode& t)
    {
        std::vector<std::vector<const DumpNode*>> out;
        const DumpNode* view = t.byTag(kTagPageView);
        if (!view)
            return out;
        for (const DumpNode* page : view->findAll([](const DumpNode& n) { return n.cls == "TangoListPage"; })) {
            EXPECT_EQ(page->tag, kTagPage);
            std::vector<const DumpNode*> cards;
            for (const DumpNode& c : page->children)
                if (c.cls == "TangoCardSprite")
                    cards.push_back(&c);
            out.push_back(cards);
        }
        return out;
    }
    // A child of a card by tag (a card's own tag may be the same number).
    static const DumpNode* part(const DumpNode* card, int tag)
    {
        for (const DumpNode& c : card->children)
            if (c.tag == tag)
                return &c;
        ADD_FAILURE() << "no child " << tag;
        static const DumpNode none;
        return &none;
    }
    static const DumpNode* toggleOf(const DumpNode& t, int menuTag)
    {
        const DumpNode* menu = t.byTag(menuTag);
        return menu ? menu->byClass("MenuItemToggle") : nullptr;
    }
    // The picture a toggle shows.
    static std::string shownFrame(const DumpNode* toggle)
    {
        std::string out;
        if (toggle)
            toggle->forEach([&out](const DumpNode& n) {
                if (out.empty() && n.visible && !n.picture.empty())
                    out = n.picture;
            });
        return out;
    }
};

TEST_F(TangoListProgram, ElevenWordsOnPagesOfFiveWithTogglesLettersWordsAndOneStart)
{
    writeElevenWords();
    runOk("--lang en --start list:1:1 --frames 20 --dump-tree-at 0.3:a.json");
    const DumpNode a = tree("a.json");
    const auto built = pages(a);
    ASSERT_EQ(built.size(), 3u);
    EXPECT_EQ(built[0].size(), 5u);
    EXPECT_EQ(built[1].size(), 5u);
    EXPECT_EQ(built[2].size(), 1u);
    // Cards stand one under another below the bands, top card first.
    EXPECT_GT(built[0][0]->y, built[0][1]->y);
    EXPECT_EQ(built[0][0]->tag, kTagCard);
    EXPECT_EQ(built[0][4]->tag, kTagCard + 4);
    const DumpNode* start = a.byPicture("Btn_StartChallenge0002.png");
    const DumpNode* imi = toggleOf(a, 319);
    const DumpNode* yomi = toggleOf(a, 320);
    ASSERT_TRUE(start && imi && yomi);
    EXPECT_EQ(shownFrame(imi), "Btn_Imi_TangoList_en0000");
    EXPECT_EQ(shownFrame(yomi), "Btn_Imi_TangoList_en0002");
    const DumpNode* first = part(built[0][0], kTagLetter);
    const DumpNode* word = built[0][1];
    ASSERT_TRUE(first && word);
    EXPECT_EQ(first->text, "가");

    // Meaning and reading off, a letter, a whole word, then start twice.
    runOk("--lang en --start list:1:1 --frames 200 --event-log ev.txt --tap 0.5:" + imi->tapPoint() +
          " --tap 0.7:" + yomi->tapPoint() + " --tap 1.2:" + first->tapPoint() + " --dump-tree-at 1.25:b.json" +
          " --dump-tree-at 1.6:c.json --tap 1.7:" + word->tapPoint() + " --dump-tree-at 1.78:d.json --tap 2.2:" +
          start->tapPoint() + " --tap 2.25:" + start->tapPoint());
    const std::vector<std::string> sets = kinds("ev.txt", "set");
    EXPECT_TRUE(contains(sets, "set btnStatusTangoListImi=false"));
    EXPECT_TRUE(contains(sets, "set btnStatusTangoListYomi=false"));
    EXPECT_EQ(count("ev.txt", "track Runel TangoListMenu_IMI_mode1_level1"), 1);
    EXPECT_EQ(count("ev.txt", "track Runel TangoListMenu_YOMI_mode1_level1"), 1);
    // The letter bounces up and settles back at its layout size.
    const DumpNode b = tree("b.json"), c = tree("c.json"), d = tree("d.json");
    const DumpNode* bouncing = part(pages(b)[0][0], kTagLetter);
    const DumpNode* settled = part(pages(c)[0][0], kTagLetter);
    ASSERT_TRUE(bouncing && settled);
    EXPECT_GT(bouncing->h, first->h * 1.2f);
    EXPECT_NEAR(settled->w, first->w, 0.01f);
    EXPECT_NEAR(settled->h, first->h, 0.01f);
    // Every built card has lost its meaning and reading.
    for (const auto& page : pages(c))
        for (const DumpNode* card : page) {
            EXPECT_EQ(part(card, kTagImi)->opacity, 0);
            EXPECT_EQ(part(card, kTagYomi)->opacity, 0);
        }
    // The tapped card squashes while it speaks.
    EXPECT_NE(pages(d)[0][1]->w, word->w);
    const std::vector<std::string> played = playedFiles("ev.txt");
    EXPECT_TRUE(contains(played, "yomi_1.mp3"));    // the letter 가
    EXPECT_TRUE(contains(played, "tango_2.mp3"));   // the word 가족
    EXPECT_EQ(count("ev.txt", "track Runel TangoListMenu_START_mode1_level1"), 1);
    EXPECT_EQ(kinds("ev.txt", "route"), std::vector<std::string>{"route goal"});
    EXPECT_EQ(kinds("ev.txt", "scene").size(), 2u);          // the list, then the goal screen

    // The toggles are stored: the next visit shows them off and the cards without meaning at once.
    runOk("--lang en --start list:1:1 --frames 3 --dump-tree-at 0.02:e.json");
    const DumpNode e = tree("e.json");
    EXPECT_EQ(shownFrame(toggleOf(e, 319)), "Btn_Imi_TangoList_en0001");
    EXPECT_EQ(shownFrame(toggleOf(e, 320)), "Btn_Imi_TangoList_en0003");
    const DumpNode* card = pages(e)[0][0];
    EXPECT_EQ(part(card, kTagImi)->opacity, 0);
    EXPECT_EQ(part(card, kTagYomi)->opacity, 0);
}

TEST_F(TangoListProgram, StartAndExitLeaveOnceByModeAndTheBackKeyDoesNothing)
{
    // Sparring: start leads to the explanation; an exit pressed during the leave does nothing.
    runOk("--lang fr --start list:14:1 --frames 5 --dump-tree-at 0.05:a.json");
    const DumpNode a = tree("a.json");
    const DumpNode* start = a.byPicture("Btn_StartSparring0003.png");
    const DumpNode* exit = a.byPicture("Mrk_BtnExit.png");
    ASSERT_TRUE(start && exit);
    runOk("--lang fr --start list:14:1 --frames 90 --event-log s.txt --tap 0.2:" + start->tapPoint() +
          " --tap 0.3:" + exit->tapPoint() + " --tap 0.35:" + start->tapPoint());
    EXPECT_EQ(kinds("s.txt", "route"), std::vector<std::string>{"route explain"});
    EXPECT_EQ(kinds("s.txt", "scene").size(), 2u);

    // No-limit spelling: exit twice and the back key lead once to the course menu.
    runOk("--lang ja --start list:7:2 --frames 90 --event-log x.txt --back-at 0.1 --tap 0.2:" + exit->tapPoint() +
          " --tap 0.25:" + exit->tapPoint());
    EXPECT_EQ(kinds("x.txt", "route"), std::vector<std::string>{"route menu"});
    EXPECT_EQ(count("x.txt", "track Runel TangoListMenu_EXIT"), 1);
    EXPECT_EQ(kinds("x.txt", "scene").size(), 2u);
}

} // namespace
