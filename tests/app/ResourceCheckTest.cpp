// The generated resource pack: every name the program asks for exists, and the pictures are sound.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/render/SpriteFrame.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/text/BMFont.hpp"
#include "engine/text/TextHAlignment.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Ends in a slash because picture and font file names are appended directly; the same string also
// serves as the engine's only resource root in PackThroughEngine.
const std::string kPack = std::string(DORV_GENERATED_RESOURCES) + "/Published-iOS/resources-iphonehd/";
// Tab-separated table that the tests take their expectations from. Column 0 is the kind of row
// (png, frame or sheet), 1 the name, 2 the sheet a frame belongs to, 3 and 4 the width and height,
// and 5 holds "null" for a picture meant to be invisible.
const std::string kTable = std::string(DORV_TEST_FIXTURES) + "/../../tools/respack/pictures.tsv";

// Splits the table into fields, leaving out empty lines and those starting with '#'. A table that
// cannot be opened gives no rows rather than an error, so callers check a count to avoid passing
// on nothing.
std::vector<std::vector<std::string>> tableRows()
{
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(kTable);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string item;
        while (std::getline(ss, item, '\t'))
            f.push_back(item);
        // std::getline yields nothing after a final delimiter: "a\tb\t" gives two items, not
        // three. Adding the empty field keeps the column count at the seven that the size test
        // asserts.
        if (line.back() == '\t') // an empty last column
            f.emplace_back();
        rows.push_back(f);
    }
    return rows;
}

struct Decoded {
    int w = 0, h = 0;
    long opaque = 0; // pixels with any coverage
};

// Returns false when the file cannot be loaded or converted, leaving out untouched. The coverage
// count is added to out.opaque without a reset, so pass a fresh Decoded wherever that count
// matters.
bool decode(const std::string& path, Decoded& out)
{
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw)
        return false;
    // RGBA32 names a byte order, not a packed integer layout, so alpha is the fourth byte of a
    // pixel on both little and big endian machines. The loop below relies on that with x * 4 + 3.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s)
        return false;
    out.w = s->w;
    out.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, which may exceed w * 4 when the surface pads its lines.
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            out.opaque += row[x * 4 + 3] != 0;
    }
    SDL_FreeSurface(s);
    return true;
}

// Runs the real program in a temporary directory of its own; the parameter is the piece of command
// line that picks the screen.
class ResourceRun : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir_ = (fs::temp_directory_path() / ("resource_check_" + std::to_string(::getpid()))).string();
        fs::create_directories(dir_ + "/writable");
    }
    void TearDown() override
    {
        // With an error code, remove_all reports a failed cleanup there instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string dir_;
};

// Names that may be absent: word illustrations and the letter and word voices are shown or played
// only when their file exists.
bool optional(const std::string& name)
{
    // The whole name has to match, digits included: "shopping1_12.mp3" is optional, while
    // "shopping_12.mp3" is not, since that group needs a 1 or 2 after the word.
    static const std::regex opt(R"(^(Mrk_illustMondai10\d{3}\.png|yomi_\d+\.mp3|(tango|person|building|color|leisure|travel|lodging|tourism|shopping[12]|house|kihon|keiyo|kosoado|number[1-4]|calendar[12]|time[12]|conjunction|talk)_\d+\.mp3)$)");
    return std::regex_match(name, opt);
}

TEST_P(ResourceRun, EveryNameAskedForIsFound)
{
    const std::string log = dir_ + "/resources.log";
    // Paths are quoted for the shell, but the parameter is left bare on purpose so that "--stage
    // fighters" splits into an option and its value. Both output streams go to out.txt in the
    // temporary directory.
    const std::string cmd = "'" + std::string(DORV_APP_PROGRAM) + "' --writable '" + dir_ + "/writable' --headless --frames 600 " +
                            GetParam() + " --log-resources '" + log + "' > '" + dir_ + "/out.txt' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(log);
    ASSERT_TRUE(in) << "no resource log written";
    std::string line;
    int found = 0;
    std::vector<std::string> missing;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        // Each log line is a name, a tab and a state; a line without the tab ends the test,
        // because the split below would be meaningless.
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string name = line.substr(0, tab), state = line.substr(tab + 1);
        if (state == "found")
            ++found;
        else if (!optional(name))
            missing.push_back(name);
    }
    // An empty log has no missing names either, so at least one found name is required before the
    // next check means anything.
    EXPECT_GT(found, 0);
    std::string list;
    for (const std::string& m : missing)
        list += "  " + m + "\n";
    EXPECT_TRUE(missing.empty()) << missing.size() << " names asked for and not found:\n" << list;
}

// One run per screen reachable from the command line.
INSTANTIATE_TEST_SUITE_P(Screens, ResourceRun, ::testing::Values("--stage fighters", "--stage demo"));

TEST(ResourcePack, SampledPicturesHaveTheirSizesAndAreNotBlank)
{
    const auto rows = tableRows();
    // Stops here if the table was not read or has shrunk badly; otherwise the loop would have
    // little or nothing to check.
    ASSERT_GT(rows.size(), 1500u) << kTable;
    int checked = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        // Has to come before the columns are indexed.
        ASSERT_EQ(r.size(), 7u);
        // Every seventh picture, and every picture of the battle's boxers and props.
        const bool battle = r[1].rfind("Obj_", 0) == 0 || r[1].rfind("Mrk_", 0) == 0;
        // i is the position in the whole table, so frame and sheet rows advance it too: rows 0, 7,
        // 14 and so on are sampled if they are of kind png.
        if (r[0] != "png" || !(battle || i % 7 == 0))
            continue;
        Decoded d;
        ASSERT_TRUE(decode(kPack + r[1], d)) << r[1] << ": " << IMG_GetError();
        EXPECT_EQ(d.w, std::stoi(r[3])) << r[1];
        EXPECT_EQ(d.h, std::stoi(r[4])) << r[1];
        // Works in both directions: a normal picture needs at least one pixel with coverage, and
        // one marked "null" must have none.
        if (r[5] != "null")
            EXPECT_GT(d.opaque, 0) << r[1] << " is blank";
        else
            EXPECT_EQ(d.opaque, 0) << r[1] << " should be invisible";
        ++checked;
    }
    // Guards the sampling itself, so that a changed prefix or row kind cannot quietly reduce the
    // test to a few pictures.
    EXPECT_GT(checked, 800);
}

TEST(ResourcePack, PoseFramesOfOnePartShareOneSize)
{
    // A pose change swaps the texture only, so every frame of a part must match the first one.
    const std::regex part(R"(^(Obj_(?:Dorv|Rival|Kirari)_[A-Za-z]+?\d)00\d\d\.png$)");
    // Keyed by the part's name up to its own digit, without the frame number.
    // Obj_Dorv_Arm10002.png would give the key Obj_Dorv_Arm1, the remaining 0002 being the frame.
    std::map<std::string, std::pair<int, int>> first;
    int compared = 0;
    for (const auto& r : tableRows()) {
        std::smatch m;
        if (r[0] != "png" || !std::regex_match(r[1], m, part))
            continue;
        Decoded d;
        ASSERT_TRUE(decode(kPack + r[1], d)) << r[1];
        // emplace leaves an existing entry alone, so the size of the first frame met stays the
        // reference for the later ones, and added tells the two cases apart.
        auto [it, added] = first.emplace(m[1].str(), std::make_pair(d.w, d.h));
        if (!added) {
            EXPECT_EQ(it->second, std::make_pair(d.w, d.h)) << r[1];
            ++compared;
        }
    }
    EXPECT_GT(compared, 500);
    // Answer gloves and their hit area, too.
    Decoded a, b;
    // a and b are reused across passes, which is fine for width and height since decode overwrites
    // them; their opaque counts pile up and are not read.
    for (const char* n : {"Mrk_btnPunchNull1.png", "Mrk_btnPunch2.png", "Mrk_btnPunchHit1.png", "Mrk_btnPunchHit2.png"}) {
        ASSERT_TRUE(decode(kPack + "Mrk_btnPunch1.png", a));
        ASSERT_TRUE(decode(kPack + n, b));
        EXPECT_EQ(a.w, b.w) << n;
        EXPECT_EQ(a.h, b.h) << n;
    }
}

// The engine's own readers accept every generated sheet and font.
class PackThroughEngine : public ::testing::Test {
protected:
    // The engine objects are singletons shared with other tests in the process, so the old roots
    // are kept for TearDown. The purge follows the change of roots, so that entries cached under
    // the old ones are not used.
    void SetUp() override
    {
        saved_ = eng::FileUtils::getInstance().getResourceRoots();
        eng::FileUtils::getInstance().setResourceRoots({kPack});
        eng::FileUtils::getInstance().purgeCachedEntries();
    }
    // Empties the pool and both caches, then puts the old roots back and purges again, so that
    // later tests see neither this pack's frames nor its paths.
    void TearDown() override
    {
        eng::AutoreleasePool::current().drain();
        eng::SpriteFrameCache::getInstance().removeSpriteFrames();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::FileUtils::getInstance().setResourceRoots(saved_);
        eng::FileUtils::getInstance().purgeCachedEntries();
    }
    std::vector<std::string> saved_;
};

TEST_F(PackThroughEngine, SheetsHoldEveryFrameOfTheTableAtItsSize)
{
    // Frame rows grouped by their sheet. A sheet row only touches its key, which creates an empty
    // entry, so a sheet without frames is still loaded and counted.
    std::map<std::string, std::vector<std::vector<std::string>>> want;
    for (const auto& r : tableRows())
        if (r[0] == "frame")
            want[r[2]].push_back(r);
        else if (r[0] == "sheet")
            want[r[1]];
    // An exact count, as is the frame total at the end: adding or removing a sheet or frame in the
    // table means changing these numbers as well.
    ASSERT_EQ(want.size(), 61u);
    auto& cache = eng::SpriteFrameCache::getInstance();
    int frames = 0;
    for (const auto& [sheet, rows] : want) {
        // The three corner-second sheets share frame names: each is checked right after its own load.
        ASSERT_TRUE(cache.addSpriteFramesWithFile(sheet)) << sheet;
        for (const auto& r : rows) {
            eng::SpriteFrame* f = cache.getSpriteFrameByName(r[1]);
            ASSERT_NE(f, nullptr) << sheet << " :: " << r[1];
            EXPECT_EQ(int(f->getOriginalSize().width), std::stoi(r[3])) << r[1];
            EXPECT_EQ(int(f->getOriginalSize().height), std::stoi(r[4])) << r[1];
            ++frames;
        }
    }
    EXPECT_EQ(frames, 730);
}

TEST_F(PackThroughEngine, BitmapFontsParseAndMeasureDigits)
{
    for (const char* name : {"punch_font_ja.fnt", "punch_font_en.fnt", "Box_Score_Moji48.fnt", "Box_Score_Moji72.fnt",
                             "Pat_Score_Moji36.fnt"}) {
        // A bare file name is enough here because SetUp made the pack the resource root.
        std::shared_ptr<const eng::BMFont> font = eng::BMFont::load(name);
        ASSERT_NE(font, nullptr) << name;
        EXPECT_GT(font->getLineHeight(), 0) << name;
        const eng::BMFont::Layout l = font->layout("12.5/30", eng::TextHAlignment::Left);
        // "12.5/30" has seven characters and each should produce one quad, so a smaller number
        // means a glyph was not found.
        EXPECT_EQ(l.quads.size(), 7u) << name << " lacks a digit, '.' or '/'";
        Decoded page;
        ASSERT_EQ(font->getPageFiles().size(), 1u) << name;
        EXPECT_TRUE(decode(kPack + font->getPageFiles()[0], page)) << name;
        EXPECT_GT(page.opaque, 0) << name;
    }
}

TEST(ResourcePack, GloveFontsHoldEveryReadingCharacter)
{
    // Every kana and Latin character of the split letters' readings must be a glyph of its glove font.
    auto ids = [](const std::string& fnt) {
        // Collects the code points from the font's "char id=" lines. A font file that cannot be
        // opened gives an empty set, which is why the two glove fonts are asserted to be non-empty
        // below.
        std::set<unsigned> out;
        std::ifstream in(kPack + fnt);
        std::string line;
        const std::regex id(R"(^char id=(\d+) )");
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, id))
                out.insert(unsigned(std::stoul(m[1].str())));
        return out;
    };
    const auto ja = ids("punch_font_ja.fnt"), en = ids("punch_font_en.fnt");
    ASSERT_FALSE(ja.empty());
    ASSERT_FALSE(en.empty());
    std::ifstream in(std::string(DORV_SOURCE_RESOURCES) + "/Published-iOS/resources-iphonehd/runel_hangiri.plist");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    const std::regex reading(R"(<key>(Kana|Roma)</key>\s*<string>([^<]*)</string>)");
    int readings = 0;
    // The iterator and its matches point into text, so text has to be a named string that outlives
    // the loop.
    for (std::sregex_iterator it(text.begin(), text.end(), reading), end; it != end; ++it) {
        const std::string s = (*it)[2].str();
        // Kana readings are checked against the Japanese font and Roma readings against the
        // English one, so a character present only in the other font still fails.
        const auto& font = (*it)[1].str() == "Kana" ? ja : en;
        // Decodes UTF-8 by hand and advances by the length of each character. It expects
        // well-formed text with at most three bytes a character, which covers kana and Latin.
        for (std::size_t i = 0; i < s.size();) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            unsigned cp = c;
            std::size_t n = 1;
            // A lead byte from 0xE0 up starts three bytes carrying 4, 6 and 6 bits. E3 81 82 gives
            // (3 << 12) | (1 << 6) | 2, which is 0x3042, the kana "a".
            if (c >= 0xE0) {
                cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
                n = 3;
            } else if (c >= 0xC0) {
                cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
                n = 2;
            }
            EXPECT_TRUE(font.count(cp)) << "U+" << std::hex << cp << " of \"" << s << "\"";
            i += n;
        }
        ++readings;
    }
    // Counts readings rather than characters, so a plist that is absent or no longer fits the
    // pattern fails here instead of passing with no checks.
    EXPECT_GT(readings, 600);
    for (unsigned d = '0'; d <= '9'; ++d)
        for (const char* f : {"Box_Score_Moji48.fnt", "Box_Score_Moji72.fnt", "Pat_Score_Moji36.fnt"})
            EXPECT_TRUE(ids(f).count(d)) << f << " lacks " << char(d);
}

} // namespace
