// The word list's pages, stepped frame by frame in-process.
#include "screens/TangoListScene.hpp"

#include "core/GameManager.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/MenuItemToggle.hpp"
#include "screens/TangoCardSprite.hpp"
#include "screens/TangoListPage.hpp"
#include "tests/screens/TangoStage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::wordRow;

// Each test drives a real TangoListScene through open(), then reads the cards page by page with
// counts().
class TangoListTest : public tangotest::TangoStage {
protected:
    // `n` words of challenge course 1, then one of course 2.
    TangoListScene* open(int n)
    {
        std::vector<eng::ValueMap> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back(wordRow(i + 1, 1, Mode_Challenge, i % 2 ? "아버지" : "가족", "カ", "ka", "w"));
        // This row belongs to course 2, so a count of exactly n shows that the list leaves other
        // courses out. With n = 0 it is the table's only row.
        rows.push_back(wordRow(n + 1, 2, Mode_Challenge, "나무", "ナム", "namu", "tree"));
        writeTable("runel_tango.plist", rows);
        gm()->PlayMode = Mode_Challenge;
        gm()->CrsNum = 1;
        eng::Scene* s = TangoListScene::scene();
        start(s);
        // The cast gives null for another type. EXPECT_NE reports that but does not stop, so the
        // caller still receives the null pointer.
        auto* list = dynamic_cast<TangoListScene*>(s->getChildren().front().get());
        EXPECT_NE(list, nullptr);
        return list;
    }
    static int cardCount(TangoListScene* l, int page)
    {
        TangoListPage* p = l->pageAt(page);
        int n = 0;
        // A missing page counts as 0, since p is tested before it is used. Slots without a card
        // add nothing, so a last page with two words counts 2.
        for (int i = 0; p && i < p->getPageTangoCnt(); ++i)
            n += p->cardAt(i) != nullptr;
        return n;
    }
    static std::vector<int> counts(TangoListScene* l)
    {
        std::vector<int> out;
        for (int p = 0; p < int(l->pageView()->getPageCount()); ++p)
            out.push_back(cardCount(l, p));
        return out;
    }
    static void turnTo(TangoListScene* l, int page)
    {
        l->pageView()->scrollToPage(page);
        run(0.4f);
    }
};

TEST_F(TangoListTest, PagesAreBuiltAroundThePageShownAndNeverEmptied)
{
    resize(640.f, 960.f); // four cards a page
    TangoListScene* l = open(30);
    EXPECT_EQ(l->getPageTangoCnt(), 4);
    EXPECT_EQ(l->getTangoCnt(), 30);
    // 30 words at four a page make eight pages, the last with two. Page 0 comes with the two pages
    // after it, and turning to page 1 adds page 3.
    EXPECT_EQ(counts(l), (std::vector<int>{4, 4, 4, 0, 0, 0, 0, 0}));
    turnTo(l, 1);
    EXPECT_EQ(l->getCurrentPage(), 1);
    EXPECT_EQ(counts(l), (std::vector<int>{4, 4, 4, 4, 0, 0, 0, 0}));

    // Meanings off, then a turn to an unbuilt page: its new cards show none, without a fade.
    auto* imi = dynamic_cast<eng::MenuItemToggle*>(l->getChildByTag(TangoListScene::kTagImiMenu)->getChildren().front().get());
    ASSERT_NE(imi, nullptr);
    imi->activate();
    EXPECT_FALSE(gm()->BtnStatus_TangoListImi);
    run(0.3f);
    EXPECT_EQ(l->pageAt(0)->cardAt(0)->getChildByTag(TangoCardSprite::kTagImi)->getOpacity(), 0);
    l->pageView()->scrollToPage(2);
    // 13 frames lie inside the turn, which turnTo() gives 24. Checked later, a fade that had run
    // out would look the same as cards made without one.
    frames(13);
    // This must stop the test on failure, because the next line dereferences page 4 and its first
    // card.
    ASSERT_EQ(cardCount(l, 4), 4);
    const eng::Node* fresh = l->pageAt(4)->cardAt(0)->getChildByTag(TangoCardSprite::kTagImi);
    EXPECT_EQ(fresh->getOpacity(), 0);
    EXPECT_EQ(fresh->getNumberOfRunningActions(), 0u);
    run(0.4f);
    EXPECT_EQ(counts(l), (std::vector<int>{4, 4, 4, 4, 4, 0, 0, 0}));
    turnTo(l, 1);
    turnTo(l, 0);
    EXPECT_EQ(counts(l), (std::vector<int>{4, 4, 4, 4, 4, 0, 0, 0}));
    turnTo(l, 7);
    // The jump from page 0 to 7 fills 7 and its neighbour 6 but leaves 5 empty, while the pages
    // built earlier keep their cards.
    EXPECT_EQ(counts(l), (std::vector<int>{4, 4, 4, 4, 4, 0, 4, 2}));
}

TEST_F(TangoListTest, AWindowWithoutRoomForACardStillListsOneAPage)
{
    resize(640.f, 300.f);
    TangoListScene* l = open(3);
    EXPECT_EQ(l->getPageTangoCnt(), 1);
    EXPECT_EQ(counts(l), (std::vector<int>{1, 1, 1}));
}

TEST_F(TangoListTest, ACourseWithoutWordsShowsNoPagesButItsOpponentAndExit)
{
    TangoListScene* l = open(0);
    EXPECT_EQ(l->pageView()->getPageCount(), 0u);
    EXPECT_NE(l->getChildByTag(TangoListScene::kTagRival), nullptr);
    l->onExitButtonPressed(nullptr);
    // The leaving flag is checked before any frame is stepped, the transition only after one.
    EXPECT_TRUE(l->isLeaving());
    frames(1);
    EXPECT_TRUE(eng::Director::getInstance().isInTransition());
}

} // namespace
