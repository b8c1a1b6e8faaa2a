/*
 * Turns a string and a font into something to draw. Both init methods end in relayout(), which
 * measures the text, sets the content size and marks the pictures stale; setString() and
 * setAlignment() go there when their value changes. Nothing is rasterised until draw() or
 * getTexture() asks for it. A TrueType label then draws one picture of the whole block, while a
 * bitmap-font label draws one quad per glyph from page textures fetched on the first draw.
 */
#include "engine/text/Label.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/text/FontCache.hpp"
#include "engine/text/TrueTypeFont.hpp"
#include "engine/text/Utf8.hpp"

#include <cmath>
#include <new>

namespace eng {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize)
{
    auto* label = new (std::nothrow) Label();
    if (!label)
        return nullptr;
    static_cast<void>(label->initWithTTF(text, fontFile, fontSize)); // empty but usable on failure
    label->autorelease();
    return label;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text)
{
    auto* label = new (std::nothrow) Label();
    if (!label)
        return nullptr;
    static_cast<void>(label->initWithBMFont(fntFile, text));
    label->autorelease();
    return label;
}

Label::Label() = default;
Label::~Label() = default;

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize)
{
    Node::init();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    kind_ = Kind::TrueType;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    bmfont_.reset();
    layout_ = BMFont::Layout();
    pages_.clear();
    pagesLoaded_ = false;
    // Fonts open at whole pixel sizes, so 17.6 opens at 18; fontSize_ keeps the 17.6 for
    // getTexture(pixelsPerUnit) to scale.
    ttf_ = FontCache::getInstance().getFont(fontFile, static_cast<int>(std::lround(fontSize)));
    text_ = text;
    relayout();
    return ttf_ != nullptr;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text)
{
    Node::init();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    kind_ = Kind::Bitmap;
    fontFile_ = fntFile;
    fontSize_ = 0.f;
    // relayout() and draw() test ttf_ before bmfont_, so a TrueType font left from an earlier init
    // would hide the bitmap font.
    ttf_.reset();
    texture_.reset();
    sharp_.reset();
    sharpScale_ = 0.f;
    bmfont_ = BMFont::load(fntFile);
    pages_.clear();
    pagesLoaded_ = false;
    text_ = text;
    relayout();
    return bmfont_ != nullptr;
}

void Label::setString(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    relayout();
}

void Label::setAlignment(TextHAlignment h)
{
    if (h == hAlign_)
        return;
    hAlign_ = h;
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v)
{
    vAlign_ = v;
    setAlignment(h);
}

void Label::relayout()
{
    const std::vector<std::string> lines = utf8::splitLines(text_);
    lineCount_ = lines.size();
    textureDirty_ = true;
    // The scaled picture is cached just for scales above 0, so 0 matches no request and forces a
    // new render.
    sharpScale_ = 0.f;
    if (ttf_) {
        int w = 0, h = 0;
        ttf_->measure(lines, w, h);
        setContentSize(Size(float(w), float(h)));
    } else if (bmfont_) {
        layout_ = bmfont_->layout(text_, hAlign_);
        setContentSize(layout_.size);
    } else {
        layout_ = BMFont::Layout();
        setContentSize(Size());
    }
}

Texture2D* Label::getTexture()
{
    if (!ttf_)
        return nullptr;
    if (!textureDirty_)
        return texture_.get();
    // Cleared before rendering: after a failed render the answer stays null until the next
    // relayout(), instead of a new try on each draw.
    textureDirty_ = false;
    const Size size = getContentSize();
    keepPicture(texture_, ttf_->render(utf8::splitLines(text_), int(size.width), int(size.height), hAlign_));
    return texture_.get();
}

// When there is no surface or the replacement fails, the slot ends empty, so a picture of the old
// text is not shown for the new one.
void Label::keepPicture(RefPtr<Texture2D>& slot, SDL_Surface* surface) const
{
    // Labels re-render into the picture they have, so renderers only upload anew.
    if (!surface)
        slot.reset();
    else if (!slot)
        slot = RefPtr<Texture2D>(Texture2D::createWithSurface(surface, "label:" + fontFile_));
    else if (!slot->replaceSurface(surface))
        slot.reset();
}

namespace {

// Scales close enough to 1 draw the design-size picture.
bool nearlyOne(float s)
{
    return std::fabs(s - 1.f) < 0.02f;
}

} // namespace

Texture2D* Label::getTexture(float pixelsPerUnit)
{
    // Written as a negated comparison so that a NaN scale is turned away along with zero and
    // negative ones.
    if (!ttf_ || !(pixelsPerUnit > 0.f) || nearlyOne(pixelsPerUnit))
        return getTexture();
    // A null picture is returned from here too, so a failed render is not repeated at the same
    // scale.
    if (sharpScale_ == pixelsPerUnit)
        return sharp_.get();
    sharpScale_ = pixelsPerUnit;
    const Size size = getContentSize();
    // At 1.5 pixels per unit a 20 point font opens at 30, and a block 101 units wide gets a
    // picture of 152 pixels, 151.5 rounded up.
    const int pixelSize = int(std::lround(fontSize_ * pixelsPerUnit));
    std::shared_ptr<TrueTypeFont> font = FontCache::getInstance().getFont(fontFile_, pixelSize);
    SDL_Surface* surface = nullptr;
    if (font && size.width > 0.f && size.height > 0.f) {
        const std::vector<std::string> lines = utf8::splitLines(text_);
        // The picture covers the content size at the output scale; lines keep
        // their places (the font's own metrics at the larger size).
        const int w = int(std::ceil(size.width * pixelsPerUnit)), h = int(std::ceil(size.height * pixelsPerUnit));
        surface = font->render(lines, w, h, hAlign_);
    }
    keepPicture(sharp_, surface);
    return sharp_.get();
}

Color3B Label::tint() const
{
    const Color3B node = getDisplayedColor();
    const auto mul = [](std::uint8_t a, std::uint8_t b) {
        // Adding 127 rounds to the nearest value, and 255 leaves the other factor unchanged: 128
        // by 128 gives 16511 / 255 = 64.
        return static_cast<std::uint8_t>((unsigned(a) * unsigned(b) + 127u) / 255u);
    };
    return Color3B(mul(node.r, textColor_.r), mul(node.g, textColor_.g), mul(node.b, textColor_.b));
}

void Label::draw(Renderer& renderer, const AffineTransform& transform)
{
    const std::uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0)
        return;
    if (ttf_) {
        // Rasterised for the output's pixels per design unit: as sharp as the screen allows.
        const AffineTransform& d = renderer.getDesignToPixel();
        // The square root of the determinant is the mean scale of both axes, unaffected by
        // rotation or mirroring: a = d = 2 with b = c = 0 gives 2. The node's own transform is
        // left out, so scaling a node does not rasterise its text again.
        const float scale = std::sqrt(std::fabs(d.a * d.d - d.b * d.c));
        Texture2D* texture = getTexture(scale);
        if (!texture)
            return;
        const Rect texRect(0.f, 0.f, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
        renderer.drawTexture(*texture, texRect, getContentSize(), transform, tint(), opacity);
        return;
    }
    if (!bmfont_)
        return;
    if (!pagesLoaded_) {
        // Pages sit beside the .fnt file; the texture cache logs a missing one once.
        pagesLoaded_ = true;
        // A page that fails to load still takes its entry, which keeps the index in pages_ equal
        // to the page id in the quads.
        for (const std::string& file : bmfont_->getPageFiles())
            pages_.emplace_back(TextureCache::getInstance().addImage(bmfont_->getDirectory() + file));
    }
    const Color3B color = tint();
    for (const BMFont::Quad& q : layout_.quads) {
        if (q.page < 0 || std::size_t(q.page) >= pages_.size() || !pages_[std::size_t(q.page)])
            continue;
        // Just the translation changes, so glyphs turn and scale with the label. With a = 2, c = 0
        // and tx = 10, a quad at x = 5 lands at 20.
        AffineTransform at = transform;
        at.tx = transform.a * q.dest.origin.x + transform.c * q.dest.origin.y + transform.tx;
        at.ty = transform.b * q.dest.origin.x + transform.d * q.dest.origin.y + transform.ty;
        renderer.drawTexture(*pages_[std::size_t(q.page)], q.texRect, q.dest.size, at, color, opacity);
    }
}

} // namespace eng
