// The result screen's hand-over (--result-play) as its parser reads it.
#include "ResultPlay.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(ResultPlay, ReadsStarsCountsTimeRankAndThePunchLog)
{
    std::string error;
    // The fields are stars, hits, misses, time, rank and punch log, split by colons. The log keeps
    // its given order: 2-5 stays ahead of 2-2.
    const auto p = ResultPlay::parse("3:20:5:60.5:2:1-1,2-5,2-2", error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->hyoka, 3);
    EXPECT_EQ(p->hits, 20);
    EXPECT_EQ(p->misses, 5);
    EXPECT_FLOAT_EQ(p->clrTime, 60.5f);
    EXPECT_EQ(p->newRecordRank, 2);
    EXPECT_EQ(p->punches, (std::vector<std::pair<int, int>>{{1, 1}, {2, 5}, {2, 2}}));

    // Four fields are enough; rank and log then fall back to 0 and empty.
    const auto plain = ResultPlay::parse("0:0:0:0", error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->newRecordRank, 0);
    EXPECT_TRUE(plain->punches.empty());
    // A closing colon with nothing behind it is an empty log, not an error.
    const auto emptyLog = ResultPlay::parse("3:20:0:60:0:", error);
    ASSERT_TRUE(emptyLog) << error;
    EXPECT_TRUE(emptyLog->punches.empty());
}

class ResultPlayBadValue : public ::testing::TestWithParam<const char*> {};

// A malformed hand-over is refused with one line naming the option.
TEST_P(ResultPlayBadValue, IsRefusedWithOneLine)
{
    std::string error;
    EXPECT_FALSE(ResultPlay::parse(GetParam(), error));
    EXPECT_NE(error.find("--result-play"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Values just past a limit stand beside broken forms: four stars, rank 4, a time left out, hits
// below zero, and punch pairs that lack a number or the dash.
INSTANTIATE_TEST_SUITE_P(Malformed, ResultPlayBadValue,
                         ::testing::Values("4:20:0:60", "3:20:0", "3:-1:0:60", "3:20:0:x", "3:20:0:60:4",
                                           "3:20:0:60:0:1-", "3:20:0:60:0:1-2,a-1", "3:20:0:60:0:1:2"));

} // namespace
