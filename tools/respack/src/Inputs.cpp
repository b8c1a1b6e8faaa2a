/*
 * Reads the generator's inputs into memory and condenses them into two digests. Inputs::load runs
 * first and fills everything: picture rows, texts, text boxes and the property lists, in that
 * order, stopping at the first problem with a message in error and leaving what it had read so
 * far. text() and box() then answer lookups from the filled maps and fall back to a default when a
 * key is absent. The raw bytes of the files, not the parsed values, go through hashHex, so even an
 * edited comment line changes a digest.
 */
#include "Inputs.hpp"

#include <plist/plist.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace respack {

namespace {

bool readFile(const std::string& path, std::string& out)
{
    // Binary mode keeps the bytes as they are on disk, so the digests do not depend on newline
    // translation.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Keeps empty fields, so the count is the number of tabs plus one: "a", tab, tab, "b" gives three
// fields and a trailing tab gives an empty last one. The column checks in load rely on this.
std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> f;
    std::size_t s = 0;
    while (true) {
        const std::size_t t = line.find('\t', s);
        f.push_back(line.substr(s, t == std::string::npos ? std::string::npos : t - s));
        if (t == std::string::npos)
            return f;
        s = t + 1;
    }
}

// Array-of-dictionaries property list; null on failure.
plist_t readArray(const std::string& path, std::string& bytes, std::string& error)
{
    if (!readFile(path, bytes)) {
        error = path + ": cannot read";
        return nullptr;
    }
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    // On success the caller owns root and must free it with plist_free; on failure it is freed
    // here. bytes keeps the raw file for the digest.
    if (!root || plist_get_node_type(root) != PLIST_ARRAY) {
        if (root)
            plist_free(root);
        error = path + ": root is not an array";
        return nullptr;
    }
    return root;
}

// A missing key or a value of another type gives an empty string. libplist hands out a malloc'ed
// copy, which is freed here after being copied into s.
std::string str(plist_t dict, const char* key)
{
    plist_t n = plist_dict_get_item(dict, key);
    if (!n || plist_get_node_type(n) != PLIST_STRING)
        return {};
    char* v = nullptr;
    plist_get_string_val(n, &v);
    std::string s = v ? v : "";
    std::free(v);
    return s;
}

long integer(plist_t dict, const char* key)
{
    plist_t n = plist_dict_get_item(dict, key);
    // A missing or non-integer value counts as 0, the same as a stored 0.
    if (!n || plist_get_node_type(n) != PLIST_UINT)
        return 0;
    std::uint64_t v = 0;
    plist_get_uint_val(n, &v);
    return static_cast<long>(v);
}

void addChars(const std::string& s, std::set<std::string>& seen, std::string& out)
{
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the UTF-8 character: 0x41 is one byte, 0xE3 starts
        // three. A sequence cut off at the end is taken as it is, because substr stops at the end
        // of the string.
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const std::string ch = s.substr(i, n);
        // insert reports true on the first sighting, so out keeps the order of first appearance:
        // "ABA" adds "AB". The set spans calls, which removes repeats across both letter files.
        if (seen.insert(ch).second)
            out += ch;
        i += n;
    }
}

} // namespace

std::string hashHex(const std::string& data)
{
    // FNV-1a, 64 bits, twice with different seeds: enough to tell stale outputs apart.
    std::uint64_t a = 1469598103934665603ull, b = 0x84222325cbf29ce4ull;
    for (unsigned char c : data) {
        // Both hashes use the same multiplier; the constant added to b makes its steps differ as
        // well as its seed. The unsigned arithmetic is meant to wrap.
        a = (a ^ c) * 1099511628211ull;
        b = (b ^ c) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
    }
    // Two zero-padded 16-digit numbers and the terminator take 33 bytes.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return buf;
}

bool Inputs::load(const std::string& tableFile, const std::string& textFile, const std::string& dataDir,
                  std::string& error)
{
    std::string table;
    if (!readFile(tableFile, table)) {
        error = tableFile + ": cannot read";
        return false;
    }
    std::istringstream lines(table);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;
        const auto f = splitTabs(line);
        if (f.size() != 7) {
            error = tableFile + ":" + std::to_string(lineNo) + ": expected 7 columns";
            return false;
        }
        Row r;
        r.kind = f[0];
        r.name = f[1];
        r.sheet = f[2];
        r.w = std::atoi(f[3].c_str());
        r.h = std::atoi(f[4].c_str());
        r.style = f[5];
        r.arg = f[6];
        r.lang = "ja";
        // Splits at the last "@": "btn.quit@en" becomes arg "btn.quit" and lang "en". Without one
        // the language stays "ja". r.line keeps the unsplit line.
        if (const auto at = r.arg.rfind('@'); at != std::string::npos) {
            r.lang = r.arg.substr(at + 1);
            r.arg = r.arg.substr(0, at);
        }
        r.line = line;
        // atoi turns text that is no number into 0, so a bad size is caught here too. Sheets may
        // leave theirs at 0.
        if (r.kind != "sheet" && (r.w <= 0 || r.h <= 0)) {
            error = tableFile + ":" + std::to_string(lineNo) + ": " + r.name + " needs a size";
            return false;
        }
        rows.push_back(std::move(r));
    }

    std::string textBytes;
    if (!readFile(textFile, textBytes)) {
        error = textFile + ": cannot read";
        return false;
    }
    textDigest = hashHex(textBytes);
    std::istringstream tl(textBytes);
    lineNo = 0;
    while (std::getline(tl, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;
        auto f = splitTabs(line);
        if (f.size() != 5) {
            error = textFile + ":" + std::to_string(lineNo) + ": expected key and four languages";
            return false;
        }
        // The order of the four strings is the one text() indexes. A repeated key replaces the
        // earlier entry.
        texts_[f[0]] = {f[1], f[2], f[3], f[4]};
    }

    // The text boxes sit next to the texts; they change how the texts are drawn.
    const std::size_t slash = textFile.rfind('/');
    // "data/texts.tsv" leads to "data/boxes.tsv"; a bare file name looks in the current directory.
    const std::string boxFile = (slash == std::string::npos ? std::string() : textFile.substr(0, slash + 1)) + "boxes.tsv";
    std::string boxBytes;
    if (!readFile(boxFile, boxBytes)) {
        error = boxFile + ": cannot read";
        return false;
    }
    textDigest = hashHex(textBytes + boxBytes);
    std::istringstream bl(boxBytes);
    lineNo = 0;
    while (std::getline(bl, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;
        const auto f = splitTabs(line);
        if (f.size() != 9) {
            error = boxFile + ":" + std::to_string(lineNo) + ": expected style, part and seven numbers";
            return false;
        }
        TextBox b;
        b.x = std::atof(f[2].c_str());
        b.y = std::atof(f[3].c_str());
        b.w = std::atof(f[4].c_str());
        b.h = std::atof(f[5].c_str());
        b.size = std::atof(f[6].c_str());
        b.lines = std::atoi(f[7].c_str());
        // drawSlide divides by cols, so it must not be 0.
        b.cols = std::max(1, std::atoi(f[8].c_str()));
        boxes_[f[0] + "." + f[1]] = b;
    }

    std::string all;
    std::string bytes;
    std::set<std::string> kanaSeen, romaSeen;
    for (const char* file : {"runel_hangiri.plist", "runel_moji.plist"}) {
        plist_t root = readArray(dataDir + "/" + file, bytes, error);
        if (!root)
            return false;
        all += bytes;
        // Both files feed the reading characters, but the split letters come from the first alone.
        const bool split = std::string(file) == "runel_hangiri.plist";
        for (std::uint32_t i = 0; i < plist_array_get_size(root); ++i) {
            plist_t d = plist_array_get_item(root, i);
            addChars(str(d, "Kana"), kanaSeen, kanaChars);
            addChars(str(d, "Roma"), romaSeen, romaChars);
            if (split)
                splitLetters.push_back({static_cast<int>(integer(d, "No")), str(d, "Runel")});
        }
        plist_free(root);
    }
    if (plist_t root = readArray(dataDir + "/menuTraining.plist", bytes, error)) {
        all += bytes;
        for (std::uint32_t i = 0; i < plist_array_get_size(root); ++i) {
            plist_t d = plist_array_get_item(root, i);
            TrainingCourse c{static_cast<int>(integer(d, "No")), str(d, "Runel"), static_cast<int>(integer(d, "Sno"))};
            // Keyed by number, so a later course with the same number wins.
            training[c.no] = c;
        }
        plist_free(root);
    } else {
        return false;
    }
    if (plist_t root = readArray(dataDir + "/dorvapp.plist", bytes, error)) {
        all += bytes;
        for (std::uint32_t i = 0; i < plist_array_get_size(root); ++i) {
            const std::string icon = str(plist_array_get_item(root, i), "iconpath");
            // Names come from a data file: keep them to plain file names inside the pack.
            if (!icon.empty() && icon.find('/') == std::string::npos && icon.find("..") == std::string::npos)
                icons.push_back(icon);
        }
        plist_free(root);
    } else {
        return false;
    }
    dataDigest = hashHex(all);
    return true;
}

TextBox Inputs::box(const std::string& style, const std::string& part) const
{
    const auto it = boxes_.find(style + "." + part);
    // The default box has zero sizes but cols 1, so dividing by cols still works.
    return it == boxes_.end() ? TextBox{} : it->second;
}

std::string Inputs::text(const std::string& key, const std::string& lang) const
{
    auto it = texts_.find(key);
    if (it == texts_.end())
        return key;
    // A language other than en, fr or es reads the Japanese text at index 0.
    const int i = lang == "en" ? 1 : lang == "fr" ? 2 : lang == "es" ? 3 : 0;
    return it->second[static_cast<std::size_t>(i)];
}

} // namespace respack
