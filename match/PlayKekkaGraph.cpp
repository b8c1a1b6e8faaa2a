// Result screen: the ten-play chart of punch speed (bars) and accuracy (dots
// joined by a line), the play just ended in the rightmost column.
#include "match/PlayKekka.hpp"

#include "core/GameManager.hpp"
#include "engine/action/EaseOut.hpp"
#include "engine/action/MoveBy.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/action/RemoveSelf.hpp"
#include "engine/action/ScaleTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/render/DrawNode.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "match/PlayKekkaRules.hpp"

void PlayKekka::ShowGraph(float)
{
    GameManager* gm = GameManager::sharedGameManager();
    // An existing frame is reused, so the chart keeps a single node under Tag_Chart, which
    // HideGraph() relies on.
    eng::Node* frame = getChildByTag(Tag_Chart);
    if (!frame) {
        frame = eng::Sprite::create(
            prematch::fourWay("Waku_KekkaLog", prematch::screenLangOf(gm->GetLangType())));
        // Starts half a window height below the bottom edge; the move at the end brings it up.
        frame->setPosition(WinSize.width / 2, -WinSize.height / 2);
        addChild(frame, 50, Tag_Chart);
    }
    const eng::Size fs = frame->getContentSize();

    std::array<float, 10> accuracy{};
    std::array<float, 10> speed{};
    // GameManager counts plays from 1 to 10, the arrays from 0 to 9, so play 1 goes to index 0 and
    // play 10 to index 9.
    for (int k = 1; k <= 10; ++k) {
        accuracy[static_cast<std::size_t>(k - 1)] = gm->Kekka_Accuracy(k);
        speed[static_cast<std::size_t>(k - 1)] = gm->Kekka_Speed(k);
    }
    // All positions, heights and label flags are worked out here from the frame size; the loop
    // below only turns them into nodes. The results are in the frame's own coordinates, which is
    // why the nodes become its children.
    const std::array<kekka::ChartColumn, 10> cols = kekka::chartColumns(accuracy, speed, fs);
    for (int i = 0; i < 10; ++i) {
        const kekka::ChartColumn& c = cols[static_cast<std::size_t>(i)];
        eng::Sprite* bar = eng::Sprite::create("GraphBar.png");
        // With the anchor at the foot, scaling in y makes the bar grow upwards from barY instead
        // of in both directions.
        bar->setAnchorPoint({0.5f, 0.f});
        bar->setPosition(c.x, c.barY);
        bar->setScaleY(0.f);
        bar->setColor(c.latest ? kekka::kBarLatestColour : kekka::kBarColour);
        frame->addChild(bar, 40, Tag_ChartBar0 + i);
        const float barH = bar->getContentSize().height;
        // The target scale is the wanted height over the picture's height: 120 on a picture 40
        // high gives 3. A picture without height would cause a division by zero, so its bar stays
        // flat.
        if (barH > 0.f)
            bar->runAction(eng::EaseOut::create(eng::ScaleTo::create(1.0f, 1.f, c.barHeight / barH), 2.f));

        eng::Sprite* dot = eng::Sprite::create("GraphDot.png");
        dot->setPosition(c.x, c.dotY);
        dot->setColor(c.latest ? kekka::kDotLatestColour : kekka::kDotColour);
        frame->addChild(dot, 40, Tag_ChartDot0 + i);

        // Each dot is joined to the one before it, found by its tag; column 0 has no predecessor,
        // so ten dots give nine lines.
        if (i >= 1)
            if (eng::Node* before = frame->getChildByTag(Tag_ChartDot0 + i - 1)) {
                eng::DrawNode* line = eng::DrawNode::create();
                line->drawSegment(before->getPosition(), dot->getPosition(), 1.5f, {0.6f, 0.2f, 0.2f, 1.0f});
                frame->addChild(line, 40);
            }
        if (c.showSpeed) {
            eng::Label* n = eng::Label::createWithBMFont("Box_Score_Moji48.fnt",
                                                         kekka::valueText(c.speed));
            n->setPosition(c.x, c.speedY);
            n->setScale(0.4f);
            if (c.topSpeed)
                n->setColor(eng::Color3B::yellow());
            frame->addChild(n, 40, Tag_ChartSpeed0 + i);
        }
        if (c.showAccuracy) {
            eng::Label* n = eng::Label::createWithBMFont("Box_Score_Moji48.fnt",
                                                         kekka::valueText(c.accuracy));
            n->setPosition(c.x, c.accuracyY);
            n->setScale(0.4f);
            if (c.highAccuracy)
                n->setColor(eng::Color3B::yellow());
            frame->addChild(n, 40, Tag_ChartAccuracy0 + i);
        }
    }
    // Bars, dots, lines and numbers are children of the frame and ride up with it, while the bars
    // are still growing for another half second. A frame 400 high stops with its y at 220.
    frame->runAction(eng::MoveTo::create(0.5f, {frame->getPositionX(), 0.55f * fs.height}));
    sound("one23.mp3");
}

// Several steps call this, whether or not a chart is up, so a missing frame is normal. The move is
// relative and takes the frame down by half a window height from wherever it is; removing the
// frame then takes its columns along.
void PlayKekka::HideGraph()
{
    eng::Node* frame = getChildByTag(Tag_Chart);
    if (!frame)
        return;
    frame->runAction(eng::Sequence::create(eng::MoveBy::create(0.2f, {0.f, -WinSize.height / 2}),
                                           eng::RemoveSelf::create()));
}
