// Bad elements of the game's data files: each missing or mistyped key the game
// needs is logged once per load with file, element and key, and the element is
// kept (or left out) as a good one would be.
#include "core/GameManager.hpp"
#include "core/Mondai.hpp"
#include "core/Moji.hpp"
#include "core/Tango.hpp"
#include "core/TangoDataControl.hpp"
#include "engine/base/Log.hpp"
#include "engine/data/PlistWriter.hpp"
#include "tests/support/CoreFixture.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using testsupport::CoreTest;
using testsupport::hangiriRow;
using testsupport::letterRow;
using testsupport::wordRow;

class DataFileReportTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        old_ = eng::Log::setSink([this](eng::LogLevel l, std::string_view, std::string_view msg) {
            if (l == eng::LogLevel::Error)
                errors.emplace_back(msg);
        });
    }

    void TearDown() override
    {
        eng::Log::setSink(old_);
        CoreTest::TearDown();
    }

    // A table whose elements need not be dictionaries.
    void writeRaw(const std::string& name, const eng::ValueVector& rows)
    {
        std::ofstream(resDir() + "/" + name) << *eng::PlistWriter::toXml(eng::Value(rows));
        eng::FileUtils::getInstance().purgeCachedEntries();
    }

    static eng::ValueMap without(eng::ValueMap row, const char* key)
    {
        row.erase(key);
        return row;
    }

    static eng::ValueMap with(eng::ValueMap row, const char* key, eng::Value v)
    {
        row[key] = std::move(v);
        return row;
    }

    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(errors);
        return out;
    }

    std::vector<std::string> errors;

private:
    eng::Log::Sink old_;
};

using Lines = std::vector<std::string>;

TEST_F(DataFileReportTest, LetterTablesReportEachBadElementAndKeepIt)
{
    writeRaw("runel_moji.plist",
             {eng::Value(letterRow(1, "가", "カ", "ga", 1, 1, 0)), eng::Value(without(letterRow(2, "나", "ナ", "na", 2, 1, 0), "Runel")),
              eng::Value(with(letterRow(3, "다", "ダ", "da", 3, 1, 0), "Sno2", eng::Value("0"))),
              eng::Value(without(without(letterRow(4, "라", "ラ", "ra", 4, 1, 0), "No"), "Kana")), eng::Value("stray")});
    writeTable("runel_hangiri.plist", {without(hangiriRow(7, 6, "가", "ga", 1, 1), "MojiNum"),
                                       with(hangiriRow(8, 20, "갸", "gya", 1, 2), "Bno", eng::Value(2.0))});
    gm(); // loads both tables
    EXPECT_EQ(take(), (Lines{"runel_moji.plist: element 2 (No 2): key \"Runel\" missing",
                             "runel_moji.plist: element 3 (No 3): key \"Sno2\" is not an integer",
                             "runel_moji.plist: element 4: key \"No\" missing",
                             "runel_moji.plist: element 4: key \"Kana\" missing",
                             "runel_moji.plist: element 5: not a dictionary",
                             "runel_hangiri.plist: element 1 (No 7): key \"MojiNum\" missing",
                             "runel_hangiri.plist: element 2 (No 8): key \"Bno\" is not an integer"}));
    // Kept with the defaults (or the converted value), as before.
    ASSERT_NE(gm()->GetMojiObj_ByNum(2), nullptr);
    EXPECT_STREQ(gm()->GetMojiObj_ByNum(2)->getRunel(), "");
    EXPECT_EQ(gm()->GetMojiObj("다")->Sno2(), 0);
    EXPECT_EQ(gm()->GetMojiObj("라")->getMojiNum(), 0);
    EXPECT_EQ(gm()->HangiriMojiDic.size(), 2u);

    // Each lookup of the split-letter file is a load of its own; the matching element
    // is read in full, the elements before it only for their number.
    Moji* m = gm()->GetHangiriMojiObj_ByNum(20);
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->getRunel(), "갸");
    EXPECT_EQ(take(), (Lines{"runel_hangiri.plist: element 1 (No 7): key \"MojiNum\" missing"}));
}

TEST_F(DataFileReportTest, GoodTablesAndOptionalKeysLogNothing)
{
    writeTable("runel_moji.plist", {letterRow(1, "가", "カ", "ga", 1, 1, 0)});
    writeTable("runel_hangiri.plist", {hangiriRow(1, 6, "가", "ga", 1, 1)});
    // No "iL"; and an English store needs neither "Imi", "French" nor "Spanish".
    eng::ValueMap word = without(without(without(wordRow(1, 1, 1, "가", "カ", "ga", "x"), "Imi"), "French"), "Spanish");
    writeTable("runel_tango.plist", {word});
    gm();
    TangoDataControl* list = TangoDataControl::create();
    list->init(Mode_Challenge, 1);
    TangoDataControl* dic = TangoDataControl::create();
    dic->init(Mode_Dic, 1);
    EXPECT_EQ(list->GetTangoCount(), 1);
    EXPECT_EQ(dic->GetTangoCount(), 1);
    EXPECT_EQ(take(), Lines{});
}

TEST_F(DataFileReportTest, WordListsReportTheKeysTheirStoreNeeds)
{
    writeTable("runel_moji.plist", {letterRow(1, "가", "カ", "ga", 1, 1, 0)});
    writeTable("runel_tango.plist", {wordRow(1, 1, 1, "가", "カ", "ga", "a"),
                                     without(wordRow(2, 1, 1, "나", "ナ", "na", "b"), "Runel"),
                                     without(without(wordRow(3, 1, 1, "다", "ダ", "da", "c"), "Kana"), "English"),
                                     with(wordRow(4, 1, 1, "라", "ラ", "ra", "d"), "iL", eng::Value("7"))});
    gm();

    // A list store needs both readings and keeps every element.
    TangoDataControl* list = TangoDataControl::create();
    list->init(Mode_Challenge, 1);
    EXPECT_EQ(take(), (Lines{"runel_tango.plist: element 2 (No 2): key \"Runel\" missing",
                             "runel_tango.plist: element 3 (No 3): key \"English\" missing",
                             "runel_tango.plist: element 3 (No 3): key \"Kana\" missing",
                             "runel_tango.plist: element 4 (No 4): key \"iL\" is not an integer"}));
    EXPECT_EQ(list->GetTangoCount(), 4);
    EXPECT_EQ(list->GetRunel(2), "");
    EXPECT_EQ(list->GetImi(3), "");

    // The dictionary reads "runel_tango.plist" twice but reports once; in English it
    // needs no kana, and the word without a spelling is left out.
    TangoDataControl* dic = TangoDataControl::create();
    dic->init(Mode_Dic, 1);
    EXPECT_EQ(take(), (Lines{"runel_tango.plist: element 2 (No 2): key \"Runel\" missing",
                             "runel_tango.plist: element 3 (No 3): key \"English\" missing",
                             "runel_tango.plist: element 4 (No 4): key \"iL\" is not an integer"}));
    EXPECT_EQ(dic->GetTangoCount(), 3);
}

TEST_F(DataFileReportTest, LetterQuestionReportsOncePerQuestionHoweverOftenItDraws)
{
    writeTable("runel_moji.plist", {letterRow(1, "가", "カ", "ga", 1, 1, 0)});
    // Only the good element qualifies; the bad one is drawn many times.
    writeTable("runel_hangiri.plist",
               {hangiriRow(1, 6, "가", "ga", 1, 1), without(hangiriRow(2, 7, "나", "na", 2, 1), "Sno")});
    writeTable("menuTraining.plist",
               {eng::ValueMap{{"Sno", eng::Value(2)}, {"Bno", eng::Value(0)}},
                eng::ValueMap{{"No", eng::Value(1)}, {"Sno", eng::Value(1)}, {"Bno", eng::Value(0)}}});
    gm();
    take(); // the table load itself
    const std::string courseLine = "menuTraining.plist: element 1: key \"No\" missing";
    const std::string letterLine = "runel_hangiri.plist: element 2 (No 2): key \"Sno\" missing";
    int letterLines = 0;
    for (int round = 0; round < 5; ++round) {
        Mondai* m = Mondai::create();
        m->init(Mode_Training, 1);
        EXPECT_EQ(m->getMondaiMojiChar(1), "가");
        const Lines got = take();
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got[0], courseLine);
        EXPECT_EQ(got, got.size() == 2 ? (Lines{courseLine, letterLine}) : (Lines{courseLine}));
        letterLines += static_cast<int>(got.size()) - 1;
    }
    EXPECT_GE(letterLines, 1);
}

} // namespace
