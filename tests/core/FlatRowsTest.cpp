#include "core/FlatRows.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/PlistReader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Every committed data file that is an array of dictionaries reads the same
// through the quick reader as through the general one.
TEST(FlatRows, ReadEveryCommittedTableAsTheGeneralReaderDoes)
{
    int tables = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(DORV_SOURCE_RESOURCES)) {
        if (e.path().extension() != ".plist")
            continue;
        const std::string path = e.path().string();
        const eng::ValueVector general = eng::FileUtils::getInstance().getValueVectorFromFile(path);
        if (general.empty())
            continue;
        const auto text = eng::FileUtils::getInstance().getStringFromFile(path);
        ASSERT_TRUE(text);
        const auto quick = ParseFlatRows(*text);
        if (!quick)
            continue; // another form: the general reader reads it
        EXPECT_TRUE(eng::Value(*quick) == eng::Value(general)) << path;
        ++tables;
    }
    // The letter tables, the courses and the word lists at least.
    EXPECT_GE(tables, 26);
}

std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<array>\n" +
           body + "\n</array>\n</plist>\n";
}

struct Form {
    const char* what;
    std::string xml;
};
void PrintTo(const Form& f, std::ostream* os) { *os << f.what; }

class FlatRowsForms : public ::testing::TestWithParam<Form> {};

// The plain form, and forms the quick reader leaves to the general one: both
// readers agree on each (the quick one giving up where it does not read it).
TEST_P(FlatRowsForms, AgreeWithTheGeneralReader)
{
    const Form& f = GetParam();
    std::string error;
    const auto general = eng::PlistReader::parse(f.xml, &error);
    const auto quick = ParseFlatRows(f.xml);
    if (quick) {
        ASSERT_TRUE(general) << error;
        EXPECT_TRUE(eng::Value(*quick) == *general);
    }
    const bool plain = std::string(f.what).rfind("plain", 0) == 0;
    EXPECT_EQ(quick.has_value(), plain);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlatRowsForms,
    ::testing::Values(
        Form{"plain", plist("<dict>\n\t<key>No</key>\n\t<integer>-12</integer>\n\t<key>Runel</key>\n"
                            "\t<string> 가 </string>\n</dict>\n<dict/>\n<dict><key>E</key><string></string></dict>")},
        Form{"plain_beyond_int", plist("<dict><key>N</key><integer>4000000000</integer></dict>")},
        Form{"plain_empty", plist("")},
        Form{"reference", plist("<dict><key>T</key><string>a &amp; b</string></dict>")},
        Form{"real", plist("<dict><key>T</key><real>1.5</real></dict>")},
        Form{"boolean", plist("<dict><key>T</key><true/></dict>")},
        Form{"nested", plist("<dict><key>T</key><array/></dict>")},
        Form{"comment", plist("<!-- x --><dict/>")},
        Form{"repeated_key", plist("<dict><key>T</key><integer>1</integer><key>T</key><integer>2</integer></dict>")},
        Form{"not_a_number", plist("<dict><key>T</key><integer>1x</integer></dict>")},
        Form{"cut_short", plist("<dict><key>T</key><integer>1</integer>").substr(0, 150)},
        Form{"map_root", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>"}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
