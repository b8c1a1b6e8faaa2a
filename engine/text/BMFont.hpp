#pragma once

#include "engine/base/Rect.hpp"
#include "engine/base/Size.hpp"
#include "engine/text/TextHAlignment.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

// A bitmap font in the AngelCode text format (.fnt): glyph rectangles on one
// or more page pictures, line metrics and kerning pairs.
class BMFont {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;
        int xoffset = 0, yoffset = 0, xadvance = 0;
        int page = 0;
    };
    // One glyph to draw: `texRect` on page `page` (pixels, top-left origin),
    // `dest` in the text block's space (origin lower left, y up).
    struct Quad {
        int page = 0;
        Rect texRect;
        Rect dest;
    };
    struct Layout {
        std::vector<Quad> quads;
        Size size;
    };

    // Reads .fnt text. `source` names the file in error messages; on failure
    // the reason (line and key) is logged and the font is left empty.
    [[nodiscard]] bool parse(std::string_view text, const std::string& source);

    // The parsed font of a resource name, shared by all its labels. Null
    // when the file is missing or malformed (logged once per name). Glyphs
    // that do not lie on their page picture are left out (and logged).
    static std::shared_ptr<const BMFont> load(const std::string& name);
    static void purgeCache();

    int getLineHeight() const { return lineHeight_; }
    int getBase() const { return base_; }
    // Page picture file names, by page id, as written in the file.
    const std::vector<std::string>& getPageFiles() const { return pages_; }
    // Folder of the .fnt file (ends with '/'), where its pages are looked up.
    const std::string& getDirectory() const { return directory_; }
    const Glyph* getGlyph(char32_t codePoint) const;
    int getKerning(char32_t first, char32_t second) const;
    std::size_t getGlyphCount() const { return glyphs_.size(); }

    // Lays out UTF-8 text, lines cut at '\n'. A line is as wide as the pen's
    // advance or its rightmost glyph edge, whichever is larger; the block is
    // as wide as its widest line and lineHeight per line high. Characters
    // missing from the font are skipped.
    Layout layout(std::string_view text, TextHAlignment align) const;

private:
    // Removes (and logs with `source`) the glyphs of `page` that do not lie
    // wholly on its picture of width x height pixels.
    void dropGlyphsOutside(int page, int width, int height, const std::string& source);

    int lineHeight_ = 0;
    int base_ = 0;
    std::vector<std::string> pages_;
    std::string directory_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<unsigned long long, int> kerning_;
};

} // namespace eng
