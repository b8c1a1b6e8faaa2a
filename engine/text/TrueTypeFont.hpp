#pragma once

#include "engine/text/TextHAlignment.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace eng {

// One face of a TrueType/OpenType file at one pixel size (one point is one
// design unit). Measurement depends only on the font file and the size, so
// label sizes are the same on every run.
class TrueTypeFont {
public:
    // Opens the file; for a collection ('ttcf') it takes face 1, the Korean
    // face of the Noto CJK collections, when the collection has one. Null,
    // logged with the path and reason, when the file cannot be opened.
    static std::shared_ptr<TrueTypeFont> open(const std::string& fullPath, int pixelSize);
    // The same face at another size, without opening the file again: fonts of
    // one face share it, each setting its size when it measures or draws.
    // Null, logged, when the size is not positive or cannot be set.
    static std::shared_ptr<TrueTypeFont> atSize(const TrueTypeFont& font, int pixelSize);
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    const std::string& getPath() const { return path_; }
    int getPixelSize() const { return size_; }
    long getFaceIndex() const { return face_; }
    // The face's family name as the file states it ("" when it has none).
    std::string getFamilyName() const;
    int getHeight() const;   // ascent + descent of one line
    int getLineSkip() const; // distance between line tops
    bool hasGlyph(char32_t codePoint) const;

    // Width of one line of UTF-8 text.
    int measureLine(const std::string& line) const;
    // Size of a block of lines: the widest line; (lines - 1) line skips plus
    // one line's height. No lines: 0 x 0.
    void measure(const std::vector<std::string>& lines, int& width, int& height) const;
    // White glyphs on transparent pixels (RGBA32), `width` x `height`, lines
    // aligned inside the width. Null when the size is empty or SDL fails; the
    // caller owns the surface.
    SDL_Surface* render(const std::vector<std::string>& lines, int width, int height,
                        TextHAlignment align) const;

private:
    // One open face and the size it is set to.
    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;
        ~Face();
    };

    TrueTypeFont() = default;
    // The face, set to this font's size.
    TTF_Font* sized() const;

    std::shared_ptr<Face> openFace_;
    std::string path_;
    int size_ = 0;
    long face_ = 0;
};

} // namespace eng
