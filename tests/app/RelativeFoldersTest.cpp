// Folders given relative to where the program starts: the writable folder
// keeps every play's record, and the resource folder's sprite sheets load.
#include "engine/data/PlistReader.hpp"
#include "engine/data/Value.hpp"
#include "tests/support/ProgramRun.hpp"

#include <filesystem>

namespace {

class RelativeFolders : public ProgramRun {};

TEST_F(RelativeFolders, ThreeMatchesKeepThreeRecordsAndEverySheetLoads)
{
    // The whole generated pack, reached through a relative name, searched first.
    std::filesystem::create_directory_symlink(DORV_GENERATED_RESOURCES, file("res"));
    for (int match = 1; match <= 3; ++match) {
        ASSERT_EQ(run("--writable rel/w --resources res --headless --start battle:1:2 --bot right --seed 5 "
                      "--date 2026-03-04T09:05:07 --set RoundTimeStatus=3 --frames 4800"),
                  0)
            << err();
        EXPECT_EQ(err().find("\"format\""), std::string::npos) << "match " << match << ": " << err();
    }
    std::string error;
    const auto log = eng::PlistReader::parse(read("rel/w/TrainingLog2026_02.plist"), &error);
    ASSERT_TRUE(log) << error;
    const eng::ValueMap& day = log->asValueMap().at("Log02_04").asValueMap();
    EXPECT_EQ(day.at("TrainingCnt").asString(), "3");
    EXPECT_EQ(day.count("TrainingDate_3"), 1u);
    const auto settings = eng::PlistReader::parse(read("rel/w/settings.plist"), &error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->asValueMap().at("Box_PlayCnt_1_2").asInt(), 3);
}

} // namespace
