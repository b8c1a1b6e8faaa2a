// The dictionary's dial, window and covers, stepped frame by frame in-process.
#include "screens/TangoDicScene.hpp"

#include "core/GameManager.hpp"
#include "engine/scene/Scene.hpp"
#include "screens/TangoCardSprite.hpp"
#include "tests/screens/TangoStage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Vec2;
using testsupport::wordRow;

class TangoDicTest : public tangotest::TangoStage {
protected:
    // A dictionary of `n` words "가", "나", ... read "aa", "ab", ...
    TangoDicScene* open(int n)
    {
        const char* letters[] = {"가", "나", "다", "라", "마", "바", "사"};
        std::vector<eng::ValueMap> rows;
        for (int i = 0; i < n; ++i) {
            const std::string roma = std::string("a") + char('a' + i);
            rows.push_back(wordRow(i + 1, 1, Mode_Challenge, letters[i], "ア", roma, roma));
        }
        writeWordLists("runel_tango.plist", rows);
        gm()->PlayMode = Mode_Dic;
        eng::Scene* s = TangoDicScene::scene();
        start(s);
        auto* dic = dynamic_cast<TangoDicScene*>(s->getChildren().front().get());
        EXPECT_NE(dic, nullptr);
        return dic;
    }
    static Vec2 dial(TangoDicScene* d) { return d->getChildByTag(TangoDicScene::kTagWheel)->getPosition(); }
    static float rotation(TangoDicScene* d) { return d->getChildByTag(TangoDicScene::kTagWheel)->getRotation(); }
    static int coverOpacity(TangoDicScene* d) { return d->getChildByTag(TangoDicScene::kTagUpperCover)->getOpacity(); }
    // Cards that exist, by page.
    static std::vector<int> pages(TangoDicScene* d)
    {
        std::vector<int> out;
        for (int p = 0; p < d->getTangoCnt(); ++p)
            if (d->cardOf(p))
                out.push_back(p);
        return out;
    }
};

TEST_F(TangoDicTest, ADialDragStepsOneWordPerThresholdAndWrapsAtBothEnds)
{
    TangoDicScene* d = open(7);
    ASSERT_EQ(d->getTangoCnt(), 7);
    EXPECT_EQ(pages(d), (std::vector<int>{0, 1, 5, 6}));
    const Vec2 c = dial(d);
    Vec2 p = c + Vec2(150.f, 0.f); // on the dial, right of its centre
    press(p);
    run(0.25f);
    EXPECT_TRUE(d->isWheelDragging());
    EXPECT_EQ(coverOpacity(d), 100); // the neighbours show through while the dial turns

    // Moves of 24 units: a step at every second move, anticlockwise is forward.
    audio->clear();
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        p = p + Vec2(0.f, 24.f);
        move(p);
        frames(1);
        seen.push_back(d->getCurrentPage());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(playedCount("tm2_counter000.mp3"), 2);
    EXPECT_FLOAT_EQ(rotation(d), 348.f);
    EXPECT_EQ(pages(d), (std::vector<int>{0, 1, 2, 3})); // only the window's cards live

    // One long move of 95 units is still one word.
    p = p + Vec2(0.f, 95.f);
    move(p);
    frames(1);
    EXPECT_EQ(d->getCurrentPage(), 3);
    // Clockwise: back past the first word to the last.
    for (int i = 0; i < 4; ++i) {
        p = p - Vec2(0.f, 40.f);
        move(p);
        frames(1);
    }
    EXPECT_EQ(d->getCurrentPage(), 6);
    EXPECT_FLOAT_EQ(rotation(d), 6.f); // 342 + 4 x 6, past 360
    TangoCardSprite* cur = d->cardOf(6);
    ASSERT_NE(cur, nullptr);
    EXPECT_FLOAT_EQ(cur->getPositionY(), 1136.f / 2.f + 0.9f * cur->getContentSize().height);
    // Forward from the last word wraps to the first.
    p = p + Vec2(0.f, 40.f);
    move(p);
    frames(1);
    EXPECT_EQ(d->getCurrentPage(), 0);

    // Released on the current card's letter: the letter speaks; the covers close again.
    audio->clear();
    TangoCardSprite* first = d->cardOf(0);
    const Vec2 letter = first->convertToWorldSpace(first->getChildByTag(TangoCardSprite::kTagMoji)->getPosition());
    release(letter);
    frames(1);
    EXPECT_FALSE(d->isWheelDragging());
    EXPECT_EQ(coverOpacity(d), 255);
    EXPECT_EQ(playedCount("yomi_1.mp3"), 1);
}

TEST_F(TangoDicTest, ShortDictionariesKeepTheirOwnCards)
{
    for (int n : {1, 2, 3, 5}) {
        SCOPED_TRACE(n);
        TangoDicScene* d = open(n);
        for (int i = 0; i < 2 * n + 1; ++i) {
            d->onNextPagePressed(nullptr);
            ASSERT_NE(d->cardOf(d->getCurrentPage()), nullptr) << "step " << i;
        }
        d->onBackPagePressed(nullptr);
        ASSERT_NE(d->cardOf(d->getCurrentPage()), nullptr);
        EXPECT_LE(pages(d).size(), 4u);
    }
}

TEST_F(TangoDicTest, TouchesOffTheDialKeepTheCoversAndTheDialStill)
{
    TangoDicScene* d = open(5);
    const Vec2 off(40.f, 400.f);
    press(off);
    run(0.25f);
    EXPECT_FALSE(d->isWheelDragging());
    EXPECT_EQ(coverOpacity(d), 255);
    move(off + Vec2(0.f, 200.f));
    frames(1);
    release(off + Vec2(0.f, 200.f));
    frames(1);
    EXPECT_EQ(d->getCurrentPage(), 0);
    EXPECT_FLOAT_EQ(rotation(d), 0.f);

    // A tap on the current card off its letters speaks the word (challenge course 1: tango_N).
    TangoCardSprite* cur = d->cardOf(0);
    audio->clear();
    tap(cur->convertToWorldSpace({cur->getContentSize().width - 30.f, cur->getContentSize().height / 2.f}));
    EXPECT_EQ(playedCount("tango_1.mp3"), 1);
}

} // namespace
