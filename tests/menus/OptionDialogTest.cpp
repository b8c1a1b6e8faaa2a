/*
 * Drives the option card from the title screen with real taps and timed runs, then checks what
 * reached the settings store, the game state and the audio log. The fixture finds buttons and
 * toggles by walking the node tree on each call, so its lookups follow the card as it opens and
 * closes. Most of the lookups go through the dialog and need the card to be up. A restart at the
 * end shows that the choices come back from storage.
 */
#include "tests/menus/OpeningStage.hpp"

#include "engine/data/SettingsStore.hpp"
#include "engine/ui/MenuItemToggle.hpp"
#include "menus/OpeningTables.hpp"
#include "menus/OptionDialog.hpp"
#include "menus/OptionDialogPopup.hpp"

#include <algorithm>

namespace {

using openingtest::OpeningStage;

class OptionDialogTest : public OpeningStage {
protected:
    eng::Node* optionButton() const
    {
        for (const auto& c : title->getChildren())
            if (c->getLocalZOrder() == 40)
                return c->getChildren().front().get();
        return nullptr;
    }
    int dialogs() const
    {
        return int(std::count_if(title->getChildren().begin(), title->getChildren().end(),
                                 [](const auto& c) { return c->getTag() == OpeningLayer::kTagOption; }));
    }
    OptionDialog* dialog() const
    {
        return dynamic_cast<OptionDialog*>(title->getChildByTag(OpeningLayer::kTagOption));
    }
    // Needs an open dialog: dialog() gives null when no card is up, and this dereferences it.
    eng::Node* card() const { return dialog()->getChildByTag(popup::kTagCard); }
    // The card's toggles, music first, and its close button.
    std::vector<eng::MenuItemToggle*> toggles() const
    {
        std::vector<eng::MenuItemToggle*> t;
        for (const auto& c : card()->getChildren())
            for (const auto& g : c->getChildren())
                if (auto* toggle = dynamic_cast<eng::MenuItemToggle*>(g.get()))
                    t.push_back(toggle);
        // y grows upwards, so sorting by falling centre y puts the upper toggle, music, at index 0
        // whatever the child order.
        std::sort(t.begin(), t.end(), [](auto* a, auto* b) { return centreOf(a).y > centreOf(b).y; });
        return t;
    }
    eng::Node* closeButton() const
    {
        for (const auto& c : card()->getChildren())
            for (const auto& g : c->getChildren())
                if (dynamic_cast<MyMenuItem*>(g.get()))
                    return g.get();
        return nullptr;
    }
};

TEST_F(OptionDialogTest, OpensOnceStoresMusicAndSoundAndCloses)
{
    start();
    tap(optionButton());
    run(0.1f);
    // Pressed 0.1 s after the first press, so a button that still reacted would add a second card.
    tap(optionButton());
    run(0.25f);
    ASSERT_NE(dialog(), nullptr);
    run(0.6f);
    EXPECT_EQ(dialogs(), 1) << "a second press stacked a second card";
    const eng::Size w = eng::Director::getInstance().getWinSize();
    // By now the card has had time to finish its entrance and rest at half the window height.
    EXPECT_NEAR(card()->getPositionY(), w.height / 2, 0.01f);
    EXPECT_TRUE(showsFile(card()->getChildByTag(OptionDialog::kTagTitle), "Lable_OptionTitle0002.png"));

    auto t = toggles();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]->getSelectedIndex(), 0);
    EXPECT_EQ(t[1]->getSelectedIndex(), 0);

    audio->clear();
    tap(t[0]); // music off
    EXPECT_FALSE(gm()->BgmStatus);
    // The default is the opposite of the expected value, so a key that was never written fails the
    // check.
    EXPECT_FALSE(eng::SettingsStore::getInstance().getBoolForKey("bgmStatus", true));
    tap(t[0]); // music on: stored, but the title plays no music
    EXPECT_TRUE(eng::SettingsStore::getInstance().getBoolForKey("bgmStatus", false));
    tap(t[0]); // off again
    EXPECT_EQ(audio->playedFiles(), (std::vector<std::string>{"switch01.mp3", "switch01.mp3", "switch01.mp3"}));

    audio->clear();
    tap(t[1]); // sounds off: clicks with the old setting
    EXPECT_FALSE(eng::SettingsStore::getInstance().getBoolForKey("soundStatus", true));
    tap(t[1]); // sounds on: no click
    tap(t[1]); // off again
    EXPECT_EQ(audio->playedFiles(), (std::vector<std::string>{"switch01.mp3", "switch01.mp3"}));

    // The screen below takes no touch while the card is up.
    tap(item(opening::Tag_Training));
    run(0.6f);
    EXPECT_TRUE(routes.empty());

    tap(closeButton());
    run(0.1f);
    tap(closeButton());
    run(0.3f);
    ASSERT_NE(dialog(), nullptr);
    // 0.4 s after the first close press the card is still a child but already closing; 0.3 s later
    // it is gone.
    EXPECT_TRUE(dialog()->isClosing());
    run(0.3f);
    EXPECT_EQ(dialogs(), 0);
    run(0.5f);

    restartAndStart();
    EXPECT_FALSE(gm()->BgmStatus);
    EXPECT_FALSE(gm()->SoundStatus);
    tap(optionButton());
    run(1.0f);
    // Index 1 is the off state. Both toggles were left off by their third tap, so the new card
    // must show the stored values.
    EXPECT_EQ(toggles()[0]->getSelectedIndex(), 1);
    EXPECT_EQ(toggles()[1]->getSelectedIndex(), 1);
}

} // namespace
