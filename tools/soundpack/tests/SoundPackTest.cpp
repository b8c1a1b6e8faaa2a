// Checks the generated sound pack: every file the game asks for is there and decodes to a sound of
// a sensible length, quiet variants are quieter, loops are whole and seamless, and the generator
// is deterministic, incremental and clear about bad tables.
#include "Catalog.hpp"
#include "Dsp.hpp"
#include "Recipe.hpp"
#include "core/VoiceFile.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <mpg123.h>
#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The folders come from macros set when the test is compiled. kOutput is the folder holding the
// .mp3 files themselves, not the generator's --out root, so a test appends just a file name.
const std::string kTables = SOUNDPACK_TABLES;
const std::string kContent = SOUNDPACK_CONTENT;
const std::string kOutput = SOUNDPACK_OUTPUT;

// One decoded file. The samples are mono, so their count divided by the rate is the length: 22050
// samples at 22050 Hz last one second.
struct Decoded {
    std::vector<float> samples;
    long rate = 0;
    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
    double rms() const
    {
        // Summed in double, because adding hundreds of thousands of small squares in float would
        // lose precision.
        double s = 0;
        for (float x : samples)
            s += static_cast<double>(x) * x;
        return samples.empty() ? 0 : std::sqrt(s / samples.size());
    }
};

// Decodes an MP3 to mono floats, honouring the encoder's delay and padding as the game's mixer does.
bool decode(const std::string& path, Decoded& out)
{
    int err = 0;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh)
        return false;
    // Without gapless decoding the encoder's delay and padding would count as samples, and the
    // loop test, which compares exact sample counts, would fail.
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    // Clears the decoder's default formats so that only the mono 32-bit floats allowed next can
    // come out; the cast of the byte buffer to float below relies on this.
    mpg123_format_none(mh);
    for (long rate : {22050L, 44100L})
        mpg123_format(mh, rate, MPG123_MONO, MPG123_ENC_FLOAT_32);
    bool ok = mpg123_open(mh, path.c_str()) == MPG123_OK;
    int channels = 0, enc = 0;
    // Asking for the format reads the first frame header, which fills in the rate before any
    // samples are fetched.
    ok = ok && mpg123_getformat(mh, &out.rate, &channels, &enc) == MPG123_OK && channels == 1;
    std::vector<unsigned char> buf(16384);
    while (ok) {
        size_t got = 0;
        const int rc = mpg123_read(mh, buf.data(), buf.size(), &got);
        const float* f = reinterpret_cast<const float*>(buf.data());
        // Samples are appended before the result is looked at, since the last read can return data
        // together with MPG123_DONE. The count is in bytes: a full buffer of 16384 holds 4096
        // floats.
        out.samples.insert(out.samples.end(), f, f + got / sizeof(float));
        if (rc == MPG123_DONE)
            break;
        // A format notice is not a failure, so reading goes on after it.
        if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT)
            ok = false;
    }
    // Failures are carried in ok instead of returning early, so the handle is closed and deleted
    // on those paths too.
    mpg123_close(mh);
    mpg123_delete(mh);
    return ok && !out.samples.empty();
}

// Loads the real tables in the same order as the generator's main. It uses EXPECT because
// GoogleTest's ASSERT macros return without a value and so cannot be used in a function that
// returns one.
Catalog committedCatalog()
{
    Catalog c;
    std::string error;
    EXPECT_TRUE(c.loadSoundTable(kTables + "/sounds.tsv", error)) << error;
    EXPECT_TRUE(c.loadVoiceRules(kTables + "/voices.tsv", error)) << error;
    EXPECT_TRUE(c.addVoices(kContent, error)) << error;
    return c;
}

// Runs the generator and returns stdout and stderr as one text, so a failing test can show both.
// The status is the one pclose gives: 0 means a clean exit, but other values are wait statuses,
// not plain exit codes.
std::string run(const std::string& args, int& status)
{
    const std::string cmd = std::string(SOUNDPACK_GENERATOR) + " " + args + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        status = -1;
        return out;
    }
    char buf[512];
    // A line longer than the buffer arrives in pieces of up to 511 characters and is joined again
    // by the appending.
    while (std::fgets(buf, sizeof buf, p))
        out += buf;
    status = pclose(p);
    return out;
}

// A missing file reads as an empty string, so a caller comparing two files must also check that
// they are not empty.
std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Rows of an array-of-dictionaries property list.
std::vector<std::map<std::string, std::string>> readRows(const std::string& path)
{
    std::vector<std::map<std::string, std::string>> rows;
    const std::string data = slurp(path);
    plist_t root = nullptr;
    plist_from_xml(data.data(), static_cast<uint32_t>(data.size()), &root);
    // A list that cannot be parsed gives no rows instead of an error. The tests therefore check
    // that they saw enough rows, or a broken list would pass unnoticed.
    if (!root)
        return rows;
    for (uint32_t i = 0; i < plist_array_get_size(root); ++i) {
        plist_t d = plist_array_get_item(root, i);
        std::map<std::string, std::string> row;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(d, &it);
        char* key = nullptr;
        plist_t val = nullptr;
        // The iterator signals its end with a null key. Each key is a copy this code must free,
        // while the value still belongs to the tree.
        for (plist_dict_next_item(d, it, &key, &val); key; plist_dict_next_item(d, it, &key, &val)) {
            if (plist_get_node_type(val) == PLIST_UINT) {
                uint64_t v = 0;
                plist_get_uint_val(val, &v);
                // Integers are kept as decimal text so that a row holds one type; callers turn
                // them back with stoi or paste them into file names. Values that are neither
                // unsigned integers nor strings are left out of the row.
                row[key] = std::to_string(v);
            } else if (plist_get_node_type(val) == PLIST_STRING) {
                char* s = nullptr;
                plist_get_string_val(val, &s);
                row[key] = s;
                free(s);
            }
            free(key);
            key = nullptr;
        }
        free(it);
        rows.push_back(row);
    }
    // Frees the dictionaries and values along with the root, so the items fetched above must not
    // be freed one by one.
    plist_free(root);
    return rows;
}

// A folder for one test, deleted with its contents when the object goes out of scope, which also
// covers a test that leaves early through ASSERT.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/soundpack_test_XXXXXX";
        path_ = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

} // namespace

// The table's file rules give the same names as the game's own rule, for every mode and group.
TEST(SoundPackTable, WordVoiceNamesMatchTheGame)
{
    const Catalog c = committedCatalog();
    // Modes and groups 0 to 25 make 26 x 26 = 676 comparisons, with the word number held at 17.
    for (int mode = 0; mode <= 25; ++mode)
        for (int group = 0; group <= 25; ++group)
            EXPECT_EQ(c.wordVoiceFile(mode, group, 17), WordVoiceFile(VoiceFamilyOfMode(mode), group, 17))
                << "mode " << mode << " group " << group;
}

// Every word of every list has its voice, and every split letter and every letter of a word its
// "yomi" voice; read from the committed lists independently of the generator.
TEST(SoundPackOutput, EveryWordAndLetterHasItsVoice)
{
    // Maps a letter's text to its number, the part that names its "yomi_" file.
    std::map<std::string, std::string> numberOf;
    for (const auto& row : readRows(kContent + "/runel_moji.plist"))
        numberOf[row.at("Runel")] = row.at("No");
    // With an empty map every letter below would be skipped as unknown, and the letter check would
    // pass without looking at a file.
    ASSERT_FALSE(numberOf.empty());
    int words = 0, letters = 0;
    for (const auto& row : readRows(kContent + "/runel_hangiri.plist")) {
        ++letters;
        EXPECT_TRUE(fs::exists(kOutput + "/yomi_" + row.at("MojiNum") + ".mp3")) << "split letter " << row.at("Runel");
    }
    // Takes in any list whose name starts with "runel_tango", so a new word list is covered
    // without a change here.
    for (const auto& entry : fs::directory_iterator(kContent)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("runel_tango", 0) != 0)
            continue;
        for (const auto& row : readRows(entry.path().string())) {
            ++words;
            const std::string file = WordVoiceFile(VoiceFamilyOfMode(std::stoi(row.at("Mode"))),
                                                   std::stoi(row.at("Gno")), std::stoi(row.at("No")));
            // An empty name would turn the path below into the output folder itself, which exists,
            // and the check would pass for a word without a voice.
            ASSERT_FALSE(file.empty()) << name << " word " << row.at("No");
            EXPECT_TRUE(fs::exists(kOutput + "/" + file)) << name << " word " << row.at("No") << ": " << file;
            const std::string& text = row.at("Runel");
            for (std::size_t i = 0; i < text.size();) {
                const unsigned char c = static_cast<unsigned char>(text[i]);
                // The first byte gives the length of a UTF-8 character: 가 starts with 0xEA and so
                // takes 3 bytes.
                const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                const std::string ch = text.substr(i, len);
                i += len;
                // Blanks, question and exclamation marks, and characters without a number in the
                // letter table need no voice.
                if (ch == " " || ch == "?" || ch == "!" || !numberOf.count(ch))
                    continue;
                EXPECT_TRUE(fs::exists(kOutput + "/yomi_" + numberOf[ch] + ".mp3")) << name << ": " << ch;
            }
        }
    }
    // These floors make the test fail when the lists come back empty or cut short, where the loops
    // above would have had little to check.
    EXPECT_GT(letters, 300);
    EXPECT_GT(words, 700);
}

// Every row of the sound table is in the pack.
TEST(SoundPackOutput, EveryTableSoundIsMade)
{
    const Catalog c = committedCatalog();
    int rows = 0;
    for (const SoundJob& job : c.jobs()) {
        // Voice jobs come from the word lists, not from rows of the sound table.
        if (job.kind == "voice")
            continue;
        ++rows;
        EXPECT_TRUE(fs::exists(kOutput + "/" + job.file)) << job.file;
    }
    // An exact count, so adding or dropping a row in the sound table means changing this number as
    // well.
    EXPECT_EQ(rows, 66);
}

// A sample of each kind decodes to a sound of a sensible length that is not silent.
TEST(SoundPackOutput, SampleDecodesToAudibleSoundsOfSensibleLength)
{
    struct Case {
        const char* file;
        double minSeconds, maxSeconds;
    } cases[] = {
        {"punch-high1.mp3", 0.1, 0.6},  {"Punch3.mp3", 0.05, 0.5},       {"punch-swing1.mp3", 0.1, 0.6},
        {"gong1.mp3", 2.0, 5.0},        {"gong3.mp3", 2.0, 5.0},         {"tm2_quiz001good.mp3", 0.3, 1.5},
        {"tm2_quiz002bad.mp3", 0.3, 1.5}, {"ArenaCrowdCheer.mp3", 2.0, 8.0}, {"explosion09.mp3", 0.8, 3.0},
        {"switch01.mp3", 0.01, 0.3},    {"kids_yeah.mp3", 0.2, 3.0},     {"zek__fight.mp3", 0.3, 3.0},
        {"zek_round1.mp3", 0.4, 4.0},   {"box_bgm1.mp3", 8.0, 16.5},     {"box_bgm2.mp3", 8.0, 16.5},
        {"box_bgm3.mp3", 8.0, 16.5},    {"box_bgm4.mp3", 8.0, 16.5},     {"box_bgm_kekka.mp3", 8.0, 25.0},
        {"yomi_1.mp3", 0.1, 2.0},       {"tango_1.mp3", 0.15, 3.0},      {"talk_1.mp3", 0.3, 5.0},
        {"number1_1.mp3", 0.1, 3.0},
    };
    for (const Case& c : cases) {
        Decoded d;
        ASSERT_TRUE(decode(kOutput + "/" + c.file, d)) << c.file;
        EXPECT_GE(d.seconds(), c.minSeconds) << c.file;
        EXPECT_LE(d.seconds(), c.maxSeconds) << c.file;
        // The level is relative to full scale: 0.02 is about -34 dB.
        EXPECT_GT(d.rms(), 0.02) << c.file << " is nearly silent";
    }
}

// Each "_low" file is the same sound, clearly quieter than its normal one.
TEST(SoundPackOutput, LowVariantsAreQuieter)
{
    const Catalog c = committedCatalog();
    int pairs = 0;
    for (const SoundJob& job : c.jobs()) {
        const std::size_t at = job.file.find("_low.mp3");
        if (at == std::string::npos)
            continue;
        // "punch-high1_low.mp3" is compared with "punch-high1.mp3".
        const std::string loud = job.file.substr(0, at) + ".mp3";
        Decoded low, normal;
        ASSERT_TRUE(decode(kOutput + "/" + job.file, low)) << job.file;
        ASSERT_TRUE(decode(kOutput + "/" + loud, normal)) << loud;
        // The quiet copy must still be heard; without this a silent file would pass the comparison
        // that follows.
        EXPECT_GT(low.rms(), 0.005) << job.file;
        // A factor of 0.6 asks for a drop of at least about 4.4 dB.
        EXPECT_LT(low.rms(), normal.rms() * 0.6) << job.file;
        // Both may differ by at most 10 ms, so a copy that was cut short does not pass as merely
        // quieter.
        EXPECT_NEAR(low.seconds(), normal.seconds(), 0.01) << job.file;
        ++pairs;
    }
    EXPECT_EQ(pairs, 10);
}

// Loops decode to exactly a whole number of bars, and the jump from the last sample back to the
// first is no bigger than the music's own steps from sample to sample.
TEST(SoundPackOutput, MusicLoopsAreWholeBarsAndSeamless)
{
    const Catalog c = committedCatalog();
    int loops = 0;
    for (const SoundJob& job : c.jobs()) {
        if (job.kind != "music")
            continue;
        Recipe r;
        std::string error;
        ASSERT_TRUE(Recipe::parse(job.recipe, r, error)) << error;
        Decoded d;
        ASSERT_TRUE(decode(kOutput + "/" + job.file, d)) << job.file;
        // Length of a sixteenth note in samples, rounded before it is multiplied, since the whole
        // loop is counted in such steps. At 140 bpm it is 4725 samples at 44100 Hz; at 22050 Hz it
        // is 2362.5, rounded to 2363.
        const long step = std::lround(d.rate * 60.0 / r.number("bpm", 140) / 4.0);
        // A bar has 16 steps, so 8 bars of 4725 samples must decode to exactly 604800. The
        // defaults 140 and 8 apply when the recipe leaves a setting out.
        EXPECT_EQ(static_cast<long>(d.samples.size()), step * 16 * static_cast<long>(r.number("bars", 8))) << job.file;
        std::vector<float> steps;
        for (std::size_t i = 1; i < d.samples.size(); ++i)
            steps.push_back(std::fabs(d.samples[i] - d.samples[i - 1]));
        // Sorted so that the limit for the seam can be read off by position.
        std::sort(steps.begin(), steps.end());
        const float seam = std::fabs(d.samples.front() - d.samples.back());
        // The limit is the step 99.9% of the way up the sorted list, not the largest one, so a few
        // sharp hits in the music cannot excuse a click at the seam. Of 604799 steps, 604 lie
        // above that position.
        EXPECT_LE(seam, steps[steps.size() * 999 / 1000]) << job.file << ": a click where the loop repeats";
        ++loops;
    }
    EXPECT_EQ(loops, 5);
}

// Two runs give byte-identical files, whatever else each run made before them and however many
// processes share the work; a second run into the same folder makes nothing; changing a recipe
// makes only that file and its quiet copy again.
TEST(SoundPackGenerator, DeterministicAndIncremental)
{
    // Each run gets its own folder, so nothing made by the first can be taken as up to date by the
    // second.
    TempDir a, b;
    const std::string tables = "--voices " + kTables + "/voices.tsv --content " + kContent + " --quiet";
    const std::string common = " --only gong3.mp3 --only Punch2_low.mp3 --only tango_3.mp3 --only box_bgm_kekka.mp3";
    // Run a also makes two more words and does all its work with one process, while run b makes
    // the four common files with three. Equal bytes then show that neither the other files nor the
    // sharing of work changes a result.
    const std::string onlyA = common + " --only tango_1.mp3 --only tango_2.mp3 --jobs 1";
    int status = 0;
    std::string log = run("--sounds " + kTables + "/sounds.tsv " + tables + " --out " + a.path().string() + onlyA, status);
    ASSERT_EQ(status, 0) << log;
    // Four common files and two more words make 6.
    EXPECT_NE(log.find("6 made, 0 up to date, 0 failed"), std::string::npos) << log;
    log = run("--sounds " + kTables + "/sounds.tsv " + tables + " --out " + b.path().string() + common + " --jobs 3",
              status);
    ASSERT_EQ(status, 0) << log;
    const fs::path sub = "Published-iOS/resources-iphonehd";
    for (const char* f : {"gong3.mp3", "Punch2_low.mp3", "tango_3.mp3", "box_bgm_kekka.mp3"}) {
        const std::string x = slurp(a.path() / sub / f);
        // Two missing files would both read as empty and compare equal, so emptiness is checked
        // first.
        EXPECT_FALSE(x.empty()) << f;
        EXPECT_EQ(x, slurp(b.path() / sub / f)) << f << " differs between runs";
    }
    // Without --stamps the hashes are kept under the --out folder, so this run finds those of the
    // first one.
    log = run("--sounds " + kTables + "/sounds.tsv " + tables + " --out " + a.path().string() + onlyA, status);
    EXPECT_NE(log.find("0 made, 6 up to date"), std::string::npos) << log;

    std::string table = slurp(kTables + "/sounds.tsv");
    // Punch2.mp3 itself is not among the --only files, but its quiet copy is. A new seed in this
    // row must therefore reach Punch2_low.mp3, the 1 made, and leave the other 5 alone.
    const std::string row = "Punch2.mp3\teffect\tguard seed=22";
    // Stops the test here if the row in the real table was reworded; replacing at npos would
    // throw.
    ASSERT_NE(table.find(row), std::string::npos);
    table.replace(table.find(row), row.size(), "Punch2.mp3\teffect\tguard seed=99");
    const fs::path edited = a.path() / "sounds.tsv";
    // The temporary stream is closed at the end of this statement, so the table is complete on
    // disk before the generator reads it.
    std::ofstream(edited) << table;
    log = run("--sounds " + edited.string() + " " + tables + " --out " + a.path().string() + onlyA, status);
    EXPECT_NE(log.find("1 made, 5 up to date"), std::string::npos) << log;
}

// Bad rows are refused with the file, the line and the reason.
TEST(SoundPackTable, BadRowsAreNamed)
{
    struct Case {
        const char* row;
        const char* says;
    } cases[] = {
        {"a.mp3\teffect", "want 3 tab-separated cells"},
        {"a.mp3\tnoise\tblip f=1", "unknown kind \"noise\""},
        {"a.mp3\teffect\twhistle f=1", "unknown recipe type \"whistle\""},
        {"a.mp3\teffect\tquieter of=b.mp3 gain=0.3", "the table does not have"},
        {"a.wav\teffect\tblip f=1", "plain .mp3 file name"},
        {"a.mp3\tmusic\tblip f=1", "music rows"},
        {"a.mp3\teffect\tblip f", "without '='"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const fs::path path = dir.path() / "t.tsv";
        std::ofstream(path) << "# header\n" << c.row << "\n";
        // A new catalog for each case, so that nothing from the row before can affect the result.
        Catalog catalog;
        std::string error;
        EXPECT_FALSE(catalog.loadSoundTable(path.string(), error)) << c.row;
        EXPECT_NE(error.find(path.string() + ":2"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// A run over the whole tables removes the files of rows and words that are gone, and only those.
TEST(SoundPackGenerator, RemovesFilesOfDroppedRowsAndWords)
{
    TempDir dir;
    const fs::path content = dir.path() / "content";
    fs::create_directories(content);
    // The real letter table is needed to give 가 and 나 their numbers; the other lists are tiny ones
    // written here.
    fs::copy_file(kContent + "/runel_moji.plist", content / "runel_moji.plist");
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n";
    const std::string tail = "</array>\n</plist>\n";
    // No split letters, so the "yomi" voices in this pack come from the letters of the two words.
    std::ofstream(content / "runel_hangiri.plist") << head << tail;
    // Builds one word entry with group and mode fixed at 1; for these, number 1 is expected as
    // tango_1.mp3 and number 2 as tango_2.mp3.
    auto word = [](int no, const char* runel) {
        return "<dict><key>Gno</key><integer>1</integer><key>Mode</key><integer>1</integer><key>No</key><integer>" +
               std::to_string(no) + "</integer><key>Runel</key><string>" + runel + "</string></dict>\n";
    };
    const fs::path list = content / "runel_tango.plist";
    std::ofstream(list) << head << word(1, "가") << word(2, "나") << tail;
    const fs::path table = dir.path() / "sounds.tsv";
    std::ofstream(table) << "a.mp3\teffect\tblip f=800\nb.mp3\teffect\tclick seed=2\n";
    const fs::path out = dir.path() / "out";
    const fs::path sounds = out / "Published-iOS/resources-iphonehd";
    fs::create_directories(sounds);
    // A file the generator did not make, in the same folder; it has to survive the cleaning up.
    std::ofstream(sounds / "picture.png") << "not ours";

    const std::string args = "--voices " + kTables + "/voices.tsv --content " + content.string() + " --sounds " +
                             table.string() + " --out " + out.string() + " --jobs 2 --quiet";
    int status = 0;
    std::string log = run(args, status);
    ASSERT_EQ(status, 0) << log;
    for (const char* f : {"a.mp3", "b.mp3", "tango_1.mp3", "tango_2.mp3", "yomi_1.mp3"})
        EXPECT_TRUE(fs::exists(sounds / f)) << f << "\n" << log;

    // Writing the table anew without the b row, and the list without 나, drops one effect, one word
    // and one letter.
    std::ofstream(table) << "a.mp3\teffect\tblip f=800\n";
    std::ofstream(list) << head << word(1, "가") << tail;
    log = run(args, status);
    ASSERT_EQ(status, 0) << log;
    EXPECT_NE(log.find("removed 3 files"), std::string::npos) << log; // b, tango_2 and the letter of 나
    EXPECT_FALSE(fs::exists(sounds / "b.mp3"));
    EXPECT_FALSE(fs::exists(sounds / "tango_2.mp3"));
    // What is still asked for must stay, as must the picture, so a run that simply emptied the
    // folder would fail here.
    EXPECT_TRUE(fs::exists(sounds / "a.mp3"));
    EXPECT_TRUE(fs::exists(sounds / "tango_1.mp3"));
    EXPECT_TRUE(fs::exists(sounds / "picture.png"));
}

// The game's mixer loads the effects and voices as samples and the loops as music.
TEST(SoundPackOutput, TheGamesMixerLoadsThem)
{
    // The dummy driver lets the test run on a machine without sound hardware. It has to be set
    // before SDL_Init, which picks the driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    // The device must be open before samples are loaded, because the mixer converts each one to
    // the device's format.
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    for (const char* f : {"punch-high1_low.mp3", "gong1.mp3", "zek__KO.mp3", "yomi_1.mp3", "talk_2.mp3"}) {
        Mix_Chunk* chunk = Mix_LoadWAV((kOutput + "/" + f).c_str());
        EXPECT_NE(chunk, nullptr) << f << ": " << Mix_GetError();
        if (chunk) {
            // The length is in bytes after conversion. With 16-bit stereo a frame takes 4 bytes,
            // so 1000 bytes are 250 frames, about 6 ms at 44100 Hz.
            EXPECT_GT(chunk->alen, 1000u) << f;
            Mix_FreeChunk(chunk);
        }
    }
    // Loops are loaded through the music interface, which is separate from the one for samples.
    for (const char* f : {"box_bgm1.mp3", "box_bgm_kekka.mp3"}) {
        Mix_Music* music = Mix_LoadMUS((kOutput + "/" + f).c_str());
        EXPECT_NE(music, nullptr) << f << ": " << Mix_GetError();
        if (music)
            Mix_FreeMusic(music);
    }
    // Samples and music have been freed by now, as they must be before the mixer shuts down.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Every effect is heard at about one loudness: none stands out above the others (a wrong answer or
// the game-over sting must not be louder than the punches). The quiet "_low" variants are not compared.
TEST(SoundPackOutput, EffectsShareOneLoudness)
{
    const Catalog c = committedCatalog();
    std::vector<std::pair<double, std::string>> levels;
    for (const SoundJob& job : c.jobs()) {
        // Quiet copies are recognised by their recipe type, not by "_low" in the name.
        if (job.kind != "effect" || job.recipe.rfind("quieter", 0) == 0)
            continue;
        Decoded d;
        ASSERT_TRUE(decode(kOutput + "/" + job.file, d)) << job.file;
        // Converted to decibels, where twice the loudness value is about 6 dB more, so the limits
        // below are ratios and not absolute levels.
        levels.emplace_back(20.0 * std::log10(dsp::loudness(d.samples, static_cast<double>(d.rate))), job.file);
    }
    // Enough effects must be there for the median to mean something, and the list must not be
    // empty when it is indexed.
    ASSERT_GT(levels.size(), 20u);
    std::sort(levels.begin(), levels.end());
    // With an even count this is the upper of the two middle values: for 24 effects, the 13th from
    // the quietest.
    const double median = levels[levels.size() / 2].first;
    // Lists all levels from quiet to loud, so a failure shows which effect is out of line.
    std::string table;
    for (const auto& [db, file] : levels)
        table += file + " " + std::to_string(db) + " dB\n";
    // The limits are lopsided on purpose of the check: the loudest may be 1.5 dB above the median,
    // a ratio of about 1.19, while quieter effects get room within a total spread of 12 dB, a
    // ratio of about 4.
    EXPECT_LE(levels.back().first - median, 1.5) << table;
    EXPECT_LE(levels.back().first - levels.front().first, 12.0) << table;
}

// The learner must hear the voices over the music: at the volume the game plays its music (0.6),
// the loudest stretch of every music loop stays at least 6 dB under the median letter or word voice.
TEST(SoundPackOutput, VoicesStandAboveTheMusic)
{
    constexpr double kMusicPlayVolume = 0.6, kHeadroomDb = 6.0;
    const Catalog c = committedCatalog();
    std::vector<double> voices;
    std::vector<std::pair<double, std::string>> music;
    for (const SoundJob& job : c.jobs()) {
        if (job.kind != "voice" && job.kind != "music")
            continue;
        Decoded d;
        ASSERT_TRUE(decode(kOutput + "/" + job.file, d)) << job.file;
        const double db = 20.0 * std::log10(dsp::loudness(d.samples, static_cast<double>(d.rate)));
        if (job.kind == "voice")
            voices.push_back(db);
        else
            music.emplace_back(db + 20.0 * std::log10(kMusicPlayVolume), job.file);
    }
    ASSERT_GT(voices.size(), 100u);
    ASSERT_EQ(music.size(), 5u);
    std::sort(voices.begin(), voices.end());
    const double median = voices[voices.size() / 2];
    for (const auto& [db, file] : music)
        EXPECT_LE(db, median - kHeadroomDb) << file << " plays at " << db << " dB, the median voice is " << median
                                            << " dB (quietest " << voices.front() << ", loudest " << voices.back()
                                            << ")";
}

// The pitch of a decoded voice, one value per 20 ms where it is voiced (normalised autocorrelation
// of a 30 ms frame at least 0.5, pitch 70 to 390 Hz).
std::vector<double> pitchTrack(const Decoded& d)
{
    const std::size_t win = static_cast<std::size_t>(0.03 * d.rate), hop = static_cast<std::size_t>(0.02 * d.rate);
    const std::size_t lo = static_cast<std::size_t>(d.rate / 390), hi = static_cast<std::size_t>(d.rate / 70);
    std::vector<double> track;
    for (std::size_t s = 0; s + win + hi < d.samples.size(); s += hop) {
        double e = 0;
        for (std::size_t i = 0; i < win; ++i)
            e += static_cast<double>(d.samples[s + i]) * d.samples[s + i];
        if (e / win < 1e-4)
            continue;
        double best = 0;
        std::size_t lag = 0;
        for (std::size_t l = lo; l <= hi; ++l) {
            double c = 0;
            for (std::size_t i = 0; i < win; ++i)
                c += static_cast<double>(d.samples[s + i]) * d.samples[s + i + l];
            if (c / e > best) {
                best = c / e;
                lag = l;
            }
        }
        if (best >= 0.5)
            track.push_back(static_cast<double>(d.rate) / static_cast<double>(lag));
    }
    return track;
}

// A word said on its own ends on a short fall: over its last quarter second of voice the pitch
// falls from its top by several semitones instead of lying flat at the bottom of the voice.
TEST(SoundPackOutput, WordsEndOnAFall)
{
    const Catalog c = committedCatalog();
    std::vector<double> falls;
    for (const SoundJob& job : c.jobs()) {
        if (job.kind != "voice" || job.file.rfind("yomi_", 0) == 0 || job.text.size() < 6 || falls.size() >= 150)
            continue;
        Decoded d;
        ASSERT_TRUE(decode(kOutput + "/" + job.file, d)) << job.file;
        const std::vector<double> track = pitchTrack(d);
        if (track.size() < 13)
            continue;
        const double top = *std::max_element(track.end() - 13, track.end());
        falls.push_back(12.0 * std::log2(top / track.back()));
    }
    ASSERT_GE(falls.size(), 100u);
    std::sort(falls.begin(), falls.end());
    EXPECT_GE(falls[falls.size() / 2], 2.5) << "median fall at the end of a word, in semitones";
    EXPECT_GE(falls[falls.size() / 10], 1.5) << "the tenth smallest fall of a hundred, in semitones";
}

// A tense consonant is heard apart from the plain and the aspirated one: no two letters read apart
// (in kana and in Latin letters) share one voice (samples compared after decoding, not bytes).
TEST(SoundPackOutput, LettersWithDifferentReadingsSoundDifferent)
{
    const Catalog c = committedCatalog();
    // Keyed by file name so that a voice job can be matched with its letter; a reading the table
    // lacks becomes an empty string.
    std::map<std::string, std::pair<std::string, std::string>> readings; // voice file -> kana, roma
    for (const auto& row : readRows(kContent + "/runel_moji.plist"))
        if (row.count("No"))
            readings["yomi_" + row.at("No") + ".mp3"] = {row.count("Kana") ? row.at("Kana") : "",
                                                         row.count("Roma") ? row.at("Roma") : ""};
    struct Voice {
        std::string file, text;
        Decoded sound;
    };
    std::vector<Voice> voices;
    for (const SoundJob& job : c.jobs()) {
        if (job.kind != "voice" || job.file.rfind("yomi_", 0) != 0)
            continue;
        Voice v{job.file, job.text, {}};
        ASSERT_TRUE(decode(kOutput + "/" + job.file, v.sound)) << job.file;
        // Moved, not copied, since each entry carries all its decoded samples.
        voices.push_back(std::move(v));
    }
    ASSERT_GT(voices.size(), 20u);
    // Near-identical: about the same length and a waveform that matches sample for sample.
    auto alike = [](const Decoded& a, const Decoded& b) {
        const std::size_t n = std::min(a.samples.size(), b.samples.size());
        const std::size_t m = std::max(a.samples.size(), b.samples.size());
        // Lengths more than 3% apart count as different: with 10000 and 9600 samples the gap of
        // 400 is over the limit of 300. An empty sound is like no other.
        if (n == 0 || double(m - n) > 0.03 * double(m))
            return false;
        double ab = 0, aa = 0, bb = 0;
        for (std::size_t i = 0; i < n; ++i) {
            ab += double(a.samples[i]) * b.samples[i];
            aa += double(a.samples[i]) * a.samples[i];
            bb += double(b.samples[i]) * b.samples[i];
        }
        // This is the normalised correlation, 1 for the same waveform even when one is louder,
        // because scaling cancels out. The tests for zero energy come first to keep silent sounds
        // from causing a division by zero.
        return aa > 0 && bb > 0 && ab / std::sqrt(aa * bb) > 0.98;
    };
    // Both readings must differ. Letters that share the kana or the Latin spelling may share a
    // voice, and so may two letters that both lack one of them.
    auto readApart = [&](const Voice& a, const Voice& b) {
        const auto& ra = readings[a.file];
        // Looking up a file without a row adds an empty entry; ra stays valid because inserting
        // into a std::map does not move its elements.
        const auto& rb = readings[b.file];
        return ra.first != rb.first && ra.second != rb.second;
    };
    // j starts after i, so each pair is compared once and no voice with itself: 21 voices make 210
    // pairs.
    for (std::size_t i = 0; i < voices.size(); ++i)
        for (std::size_t j = i + 1; j < voices.size(); ++j)
            if (readApart(voices[i], voices[j])) {
                // EXPECT lets the loop go on, so one run reports all the pairs that clash.
                EXPECT_FALSE(alike(voices[i].sound, voices[j].sound))
                    << voices[i].file << " (" << voices[i].text << ") and " << voices[j].file << " ("
                    << voices[j].text << ") sound the same";
            }
}
