/*
 * Checks the property list reader and writer on in-memory documents, then the file functions of
 * FileUtils on real files in a temporary folder. XML cases wrap a body with xmlDoc, while binary
 * cases are assembled byte by byte with binaryDoc or expandingBinaryDoc, so a single field can be
 * made wrong. The PlistFiles fixture points the shared FileUtils instance at its own folder and
 * undoes that afterwards. Refusals are matched by a fragment of the reason, so rewording an error
 * message can break a test here.
 */
#include "engine/data/FileUtils.hpp"
#include "engine/data/PlistReader.hpp"
#include "engine/data/PlistWriter.hpp"

#include "DataTestSupport.hpp"

#include <gtest/gtest.h>

using eng::FileUtils;
using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

namespace {

// The body goes in as it is, neither escaped nor checked, so callers can pass broken markup on
// purpose. The text before the body is 60 bytes long, which the truncated case below relies on.
std::string xmlDoc(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

TEST(Plist, XmlRoundTripKeepsEveryType)
{
    ValueMap day{{"TrainingCnt", Value("3")}, {"TrainingTimeSec", Value("83.500000")}};
    // Covers the edges of each type: the lowest int, a double with no exact decimal form, text
    // with characters XML must escape plus two Hangul syllables, and empty containers, which must
    // not vanish or change type.
    ValueMap root{
        {"Log02_04", Value(day)},
        {"int", Value(42)},
        {"negative", Value(-17)},
        {"min", Value(INT_MIN)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"real", Value(0.1)},
        {"text", Value("<a & b> \"q\" 'x' \xea\xb0\x80\xeb\x82\x98")},
        {"empty", Value("")},
        {"list", Value(ValueVector{Value(1), Value("two"), Value(ValueMap{}), Value(ValueVector{})})},
    };
    auto xml = eng::PlistWriter::toXml(root);
    ASSERT_TRUE(xml);
    std::string error;
    auto back = eng::PlistReader::parse(*xml, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, Value(root));

    // Floats come back as doubles of the same value; nulls are left out.
    ValueMap mixed{{"f", Value(999.9f)}, {"gone", Value()}};
    back = eng::PlistReader::parse(*eng::PlistWriter::toXml(mixed));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->asValueMap().size(), 1u);
    // Widening a float to double and narrowing it again gives the same float, so an exact
    // comparison is right here as long as the writer prints enough digits.
    EXPECT_EQ(back->asValueMap().at("f").asFloat(), 999.9f);
}

TEST(Plist, ReadsBinaryDocuments)
{
    std::string error;
    // The macro must expand to a string literal, because it is joined to the file name at compile
    // time.
    auto root = eng::PlistReader::parse(datatest::readFile(DORV_TEST_FIXTURES "/data/words-binary.plist"), &error);
    ASSERT_TRUE(root) << error;
    const ValueVector& items = root->asValueVector();
    ASSERT_EQ(items.size(), 2u);
    const ValueMap& word = items[0].asValueMap();
    EXPECT_EQ(word.at("No").asInt(), 7);
    EXPECT_EQ(word.at("Runel").asString(), "\xea\xb0\x80");
    EXPECT_EQ(word.at("Kana").asString(), "\xe3\x82\xab");
    EXPECT_DOUBLE_EQ(word.at("Rate").asDouble(), 0.25);
    EXPECT_TRUE(word.at("On").asBool());
    EXPECT_EQ(items[1].asInt(), -3);
}

TEST(Plist, LargeIntegersBecomeDoubles)
{
    // 4294967296 is 2 to the power 32 and does not fit an int, so it must come back as a Double of
    // the same value instead of wrapping to 0. The small neighbour shows that ordinary integers
    // keep their type.
    auto root = eng::PlistReader::parse(xmlDoc("<array><integer>4294967296</integer><integer>-5</integer></array>"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->asValueVector()[0].getType(), Value::Type::Double);
    EXPECT_DOUBLE_EQ(root->asValueVector()[0].asDouble(), 4294967296.0);
    EXPECT_EQ(root->asValueVector()[1], Value(-5));
}

// FileUtils is a single instance that outlives the test, so roots, search paths and cached entries
// have to be set before and cleared after each one, or a later test would look in a folder that is
// gone.
class PlistFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        fu.setResourceRoots({dir.path()});
        fu.setSearchPaths({"Published-iOS"});
        fu.setSearchResolutionsOrder({"resources-iphonehd"});
        fu.purgeCachedEntries();
    }
    // Runs before the members are destroyed, so FileUtils has let go of the folder by the time dir
    // deletes it.
    void TearDown() override
    {
        fu.setResourceRoots({});
        fu.setSearchPaths({});
        fu.setSearchResolutionsOrder({});
        fu.purgeCachedEntries();
    }
    FileUtils& fu = FileUtils::getInstance();
    datatest::TempFolder dir;
};

TEST_F(PlistFiles, BrokenDocumentsReadAsEmptyAndAreReportedOnceWithPathAndReason)
{
    std::string deep;
    for (int i = 0; i < 1000; ++i)
        deep += "<array>";
    for (int i = 0; i < 1000; ++i)
        deep += "</array>";
    struct Broken {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The truncated case keeps 70 bytes: the 60 before the body and then "<array><di", so the text
    // ends inside a tag. The binary garbage is given its length of 18 (8 header bytes, 3 control
    // bytes, 7 letters). The last case is a well-formed document that fails just because a vector
    // is asked for.
    const Broken cases[] = {
        {"empty.plist", "", "empty"},
        {"garbage.plist", "this is not a property list", "not a valid XML"},
        {"truncated.plist", xmlDoc("<array><dict><key>No</key><integer>1</integer>").substr(0, 70), "not a valid XML"},
        {"unclosed.plist", xmlDoc("<array><string>abc</array>"), "not a valid XML"},
        {"binary-garbage.plist", std::string("bplist00\x01\x02\x03garbage", 18), "binary"},
        {"deep.plist", xmlDoc(deep), ""},
        {"dict-root.plist", xmlDoc("<dict><key>a</key><integer>1</integer></dict>"), "not an array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.write(std::string("Published-iOS/") + c.name, c.bytes);
        // Made anew for each case, so the count below covers one file. The two reads reach that
        // file by bare name and by full path and must share one report.
        datatest::LogCapture log;
        EXPECT_TRUE(fu.getValueVectorFromFile(c.name).empty());
        EXPECT_TRUE(fu.getValueVectorFromFile(path).empty());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
    }
}

TEST_F(PlistFiles, MissingFileReadsAsEmptyWithoutComplaint)
{
    datatest::LogCapture log;
    EXPECT_TRUE(fu.getValueVectorFromFile("runel_moji.plist").empty());
    EXPECT_TRUE(fu.getValueMapFromFile(dir.file("nowhere.plist")).empty());
    EXPECT_TRUE(log.lines.empty());
}

// The second map has no key in common with the first, so equality with it also proves that writing
// replaces the contents and does not merge them.
TEST_F(PlistFiles, WriteReplacesTheFileAtomically)
{
    std::string path = dir.file("TrainingLog2025_02.plist");
    ValueMap first{{"Log02_04", Value(ValueMap{{"TrainingCnt", Value("1")}})}};
    ASSERT_TRUE(fu.writeToFile(first, path));
    ValueMap second{{"Log02_05", Value(ValueMap{{"TrainingCnt", Value("2")}})}};
    ASSERT_TRUE(fu.writeToFile(second, path));
    EXPECT_EQ(fu.getValueMapFromFile(path), second);
    // No temporary file is left behind.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"TrainingLog2025_02.plist"});

    // The parent folder does not exist, so the write must return false, name its target in one log
    // line and leave the earlier file as it was.
    datatest::LogCapture log;
    EXPECT_FALSE(fu.writeToFile(first, dir.file("missing-folder/x.plist")));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("missing-folder/x.plist"), std::string::npos);
    EXPECT_EQ(fu.getValueMapFromFile(path), second);
}

TEST_F(PlistFiles, ValueMapAndVectorFromFiles)
{
    // The bare name is found by joining root, search path and resolution folder, the three parts
    // SetUp configures. The value x is stored as text and still reads as the number 12.
    dir.write("Published-iOS/resources-iphonehd/menuTraining.plist",
              xmlDoc("<array><dict><key>Crs</key><integer>3</integer><key>x</key><string>12</string></dict></array>"));
    ValueVector courses = fu.getValueVectorFromFile("menuTraining.plist");
    ASSERT_EQ(courses.size(), 1u);
    EXPECT_EQ(courses[0].asValueMap().at("Crs").asInt(), 3);
    EXPECT_EQ(courses[0].asValueMap().at("x").asInt(), 12);
    EXPECT_TRUE(fu.getValueMapFromFile("menuTraining.plist").empty());  // root is an array
}

} // namespace

namespace {

// A binary property list: header, the given objects, their offset table and the trailer.
std::string binaryDoc(const std::vector<std::string>& objects, std::size_t top = 0)
{
    std::string doc = "bplist00";
    std::vector<std::size_t> offsets;
    for (const auto& o : objects) {
        // Taken before the object is appended, so it is where the object starts; the first is 8,
        // just after the header.
        offsets.push_back(doc.size());
        doc += o;
    }
    const std::size_t table = doc.size();
    // Each offset is cut to one byte, matching the offset size in the trailer, so the objects must
    // all start below 256.
    for (std::size_t off : offsets)
        doc += static_cast<char>(off);
    // The trailer is 32 bytes: six zeros, two sizes, then three 8-byte big-endian numbers for
    // object count, top object and table position. A reader finds it by counting back from the
    // end.
    std::string trailer(6, '\0');
    trailer += '\x01';  // offset size
    trailer += '\x01';  // reference size
    auto be64 = [](std::uint64_t v) {
        std::string s(8, '\0');
        for (int i = 7; i >= 0; --i, v >>= 8)
            s[static_cast<std::size_t>(i)] = static_cast<char>(v & 0xFF);
        return s;
    };
    return doc + trailer + be64(objects.size()) + be64(top) + be64(table);
}

TEST(Plist, BinaryKeysWithNulBytesAreReadNotFatal)
{
    // The packaged libplist aborts on such a key; our reader must not.
    std::string error;
    // Object 0 is a dictionary of one pair whose key is object 1 and value object 2. Lengths are
    // passed because a plain literal would stop at the NUL, and the key literal is split so that
    // the letter a is not taken as a third hex digit of the marker.
    auto root = eng::PlistReader::parse(
        binaryDoc({std::string("\xD1\x01\x02", 3), std::string("\x53" "a\0b", 4), std::string("\x10\x05", 2)}), &error);
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(root->asValueMap().at(std::string("a\0b", 3)).asInt(), 5);
}

TEST(Plist, BrokenBinaryDocumentsAreRefusedWithAReason)
{
    struct Broken {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const std::string good = binaryDoc({std::string("\xA1\x01", 2), std::string("\x10\x07", 2)});
    // The undamaged document has to parse first; otherwise the cases derived from it could be
    // refused for some other reason.
    ASSERT_TRUE(eng::PlistReader::parse(good));
    // Each case breaks one thing. For instance, A1 00 is an array whose one item is object 0, the
    // array itself, and 5F 10 7F announces 127 characters where three follow.
    const Broken cases[] = {
        {"cut short", good.substr(0, good.size() - 5), "binary"},
        {"array holding itself", binaryDoc({std::string("\xA1\x00", 2)}), "contains itself"},
        {"reference past the objects", binaryDoc({std::string("\xA1\x05", 2)}), "reference to object"},
        {"string longer than the file", binaryDoc({std::string("\x5F\x10\x7F" "abc", 6)}), "outside"},
        {"top object out of range", binaryDoc({std::string("\x10\x01", 2)}, 3), "object count"},
        {"key that is not a text", binaryDoc({std::string("\xD1\x01\x01", 3), std::string("\x10\x01", 2)}), "key"},
        {"unknown marker", binaryDoc({std::string("\x70", 1)}), "unknown marker"},
        {"other version", "bplist15" + good.substr(8), "version"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::PlistReader::parse(c.bytes, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

} // namespace

namespace {

TEST(Plist, BinaryDocumentsThatWouldExpandPastTheMemoryBoundAreRefused)
{
    // 100 KB on disk either way; ten references are 1 MB in memory, a thousand are 100 MB.
    std::string error;
    auto fine = eng::PlistReader::parse(datatest::expandingBinaryDoc(100 * 1024, 10), &error);
    ASSERT_TRUE(fine) << error;
    ASSERT_EQ(fine->asValueVector().size(), 10u);
    EXPECT_EQ(fine->asValueVector()[9].asString().size(), 100u * 1024u);

    // The two sizes only pin the bound to somewhere between about 1 MB and 100 MB, so it can be
    // tuned within that range without touching this test.
    EXPECT_FALSE(eng::PlistReader::parse(datatest::expandingBinaryDoc(100 * 1024, 1000), &error));
    EXPECT_NE(error.find("MB in memory"), std::string::npos) << error;
}

} // namespace
