/*
 * Builds the list of sounds to produce, each a job with a file name, kind, recipe, spoken text and
 * the place it came from. Jobs come from a tab-separated sound table and from property lists of
 * letters and words, and both routes end in addJob, which keeps one job per file name. The voice
 * rules turn a word's mode, group and number into a file name, so they must be loaded before
 * addVoices, or words end as warnings instead of jobs. Hard errors stop a load with false and a
 * message, leaving what was already added in place; milder trouble goes to warnings_ and loading
 * goes on.
 */
#include "Catalog.hpp"

#include "Effects.hpp"
#include "Recipe.hpp"

#include <plist/plist.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Empty cells between tabs are kept, but getline yields nothing after a final tab: "a\t\tb" gives
// three cells, "a\tb\t" gives two. The cell counts checked by the table loaders depend on this.
std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> out;
    std::string cell;
    std::stringstream in(line);
    while (std::getline(in, cell, '\t'))
        out.push_back(cell);
    return out;
}

// Appends to lines without clearing it. Blank lines are kept, so index + 1 is the line number the
// loaders put in their messages.
bool readLines(const std::string& path, std::vector<std::string>& lines, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        // Tables saved with CRLF endings would otherwise carry the '\r' into their last cell, a
        // recipe or a file pattern.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return true;
}

// Reads an array-of-dictionaries property list.
bool readRows(const std::string& path, plist_t& root, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string data = ss.str();
    // On success the caller owns root and must plist_free it. On failure it is null and there is
    // nothing to free.
    root = nullptr;
    // Binary property lists begin with the bytes "bplist"; everything else is handed to the XML
    // parser, and text it cannot parse leaves root null.
    if (data.compare(0, 6, "bplist") == 0)
        plist_from_bin(data.data(), static_cast<uint32_t>(data.size()), &root);
    else
        plist_from_xml(data.data(), static_cast<uint32_t>(data.size()), &root);
    if (!root || plist_get_node_type(root) != PLIST_ARRAY) {
        if (root)
            plist_free(root);
        root = nullptr;
        error = path + ": not a property list holding an array";
        return false;
    }
    return true;
}

// Leaves out unchanged when the key is missing or holds something other than an integer node, so
// false covers both cases.
bool intOf(plist_t dict, const char* key, int& out)
{
    plist_t n = plist_dict_get_item(dict, key);
    if (!n || plist_get_node_type(n) != PLIST_UINT)
        return false;
    uint64_t v = 0;
    plist_get_uint_val(n, &v);
    out = static_cast<int>(v);
    return true;
}

// Same contract as intOf: out is written only when the key holds a string node.
bool textOf(plist_t dict, const char* key, std::string& out)
{
    plist_t n = plist_dict_get_item(dict, key);
    if (!n || plist_get_node_type(n) != PLIST_STRING)
        return false;
    char* s = nullptr;
    plist_get_string_val(n, &s);
    out = s ? s : "";
    // libplist returns a newly allocated copy of the string, which the caller has to release.
    free(s);
    return true;
}

// Characters by the lead byte, as the game splits words.
std::vector<std::string> characters(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // UTF-8 lead bytes give the length: 0x41 is 1 byte, 0xC3 is 2, 0xE3 is 3 and 0xF0 is 4. If
        // the text ends inside a character, substr returns the shorter rest and i passes the end,
        // which stops the loop.
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

// "3-7" gives 3 and 7, a single "5" gives 5 and 5, and "7-3" is refused. "0" gives 0 and 0, which
// wordVoiceFile takes as every group.
bool parseRange(const std::string& cell, int& first, int& last)
{
    if (std::sscanf(cell.c_str(), "%d-%d", &first, &last) == 2)
        return first <= last;
    if (std::sscanf(cell.c_str(), "%d", &first) == 1) {
        last = first;
        return true;
    }
    return false;
}

// With two set, a fills the first number and b the second; otherwise b is ignored. The result is
// cut at 127 characters.
std::string formatted(const std::string& pattern, int a, int b, bool two)
{
    char buf[128];
    if (two)
        std::snprintf(buf, sizeof buf, pattern.c_str(), a, b);
    else
        std::snprintf(buf, sizeof buf, pattern.c_str(), a);
    return buf;
}

// Counts only a literal "%d". A padded form such as "%03d" is not counted, so "w%03d.mp3" counts
// as 0 and its rule is refused.
int countConversions(const std::string& pattern)
{
    int n = 0;
    for (std::size_t p = pattern.find("%d"); p != std::string::npos; p = pattern.find("%d", p + 2))
        ++n;
    return n;
}

// Kinds a table row may use. "voice" is absent because those jobs are made by addVoices.
const char* const kKinds[] = {"effect", "music", "announcer"};

} // namespace

// Returning true does not mean a job was added: a repeat of a file name can also be accepted and
// dropped. Only a conflict returns false.
bool Catalog::addJob(SoundJob job, std::string& error)
{
    auto found = byFile_.find(job.file);
    if (found != byFile_.end()) {
        const SoundJob& first = jobs_[found->second];
        // The origin is left out of the comparison, since two places may ask for the same sound.
        if (first.kind == job.kind && first.recipe == job.recipe && first.text == job.text)
            return true; // the same sound asked for twice
        // Two words may map to one voice file with different texts. The first one added wins, so
        // the order in which word lists are read decides what is spoken.
        if (job.kind == "voice" && first.kind == "voice") {
            warnings_.push_back(job.file + ": " + job.origin + " says \"" + job.text + "\" but " + first.origin +
                                " already says \"" + first.text + "\"; keeping the first");
            return true;
        }
        error = job.file + ": " + job.origin + " repeats " + first.origin;
        return false;
    }
    // The index is taken before the push, when size() is still the new job's slot, and job.file is
    // read before job is moved away. Indexes stay valid when jobs_ reallocates, where pointers
    // would not.
    byFile_[job.file] = jobs_.size();
    jobs_.push_back(std::move(job));
    return true;
}

// Checks each row's cells, recipe and kind before adding it, then checks the links between rows
// once the whole table is in.
bool Catalog::loadSoundTable(const std::string& path, std::string& error)
{
    std::vector<std::string> lines;
    if (!readLines(path, lines, error))
        return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string where = path + ":" + std::to_string(i + 1);
        if (lines[i].empty() || lines[i][0] == '#')
            continue;
        const std::vector<std::string> cells = splitTabs(lines[i]);
        if (cells.size() != 3) {
            error = where + ": want 3 tab-separated cells (name, kind, recipe), found " + std::to_string(cells.size());
            return false;
        }
        if (std::find(std::begin(kKinds), std::end(kKinds), cells[1]) == std::end(kKinds)) {
            error = where + ": unknown kind \"" + cells[1] + "\"";
            return false;
        }
        // The length test comes first so that size() - 4 cannot wrap around for short names; it
        // also refuses a bare ".mp3".
        if (cells[0].size() < 5 || cells[0].substr(cells[0].size() - 4) != ".mp3" ||
            cells[0].find('/') != std::string::npos) {
            error = where + ": name \"" + cells[0] + "\" must be a plain .mp3 file name";
            return false;
        }
        Recipe r;
        std::string why;
        if (!Recipe::parse(cells[2], r, why)) {
            error = where + ": " + why;
            return false;
        }
        const bool known = isEffectType(r.type()) || r.type() == "loop" || r.type() == "speak" || r.type() == "quieter";
        if (!known) {
            error = where + ": unknown recipe type \"" + r.type() + "\"";
            return false;
        }
        // Compares two truths, so it catches both a music row without a loop and a loop under
        // another kind.
        if ((cells[1] == "music") != (r.type() == "loop")) {
            error = where + ": music rows, and only they, use \"loop\" recipes";
            return false;
        }
        if (r.type() == "speak" && r.text("text", "").empty()) {
            error = where + ": \"speak\" needs text=";
            return false;
        }
        SoundJob job{cells[0], cells[1], cells[2], r.text("text", ""), where};
        if (!addJob(std::move(job), error))
            return false;
    }
    // Quieter rows must name a louder row of the table.
    for (const SoundJob& job : jobs_) {
        // This waits for a second pass so that a quieter row may stand above the louder row it
        // names. The base recipe and gain found here are thrown away; only the check matters.
        std::string base;
        double gain = 0;
        Recipe r;
        std::string why;
        if (Recipe::parse(job.recipe, r, why) && r.type() == "quieter" && !resolveQuieter(job, base, gain, error))
            return false;
    }
    return true;
}

// Finds the recipe that a quieter job scales down, and the gain to apply. baseRecipe is set only
// on success, while gain may already have changed when the call fails.
bool Catalog::resolveQuieter(const SoundJob& job, std::string& baseRecipe, double& gain, std::string& error) const
{
    Recipe r;
    if (!Recipe::parse(job.recipe, r, error))
        return false;
    const std::string of = r.text("of", "");
    auto it = byFile_.find(of);
    if (it == byFile_.end()) {
        error = job.origin + ": quieter sound of \"" + of + "\", which the table does not have";
        return false;
    }
    Recipe base;
    if (!Recipe::parse(jobs_[it->second].recipe, base, error))
        return false;
    // Only one step is allowed, so there are no chains or cycles to follow. A row that names
    // itself is refused here too.
    if (base.type() == "quieter") {
        error = job.origin + ": \"" + of + "\" is itself a quieter sound";
        return false;
    }
    gain = r.number("gain", 0.4);
    // Written as a negated range so that a NaN gain, for which both comparisons are false, is
    // refused as well.
    if (!(gain > 0 && gain < 1)) {
        error = job.origin + ": gain must lie between 0 and 1";
        return false;
    }
    baseRecipe = jobs_[it->second].recipe;
    return true;
}

// Reads two kinds of row: "mode" rows map mode numbers to a family, and "file" rows say how a
// family's groups are named. File rows keep their order, which matters to wordVoiceFile.
bool Catalog::loadVoiceRules(const std::string& path, std::string& error)
{
    std::vector<std::string> lines;
    if (!readLines(path, lines, error))
        return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string where = path + ":" + std::to_string(i + 1);
        if (lines[i].empty() || lines[i][0] == '#')
            continue;
        const std::vector<std::string> c = splitTabs(lines[i]);
        if (c.size() == 3 && c[0] == "mode") {
            // One row may list several modes: "1,2,5" gives all three the same family. A later row
            // for the same mode replaces the earlier one.
            std::stringstream in(c[1]);
            std::string m;
            while (std::getline(in, m, ','))
                modeFamily_[std::stoi(m)] = c[2];
            continue;
        }
        FileRule rule;
        // parseRange fills rule.first and rule.last as part of the condition, so a bad range falls
        // through to the error below.
        if ((c.size() == 4 || c.size() == 5) && c[0] == "file" && parseRange(c[2], rule.first, rule.last)) {
            rule.family = c[1];
            rule.pattern = c[3];
            // -1 marks a rule whose file names do not contain the group.
            rule.offset = c.size() == 5 ? std::stoi(c[4]) : -1;
            // Patterns with an offset need two numbers, group then word; those without need one.
            // The check keeps the arguments passed by formatted in step with the pattern.
            if (countConversions(rule.pattern) != (rule.offset >= 0 ? 2 : 1)) {
                error = where + ": pattern \"" + rule.pattern + "\" does not match its offset column";
                return false;
            }
            fileRules_.push_back(rule);
            continue;
        }
        error = where + ": want \"mode<TAB>modes<TAB>family\" or \"file<TAB>family<TAB>groups<TAB>pattern[<TAB>offset]\"";
        return false;
    }
    return true;
}

// Returns an empty string when the mode has no family or no rule covers the group. The first
// matching rule wins, so a narrow range must stand above a wider one of the same family.
std::string Catalog::wordVoiceFile(int mode, int group, int n) const
{
    auto fam = modeFamily_.find(mode);
    if (fam == modeFamily_.end())
        return "";
    for (const FileRule& rule : fileRules_) {
        if (rule.family != fam->second)
            continue;
        // A rule with no groups (0) covers every group.
        if (rule.first != 0 && (group < rule.first || group > rule.last))
            continue;
        // With offset 10 and pattern "w%d_%d.mp3", group 12 and word 3 give "w2_3.mp3". Without an
        // offset only the word number is used.
        return rule.offset >= 0 ? formatted(rule.pattern, group - rule.offset, n, true)
                                : formatted(rule.pattern, n, 0, false);
    }
    return "";
}

// Reads the letter table first, as the split list and the words are both checked against it. Word
// jobs are added while the lists are read; letter jobs follow at the end, once all needed letters
// are known.
bool Catalog::addVoices(const std::string& contentDir, std::string& error)
{
    const std::string letterFile = contentDir + "/runel_moji.plist";
    plist_t letters = nullptr;
    if (!readRows(letterFile, letters, error))
        return false;
    std::map<std::string, int> numberOf;
    std::map<int, std::string> textOfNumber;
    for (uint32_t i = 0; i < plist_array_get_size(letters); ++i) {
        plist_t row = plist_array_get_item(letters, i);
        int no = 0;
        std::string runel;
        if (plist_get_node_type(row) != PLIST_DICT || !intOf(row, "No", no) || !textOf(row, "Runel", runel)) {
            plist_free(letters);
            error = letterFile + ": entry " + std::to_string(i + 1) + " lacks \"No\" or \"Runel\"";
            return false;
        }
        // emplace keeps the first entry when a letter or a number is repeated, so later duplicates
        // have no effect on that map.
        numberOf.emplace(runel, no);
        textOfNumber.emplace(no, runel);
    }
    plist_free(letters);

    std::vector<int> wanted;
    auto wantLetter = [&](int no) { wanted.push_back(no); };
    // Blanks and these two punctuation marks have no reading of their own and get no letter sound.
    auto silent = [](const std::string& ch) { return ch.empty() || ch == " " || ch == "?" || ch == "!"; };

    const std::string splitFile = contentDir + "/runel_hangiri.plist";
    plist_t split = nullptr;
    if (!readRows(splitFile, split, error))
        return false;
    for (uint32_t i = 0; i < plist_array_get_size(split); ++i) {
        plist_t row = plist_array_get_item(split, i);
        int no = 0;
        if (plist_get_node_type(row) != PLIST_DICT || !intOf(row, "MojiNum", no)) {
            plist_free(split);
            error = splitFile + ": entry " + std::to_string(i + 1) + " lacks \"MojiNum\"";
            return false;
        }
        // An unknown letter number costs only a warning, whereas an entry without "MojiNum" stops
        // the load.
        if (!textOfNumber.count(no)) {
            std::string runel;
            textOf(row, "Runel", runel);
            warnings_.push_back(splitFile + ": entry " + std::to_string(i + 1) + " (\"" + runel + "\") names letter " +
                                std::to_string(no) + ", which the letter table lacks");
            continue;
        }
        wantLetter(no);
    }
    plist_free(split);

    std::vector<fs::path> lists;
    for (const auto& entry : fs::directory_iterator(contentDir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("runel_tango", 0) == 0 && entry.path().extension() == ".plist")
            lists.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting makes the jobs, the warnings and the choice of the
    // first text for a shared file the same on each run.
    std::sort(lists.begin(), lists.end());
    if (lists.empty()) {
        error = contentDir + ": no word lists (runel_tango*.plist)";
        return false;
    }
    for (const fs::path& list : lists) {
        plist_t words = nullptr;
        if (!readRows(list.string(), words, error))
            return false;
        const std::string name = list.filename().string();
        for (uint32_t i = 0; i < plist_array_get_size(words); ++i) {
            plist_t row = plist_array_get_item(words, i);
            int no = 0, gno = 0, mode = 0;
            std::string runel;
            if (plist_get_node_type(row) != PLIST_DICT || !intOf(row, "No", no) || !intOf(row, "Gno", gno) ||
                !intOf(row, "Mode", mode) || !textOf(row, "Runel", runel)) {
                plist_free(words);
                error = list.string() + ": entry " + std::to_string(i + 1) +
                        " lacks one of \"No\", \"Gno\", \"Mode\", \"Runel\"";
                return false;
            }
            // Letters are collected before the word's file name is looked up, so a word without a
            // voice file still brings in its letters.
            for (const std::string& ch : characters(runel)) {
                if (silent(ch))
                    continue;
                auto it = numberOf.find(ch);
                if (it == numberOf.end()) {
                    warnings_.push_back(name + ": word " + std::to_string(no) + " (\"" + runel + "\") has \"" + ch +
                                        "\", which the letter table lacks");
                    continue;
                }
                wantLetter(it->second);
            }
            const std::string file = wordVoiceFile(mode, gno, no);
            if (file.empty()) {
                warnings_.push_back(name + ": word " + std::to_string(no) + " (mode " + std::to_string(mode) +
                                    ", group " + std::to_string(gno) + ") has no voice file");
                continue;
            }
            // Word jobs share one recipe, so for two words with the same file it is the text that
            // tells addJob whether they agree.
            SoundJob job{file, "voice", "speak kind=word", runel, name + " word " + std::to_string(no)};
            if (!addJob(std::move(job), error)) {
                plist_free(words);
                return false;
            }
        }
        plist_free(words);
    }

    // Common letters were pushed many times. unique drops only neighbouring repeats, hence the
    // sort before it.
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    for (int no : wanted) {
        // Each wanted number is already a key of textOfNumber, so the [] lookup adds no empty
        // entry.
        const std::string& text = textOfNumber[no];
        // Numbers from the split list were not tested for silence when collected, so the test is
        // made here.
        if (silent(text))
            continue;
        SoundJob job{"yomi_" + std::to_string(no) + ".mp3", "voice", "speak kind=letter", text,
                     "letter " + std::to_string(no)};
        if (!addJob(std::move(job), error))
            return false;
    }
    return true;
}
