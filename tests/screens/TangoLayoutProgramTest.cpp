// The word screens' layout in every display language: buttons, cards and
// index rows stand apart and inside the window.
#include "tests/screens/TangoProgram.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::DumpNode;

bool overlap(const DumpNode* a, const DumpNode* b)
{
    // The comparisons are strict, so boxes that only share an edge do not overlap: one from x 0 to
    // 100 and another starting at 100 are apart.
    return a->x < b->x + b->w && b->x < a->x + a->w && a->y < b->y + b->h && b->y < a->y + a->h;
}

::testing::AssertionResult apart(const std::vector<const DumpNode*>& nodes)
{
    // Starting j after i compares each pair once and no node with itself. The first overlapping
    // pair ends the search and is the one reported; lists of no or one node succeed.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (std::size_t j = i + 1; j < nodes.size(); ++j)
            if (overlap(nodes[i], nodes[j]))
                return ::testing::AssertionFailure() << nodes[i]->cls << " " << nodes[i]->picture << " at " << nodes[i]->x
                                                     << "," << nodes[i]->y << " overlaps " << nodes[j]->cls << " "
                                                     << nodes[j]->picture << " at " << nodes[j]->x << "," << nodes[j]->y;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult inside(const std::vector<const DumpNode*>& nodes, float width)
{
    // Only the horizontal span is checked. A node ending exactly at the width still passes.
    for (const DumpNode* n : nodes)
        if (n->x < 0.f || n->x + n->w > width)
            return ::testing::AssertionFailure() << n->picture << " spans x " << n->x << " to " << n->x + n->w;
    return ::testing::AssertionSuccess();
}

class TangoLayoutProgram : public tangotest::TangoProgram,
                           public ::testing::WithParamInterface<const char*> {
protected:
    // The item of the screen's menu with the tag (tags of other nodes may be the same number).
    static const DumpNode* item(const DumpNode& t, int menuTag)
    {
        // The root's first child is taken as the screen, and only its direct children are
        // searched, so an equal tag deeper in the tree cannot match. The menu's first child is
        // returned, or null if no filled menu has the tag.
        const DumpNode* screen = t.children.empty() ? nullptr : &t.children.front();
        for (const DumpNode& n : screen ? screen->children : t.children)
            if (n.tag == menuTag && n.cls == "Menu" && !n.children.empty())
                return &n.children.front();
        return nullptr;
    }
    static const DumpNode* child(const DumpNode& t, int tag)
    {
        // Unlike item(), this accepts a node of any class and returns the node itself. The root
        // must have a child.
        for (const DumpNode& n : t.children.front().children)
            if (n.tag == tag)
                return &n;
        return nullptr;
    }
};

TEST_P(TangoLayoutProgram, ListAndDictionaryStandApartInTheWindow)
{
    const std::string lang = GetParam();
    runOk("--lang " + lang + " --start list:5:1 --frames 40 --dump-tree-at 0.6:list.json --screenshot-at 0.6:list.png");
    runOk("--lang " + lang + " --start dictionary --frames 40 --dump-tree-at 0.6:dic.json --screenshot-at 0.6:dic.png");
    // This shows only that a picture was written; the layout itself is judged from the node trees.
    EXPECT_GT(std::filesystem::file_size(file("list.png")), 0u);
    EXPECT_GT(std::filesystem::file_size(file("dic.png")), 0u);

    const DumpNode list = tree("list.json");
    const std::vector<const DumpNode*> bar = {item(list, 317), item(list, 319), item(list, 320), item(list, 318)};
    // A missing button ends the test here, before apart() and inside() read through the pointers.
    for (const DumpNode* b : bar)
        ASSERT_NE(b, nullptr);
    EXPECT_TRUE(apart(bar));
    EXPECT_TRUE(inside(bar, 640.f));
    std::vector<const DumpNode*> cards;
    const DumpNode* firstPage = list.byClass("TangoListPage");
    ASSERT_NE(firstPage, nullptr);
    // Children are taken whatever their class, so the count of five below also fails if the page
    // holds anything besides its cards.
    for (const DumpNode& c : firstPage->children)
        cards.push_back(&c);
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_TRUE(apart(cards));
    EXPECT_TRUE(inside(cards, 640.f));
    for (const DumpNode* b : bar)
        EXPECT_GE(b->y, cards.front()->y + cards.front()->h) << b->picture; // the buttons stand above the cards

    const DumpNode dic = tree("dic.json");
    std::vector<const DumpNode*> top = {item(dic, 317), item(dic, 319), item(dic, 320), child(dic, 450)};
    for (const DumpNode* b : top)
        ASSERT_NE(b, nullptr);
    // Tag 800 belongs to the first word's card, which is the current one because the dictionary
    // has just been opened and no step was taken.
    const DumpNode* current = child(dic, 800);
    ASSERT_NE(current, nullptr);
    top.push_back(current);
    EXPECT_TRUE(apart(top));
    std::vector<const DumpNode*> index;
    // Tags 391 to 403 are tried in every language and absent ones are skipped, so the count below
    // tells ten kana rows from thirteen Latin ones.
    for (int n = 1; n <= 13; ++n)
        if (const DumpNode* b = item(dic, 390 + n))
            index.push_back(b);
    EXPECT_EQ(index.size(), lang == "ja" ? 10u : 13u);
    // These nodes join after the count, so they are tested against the index buttons without
    // changing the expected number.
    index.push_back(current);
    index.push_back(item(dic, 460));
    index.push_back(item(dic, 470));
    EXPECT_TRUE(apart(index));
    EXPECT_TRUE(inside(index, 640.f));
    // The current card stands inside the window frame.
    const DumpNode* frame = child(dic, 420);
    ASSERT_NE(frame, nullptr);
    EXPECT_GE(current->y, frame->y);
    EXPECT_LE(current->y + current->h, frame->y + frame->h);
}

INSTANTIATE_TEST_SUITE_P(Languages, TangoLayoutProgram, ::testing::Values("ja", "en", "fr", "es"));

} // namespace
