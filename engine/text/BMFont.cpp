/*
 * Parses the text of a bitmap font into glyph, kerning and page tables, then uses them to turn
 * strings into positioned quads. Loading goes through a static map keyed by resource name: on a
 * miss the file is read and parsed, its page pictures are fetched, glyphs that overrun their
 * picture are removed, and the font, or null, is stored. Layout only reads the tables. It works in
 * two passes because alignment needs the widest line, known only once all lines are placed.
 */
#include "engine/text/BMFont.hpp"

#include "engine/base/Log.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/text/Utf8.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>

namespace eng {

namespace {

constexpr const char* kTag = "BMFont";

struct Attributes {
    // The transparent comparator lets find() look up a string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> values;

    const std::string* find(std::string_view key) const
    {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }
};

// Splits `tag key=value key="quoted value" ...`.
bool tokenize(std::string_view line, std::string& tag, Attributes& attrs, std::string& error)
{
    std::size_t i = 0;
    const auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
    };
    skipSpace();
    const std::size_t tagStart = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        ++i;
    tag.assign(line.substr(tagStart, i - tagStart));
    while (true) {
        skipSpace();
        // Success is reported only here, between attributes. A blank line leaves the tag empty and
        // succeeds; parse() then ignores it.
        if (i >= line.size())
            return true;
        const std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t')
            ++i;
        std::string key(line.substr(keyStart, i - keyStart));
        // The equals sign must touch the key: in `x =5` the key ends at the space and the line is
        // rejected. parse() tokenizes each line before looking at its tag, so this fails the font
        // even for tags it would ignore.
        if (i >= line.size() || line[i] != '=') {
            error = "\"" + key + "\" has no value";
            return false;
        }
        ++i; // '='
        std::string value;
        if (i < line.size() && line[i] == '"') {
            // The next quote ends the value, with no escapes, so `file="a b.png"` yields a b.png
            // with its space.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "unterminated quote in \"" + key + "\"";
                return false;
            }
            value.assign(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            // An unquoted value may be empty, as in `x= y=3`; toInt() rejects it later if a number
            // is needed.
            const std::size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                ++i;
            value.assign(line.substr(valueStart, i - valueStart));
        }
        // A key repeated on one line keeps its last value.
        attrs.values[std::move(key)] = std::move(value);
    }
}

std::optional<long> toInt(const std::string& s)
{
    long v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    // The whole string must be the number: "12px" stops early, and an empty or overflowing value
    // sets ec.
    if (ec != std::errc() || p != end)
        return std::nullopt;
    return v;
}

using FontMap = std::unordered_map<std::string, std::shared_ptr<const BMFont>>;

FontMap& fontCache()
{
    static FontMap cache;
    return cache;
}

// Packs an ordered pair into one map key, the first character in the high 32 bits. The pair (65,
// 86) gives 65 * 2^32 + 86 = 279172874326, while (86, 65) gives a different key, so kerning
// depends on the order.
unsigned long long kernKey(char32_t a, char32_t b)
{
    return (static_cast<unsigned long long>(a) << 32) | b;
}

} // namespace

bool BMFont::parse(std::string_view text, const std::string& source)
{
    *this = BMFont();
    bool haveCommon = false;
    // Until "common" is read, -1 makes the page check of a "char" line fail for any page number,
    // so glyphs cannot come before it.
    long pageCount = -1;
    std::vector<bool> pageSeen;
    int lineNo = 0;
    std::string error;

    // Reads required integer keys of one element; sets `error` on the first problem.
    const auto readInts = [&](const Attributes& attrs, const std::string& tag,
                              std::initializer_list<std::pair<const char*, long*>> keys) {
        // Keys are checked in list order, and outputs before the failing key are already written.
        // Callers leave the line loop on false, so those partial values go unused.
        for (auto [key, out] : keys) {
            const std::string* v = attrs.find(key);
            if (!v) {
                error = "\"" + tag + "\" lacks \"" + key + "\"";
                return false;
            }
            auto n = toInt(*v);
            if (!n) {
                error = "\"" + tag + "\" key \"" + key + "\" is not an integer: \"" + *v + "\"";
                return false;
            }
            // long may be wider than int; this check keeps the later casts to int from changing a
            // value.
            if (*n < INT_MIN || *n > INT_MAX) {
                error = "\"" + tag + "\" key \"" + key + "\" is out of range: " + *v;
                return false;
            }
            *out = *n;
        }
        return true;
    };

    std::size_t pos = 0;
    while (pos <= text.size() && error.empty()) {
        const std::size_t nl = text.find('\n', pos);
        const std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // One past the end marks the last line as done. Text ending in a newline gets one more,
        // empty, pass because pos then equals the size, and that pass counts in lineNo.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;

        std::string tag;
        Attributes attrs;
        if (!tokenize(line, tag, attrs, error))
            break;
        if (tag == "common") {
            long lh = 0, base = 0, pages = 0;
            if (!readInts(attrs, tag, {{"lineHeight", &lh}, {"base", &base}, {"pages", &pages}}))
                break;
            // Checked before the resize, so the page count bounds the allocation, and a parsed
            // font has the positive line height that layout() requires.
            if (lh <= 0 || pages < 1 || pages > 256) {
                error = "\"common\" has lineHeight " + std::to_string(lh) + " and pages " + std::to_string(pages);
                break;
            }
            lineHeight_ = static_cast<int>(lh);
            base_ = static_cast<int>(base);
            pageCount = pages;
            pages_.resize(static_cast<std::size_t>(pages));
            pageSeen.assign(static_cast<std::size_t>(pages), false);
            haveCommon = true;
        } else if (tag == "page") {
            if (!haveCommon) {
                error = "\"page\" before \"common\"";
                break;
            }
            long id = 0;
            if (!readInts(attrs, tag, {{"id", &id}}))
                break;
            const std::string* file = attrs.find("file");
            if (!file || file->empty()) {
                error = "\"page\" lacks \"file\"";
                break;
            }
            if (id < 0 || id >= pageCount) {
                error = "\"page\" id " + std::to_string(id) + " outside the " + std::to_string(pageCount) + " pages";
                break;
            }
            pages_[static_cast<std::size_t>(id)] = *file;
            // Tracked apart from the name so that ids left without a line can be found after the
            // loop; a repeated id replaces the earlier file name.
            pageSeen[static_cast<std::size_t>(id)] = true;
        } else if (tag == "char") {
            long id = 0, x = 0, y = 0, w = 0, h = 0, xo = 0, yo = 0, xa = 0, page = 0;
            if (!readInts(attrs, tag, {{"id", &id}, {"x", &x}, {"y", &y}, {"width", &w}, {"height", &h},
                                       {"xoffset", &xo}, {"yoffset", &yo}, {"xadvance", &xa}, {"page", &page}}))
                break;
            // Zero sizes pass, since a glyph such as a space may only move the pen. Offsets and
            // the advance may be negative.
            if (id < 0 || id > 0x10FFFF || w < 0 || h < 0 || x < 0 || y < 0) {
                error = "\"char\" id " + std::to_string(id) + " has a negative size or place";
                break;
            }
            if (page < 0 || page >= pageCount) {
                error = "\"char\" id " + std::to_string(id) + " is on page " + std::to_string(page) +
                        ", which the font does not have";
                break;
            }
            glyphs_[static_cast<char32_t>(id)] =
                Glyph{int(x), int(y), int(w), int(h), int(xo), int(yo), int(xa), int(page)};
        } else if (tag == "kerning") {
            long first = 0, second = 0, amount = 0;
            if (!readInts(attrs, tag, {{"first", &first}, {"second", &second}, {"amount", &amount}}))
                break;
            kerning_[kernKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] = int(amount);
        }
        // info, chars, kernings and unknown lines carry nothing the layout needs.
    }

    // Found only after the whole text is read, so the message carries the number of the last line.
    if (error.empty() && !haveCommon)
        error = "no \"common\" line";
    if (error.empty()) {
        for (std::size_t i = 0; i < pageSeen.size(); ++i)
            if (!pageSeen[i]) {
                error = "page " + std::to_string(i) + " has no \"page\" line";
                break;
            }
    }
    if (!error.empty()) {
        Log::error(kTag, source + ":" + std::to_string(lineNo) + ": " + error);
        *this = BMFont();
        return false;
    }
    return true;
}

std::shared_ptr<const BMFont> BMFont::load(const std::string& name)
{
    FontMap& cache = fontCache();
    // A failed name stays cached as null so that it is reported once.
    if (auto it = cache.find(name); it != cache.end())
        return it->second;

    // Stays null on each failure path below, and that null is what gets cached.
    std::shared_ptr<BMFont> font;
    const FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(name);
    if (path.empty()) {
        Log::error(kTag, "bitmap font not found: " + name);
    } else if (auto bytes = files.getStringFromFile(path); !bytes) {
        Log::error(kTag, path + ": cannot be read");
    } else {
        auto parsed = std::make_shared<BMFont>();
        if (parsed->parse(*bytes, path)) {
            const std::size_t slash = path.find_last_of('/');
            // The slash is kept so page names can be appended directly: "fonts/a.fnt" gives
            // "fonts/".
            parsed->directory_ = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
            // A missing page is reported by the texture cache; its glyphs never draw.
            for (std::size_t page = 0; page < parsed->pages_.size(); ++page)
                if (const Texture2D* t = TextureCache::getInstance().addImage(parsed->directory_ + parsed->pages_[page]))
                    parsed->dropGlyphsOutside(int(page), t->getPixelsWide(), t->getPixelsHigh(), path);
            // Glyphs are dropped before this point because the font is shared as const from here
            // on.
            font = std::move(parsed);
        }
    }
    cache[name] = font;
    return font;
}

void BMFont::purgeCache()
{
    // Labels keep the fonts they use; a later load reads the file again.
    fontCache().clear();
}

void BMFont::dropGlyphsOutside(int page, int width, int height, const std::string& source)
{
    for (auto it = glyphs_.begin(); it != glyphs_.end();) {
        const Glyph& g = it->second;
        // In 64 bits: x + width must not wrap past the page's edge.
        const bool outside = g.page == page && g.width > 0 && g.height > 0 &&
                             (std::int64_t(g.x) + g.width > width || std::int64_t(g.y) + g.height > height);
        if (!outside) {
            ++it;
            continue;
        }
        Log::error(kTag, source + ": \"char\" id " + std::to_string(std::uint32_t(it->first)) + " (" +
                             std::to_string(g.x) + ", " + std::to_string(g.y) + ", " + std::to_string(g.width) +
                             " x " + std::to_string(g.height) + ") lies outside page " + std::to_string(page) +
                             " \"" + pages_[std::size_t(page)] + "\" (" + std::to_string(width) + " x " +
                             std::to_string(height) + "); the glyph is left out");
        // erase() returns the next entry, so the iterator advances by itself only for kept glyphs.
        it = glyphs_.erase(it);
    }
}

const BMFont::Glyph* BMFont::getGlyph(char32_t codePoint) const
{
    // The returned pointer refers into the map and is valid only while the font lives and keeps
    // that entry.
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BMFont::getKerning(char32_t first, char32_t second) const
{
    auto it = kerning_.find(kernKey(first, second));
    return it == kerning_.end() ? 0 : it->second;
}

BMFont::Layout BMFont::layout(std::string_view text, TextHAlignment align) const
{
    Layout out;
    const std::vector<std::string> lines = utf8::splitLines(text);
    // A font that failed to parse has line height 0 and yields no quads.
    if (lines.empty() || lineHeight_ <= 0)
        return out;

    // A line's slice of the flat quad list, kept so the second pass can shift it as a whole.
    struct LineQuads {
        std::size_t first = 0;
        std::size_t count = 0;
        float width = 0.f;
    };
    std::vector<LineQuads> lineInfo;
    const float blockHeight = float(lineHeight_) * float(lines.size());
    float maxWidth = 0.f;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        LineQuads info;
        info.first = out.quads.size();
        // The y axis points up, so the first line has the highest top: three lines of height 20
        // have tops at 60, 40 and 20.
        const float top = blockHeight - float(lineHeight_) * float(li);
        float pen = 0.f;
        float right = 0.f;
        char32_t prev = 0;
        for (char32_t cp : utf8::decode(lines[li])) {
            const Glyph* g = getGlyph(cp);
            if (!g) {
                // A missing character breaks the pair, so its neighbours are not kerned against
                // each other.
                prev = 0;
                continue;
            }
            if (prev)
                pen += float(getKerning(prev, cp));
            if (g->width > 0 && g->height > 0) {
                Quad q;
                q.page = g->page;
                q.texRect = Rect(float(g->x), float(g->y), float(g->width), float(g->height));
                // yoffset runs down from the line's top, and dest needs the lower edge: top 60,
                // yoffset 4 and height 12 put it at 44.
                q.dest = Rect(pen + float(g->xoffset), top - float(g->yoffset) - float(g->height),
                              float(g->width), float(g->height));
                out.quads.push_back(q);
                right = std::max(right, q.dest.getMaxX());
            }
            pen += float(g->xadvance);
            prev = cp;
        }
        info.count = out.quads.size() - info.first;
        info.width = std::max(pen, right);
        maxWidth = std::max(maxWidth, info.width);
        lineInfo.push_back(info);
    }

    // Lines of width 100 and 60 shift by 0 and 20 when centred, by 0 and 40 when right-aligned;
    // left alignment leaves them in place.
    for (const LineQuads& info : lineInfo) {
        float shift = 0.f;
        if (align == TextHAlignment::Center)
            shift = (maxWidth - info.width) / 2.f;
        else if (align == TextHAlignment::Right)
            shift = maxWidth - info.width;
        for (std::size_t i = 0; i < info.count; ++i)
            out.quads[info.first + i].dest.origin.x += shift;
    }
    out.size = Size(maxWidth, blockHeight);
    return out;
}

} // namespace eng
