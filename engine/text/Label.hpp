#pragma once

#include "engine/base/Color3B.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/Node.hpp"
#include "engine/text/BMFont.hpp"
#include "engine/text/TextHAlignment.hpp"
#include "engine/text/TextVAlignment.hpp"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class TrueTypeFont;

// A node that shows text, either in a TrueType font at a point size or in a
// bitmap font (.fnt). Lines are cut at '\n'. The content size is the size of
// the text block, taken from the font's metrics, so it is the same on every
// run; the anchor is the centre.
//
// The label keeps the font it was made with: changing the text lays out the
// new text in that font. Glyphs are drawn white, tinted by the node's colour
// and the text colour (both white by default).
//
// A missing or broken font never gives null: the label is empty (0 x 0,
// draws nothing) but keeps its text, and the font's name is logged once.
class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text);

    Label();
    ~Label() override;
    // False when the font cannot be had; the label is then empty but usable.
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize);
    bool initWithBMFont(const std::string& fntFile, const std::string& text);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    // Multiplies the node's colour.
    void setTextColor(const Color3B& color) { textColor_ = color; }
    const Color3B& getTextColor() const { return textColor_; }

    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h); }
    void setVerticalAlignment(TextVAlignment v) { vAlign_ = v; }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    const std::string& getFontFile() const { return fontFile_; }
    // Point size of a TrueType label; 0 for a bitmap-font label.
    float getFontSize() const { return fontSize_; }
    bool isBitmapFont() const { return kind_ == Kind::Bitmap; }
    bool hasFont() const { return ttf_ != nullptr || bmfont_ != nullptr; }
    // Number of lines of the text ("" has none).
    std::size_t getLineCount() const { return lineCount_; }

    // The picture of a TrueType label's text (made on demand, white glyphs
    // on transparent pixels, one pixel per design unit). Null for bitmap-font
    // labels, a missing font and text without width.
    Texture2D* getTexture();
    // The same text rasterised for an output of `pixelsPerUnit` pixels per
    // design unit (the font at that many times its size), kept until the text,
    // the alignment or the scale changes. It is drawn into the same content
    // size, so nothing moves or grows in design units. At 1 it is getTexture().
    Texture2D* getTexture(float pixelsPerUnit);
    // The glyph quads of a bitmap-font label, in node space.
    const std::vector<BMFont::Quad>& getGlyphQuads() const { return layout_.quads; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    enum class Kind { None, TrueType, Bitmap };

    void relayout();
    void keepPicture(RefPtr<Texture2D>& slot, SDL_Surface* surface) const;
    Color3B tint() const;

    Kind kind_ = Kind::None;
    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0.f;
    Color3B textColor_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    std::size_t lineCount_ = 0;

    std::shared_ptr<TrueTypeFont> ttf_;
    RefPtr<Texture2D> texture_;
    bool textureDirty_ = true;
    // Rasterised at the output's scale (sharp on large screens).
    RefPtr<Texture2D> sharp_;
    float sharpScale_ = 0.f;

    std::shared_ptr<const BMFont> bmfont_;
    BMFont::Layout layout_;
    std::vector<RefPtr<Texture2D>> pages_;
    bool pagesLoaded_ = false;
};

} // namespace eng
