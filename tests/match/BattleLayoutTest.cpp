// The bottom row of the battles that count hits: the hit count and the quota
// stand clear of the clock board, for quotas of every width.
#include "tests/support/ProgramTreeRun.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::DumpNode;

class BattleLayout : public ProgramTreeRun {};

TEST_F(BattleLayout, HitCountAndQuotaStandClearOfTheClockBoard)
{
    for (const char* start : {"battle:4:1", "battle:4:21", "battle:5:1", "battle:14:10", "battle:15:6"}) {
        SCOPED_TRACE(start);
        const DumpNode tree = treeAt(std::string("--seed 3 --start ") + start, 6.0);
        const DumpNode* board = tree.byPicture("Mrk_timeBoard1.png");
        const DumpNode* hits = tree.byTag(59);
        const DumpNode* quota =
            tree.find([](const DumpNode& n) { return n.cls == "Label" && n.text.rfind("/", 0) == 0; });
        ASSERT_TRUE(board && hits && quota);
        EXPECT_LE(quota->x + quota->w, board->x) << quota->text;
        EXPECT_LE(hits->x + hits->w, quota->x);
        EXPECT_GE(hits->x, 0.f);
    }
}

} // namespace
