/*
 * Opens font files with SDL_ttf, measures lines of text and draws them into one surface. Fonts of
 * different sizes can share one open Face, which stays at the size its last user set, so calls
 * that depend on the size fetch the face through sized(). open() starts the library and picks the
 * face, while atSize() adds another size to a face already open. render() takes its width and
 * height from the caller and spaces lines by the same line skip that measure() counts with.
 */
#include "engine/text/TrueTypeFont.hpp"

#include "engine/base/Log.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace eng {

namespace {

constexpr const char* kTag = "Font";
// Face 1 of the Noto CJK collections is the Korean one.
constexpr long kCollectionFace = 1;

// TTF_Init() counts its calls, so it is called only when the library is not running yet; opening
// more fonts leaves the count alone.
bool startFontLibrary()
{
    if (TTF_WasInit() > 0)
        return true;
    if (TTF_Init() != 0) {
        Log::error(kTag, std::string("font library cannot start: ") + TTF_GetError());
        return false;
    }
    return true;
}

// Number of faces when the file is a collection, 0 for a single font, -1 when unreadable.
long collectionFaces(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return -1;
    unsigned char head[12] = {};
    const std::size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (n < 4)
        return -1;
    // A single font lacks this tag and has no face count to read, so its first four bytes are
    // enough.
    if (std::memcmp(head, "ttcf", 4) != 0)
        return 0;
    if (n < 12)
        return -1;
    // The face count is a big-endian 32-bit number at byte 8, built by shifts so the result does
    // not depend on the machine's byte order: bytes 0, 0, 0, 5 give 5.
    return (long(head[8]) << 24) | (long(head[9]) << 16) | (long(head[10]) << 8) | long(head[11]);
}

} // namespace

std::shared_ptr<TrueTypeFont> TrueTypeFont::open(const std::string& fullPath, int pixelSize)
{
    if (pixelSize <= 0) {
        Log::error(kTag, fullPath + ": font size " + std::to_string(pixelSize) + " is not positive");
        return nullptr;
    }
    if (!startFontLibrary())
        return nullptr;
    const long faces = collectionFaces(fullPath);
    if (faces < 0) {
        Log::error(kTag, fullPath + ": cannot be read as a font");
        return nullptr;
    }
    // A collection of 5 faces gives face 1; a collection of one face and a single font (count 0)
    // both fall back to face 0.
    const long face = faces > kCollectionFace ? kCollectionFace : 0;
    TTF_Font* font = TTF_OpenFontIndex(fullPath.c_str(), pixelSize, face);
    if (!font) {
        Log::error(kTag, fullPath + " (face " + std::to_string(face) + "): " + TTF_GetError());
        return nullptr;
    }
    // The constructor is private, so std::make_shared cannot call it.
    std::shared_ptr<TrueTypeFont> out(new TrueTypeFont());
    out->openFace_ = std::make_shared<Face>();
    out->openFace_->font = font;
    out->openFace_->size = pixelSize;
    out->path_ = fullPath;
    out->size_ = pixelSize;
    out->face_ = face;
    return out;
}

std::shared_ptr<TrueTypeFont> TrueTypeFont::atSize(const TrueTypeFont& font, int pixelSize)
{
    if (pixelSize <= 0) {
        Log::error(kTag, font.path_ + ": font size " + std::to_string(pixelSize) + " is not positive");
        return nullptr;
    }
    // Sizes that cannot be set are found now, not at the first label.
    if (TTF_SetFontSize(font.openFace_->font, pixelSize) != 0) {
        // After a failed change the face's real size is in doubt. 0 equals no font's size, since
        // sizes are positive, so the next sized() call sets it again.
        font.openFace_->size = 0;
        Log::error(kTag, font.path_ + ": cannot set size " + std::to_string(pixelSize) + ": " + TTF_GetError());
        return nullptr;
    }
    font.openFace_->size = pixelSize;
    std::shared_ptr<TrueTypeFont> out(new TrueTypeFont());
    out->openFace_ = font.openFace_;
    out->path_ = font.path_;
    out->size_ = pixelSize;
    out->face_ = font.face_;
    return out;
}

// Runs when the last font sharing the face goes. Once the library has been shut down the handle
// can no longer be closed, so it is left alone.
TrueTypeFont::Face::~Face()
{
    if (font && TTF_WasInit() > 0)
        TTF_CloseFont(font);
}

TrueTypeFont::~TrueTypeFont() = default;

// If another font left the shared face at 32, a font of size 20 sets it back to 20 here. Matching
// sizes skip the call, which would otherwise throw away SDL_ttf's cached glyphs. Do not hold the
// returned handle across a call on a font of another size.
TTF_Font* TrueTypeFont::sized() const
{
    if (openFace_->size != size_) {
        // Set at atSize() already, so it does not fail here.
        TTF_SetFontSize(openFace_->font, size_);
        openFace_->size = size_;
    }
    return openFace_->font;
}

std::string TrueTypeFont::getFamilyName() const
{
    const char* name = TTF_FontFaceFamilyName(openFace_->font);
    return name ? std::string(name) : std::string();
}

int TrueTypeFont::getHeight() const { return TTF_FontHeight(sized()); }
int TrueTypeFont::getLineSkip() const { return TTF_FontLineSkip(sized()); }

// Which characters a face holds does not depend on its size, so the face is used at whatever size
// it has.
bool TrueTypeFont::hasGlyph(char32_t codePoint) const
{
    return TTF_GlyphIsProvided32(openFace_->font, static_cast<Uint32>(codePoint)) != 0;
}

// A failed measurement counts as width 0, like an empty line, so one bad line does not stop
// measure().
int TrueTypeFont::measureLine(const std::string& line) const
{
    if (line.empty())
        return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(sized(), line.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

void TrueTypeFont::measure(const std::vector<std::string>& lines, int& width, int& height) const
{
    width = 0;
    height = 0;
    if (lines.empty())
        return;
    for (const std::string& line : lines)
        width = std::max(width, measureLine(line));
    // Three lines with a skip of 20 and a height of 24 give 2 * 20 + 24 = 64. The return for no
    // lines keeps size() - 1 from wrapping around.
    height = int(lines.size() - 1) * getLineSkip() + getHeight();
}

SDL_Surface* TrueTypeFont::render(const std::vector<std::string>& lines, int width, int height,
                                  TextHAlignment align) const
{
    if (width <= 0 || height <= 0)
        return nullptr;
    // RGBA32 puts the bytes in the order R, G, B, A on every machine, which the byte indexes below
    // rely on.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) {
        Log::error(kTag, std::string("cannot make a text surface: ") + SDL_GetError());
        return nullptr;
    }
    // White everywhere, coverage in alpha: the node's colour tints it when drawn,
    // and filtering never pulls in dark edges.
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<Uint8*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < width; ++x) {
            row[4 * x + 0] = 255;
            row[4 * x + 1] = 255;
            row[4 * x + 2] = 255;
            row[4 * x + 3] = 0;
        }
    }

    const SDL_Color white{255, 255, 255, 255};
    const int skip = getLineSkip();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(sized(), lines[i].c_str(), white);
        // A line that cannot be drawn is left blank but keeps its place, because y0 comes from the
        // index and not from the lines drawn so far.
        if (!line)
            continue;
        SDL_Surface* argb = line;
        // The copy loop takes alpha from the top 8 bits of a 32-bit pixel, which fits ARGB8888.
        // After a conversion the first surface is freed at once, so argb is the one surface left
        // to free.
        if (line->format->format != SDL_PIXELFORMAT_ARGB8888) {
            argb = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(line);
            if (!argb)
                continue;
        }
        const int lineWidth = argb->w;
        int x0 = 0;
        // In a width of 100, a line of 60 starts at 20 when centred and at 40 when right-aligned.
        // A line wider than the surface gets a negative start, and the bounds check on dx cuts off
        // what falls outside.
        if (align == TextHAlignment::Center)
            x0 = (width - lineWidth) / 2;
        else if (align == TextHAlignment::Right)
            x0 = width - lineWidth;
        const int y0 = int(i) * skip;
        // Lines may overlap when the line skip is smaller than the glyphs; keep the stronger coverage.
        for (int y = 0; y < argb->h; ++y) {
            const int dy = y0 + y;
            if (dy < 0 || dy >= height)
                continue;
            const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            auto* dst = static_cast<Uint8*>(out->pixels) + dy * out->pitch;
            for (int x = 0; x < argb->w; ++x) {
                const int dx = x0 + x;
                if (dx < 0 || dx >= width)
                    continue;
                const Uint8 a = static_cast<Uint8>(src[x] >> 24);
                dst[4 * dx + 3] = std::max(dst[4 * dx + 3], a);
            }
        }
        SDL_FreeSurface(argb);
    }
    return out;
}

} // namespace eng
