/*
 * Renders on the processor into one 32-bit SDL surface that two painters share: SDL's software
 * renderer, which queues its commands, and the engine's own pixel loops. Their order is kept by
 * flushing SDL's queue before frames, layers and pictures write pixels themselves, and by laying a
 * waiting flat fill before the output is read or handed out. Pictures pass from drawPicture
 * through reachedBlock to drawSoftwareQuad, which works directly on the surface's rows. Layers
 * nest by depth_, and each beginLayer that returns true is matched by an endLayer.
 */
#include "engine/render/HeadlessRenderer.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/PixelSpans.hpp"
#include "engine/render/SoftwareQuad.hpp"
#include "engine/render/Texture2D.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace eng {

std::unique_ptr<HeadlessRenderer> HeadlessRenderer::create(int width, int height)
{
    if (width <= 0 || height <= 0) {
        Log::error("render", "headless target needs a positive size");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, nativeFormat());
    if (!surface) {
        Log::error("render", std::string("cannot make the off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        Log::error("render", std::string("cannot make the software renderer: ") + SDL_GetError());
        // No HeadlessRenderer owns the surface yet, so it has to be freed by hand here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<HeadlessRenderer>(new HeadlessRenderer(surface, r));
}

HeadlessRenderer::HeadlessRenderer(SDL_Surface* surface, SDL_Renderer* renderer)
    : surface_(surface), renderer_(renderer)
{
    // SDL draws without blending by default; with this mode the alpha of a draw colour counts.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

HeadlessRenderer::~HeadlessRenderer()
{
    for (SDL_Surface* s : beneathPool_)
        SDL_FreeSurface(s);
    // The renderer draws into surface_, so it goes before the surface does.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

SDL_Renderer* HeadlessRenderer::getSdlRenderer() const
{
    // SDL is about to draw into the output.
    layPending();
    return renderer_;
}

const SDL_Surface* HeadlessRenderer::getHeadlessSurface() const
{
    layPending();
    return surface_;
}

// Entry i of pending_.from stands for output row y0 + i, and rows off the output are skipped: y0 =
// -2 with five entries lays rows 0 to 2. It is const, with mutable state, because the const
// readers need it before they look at the pixels.
void HeadlessRenderer::layPending() const
{
    if (!hasPending_)
        return;
    // Only the flag says whether a fill waits; the contents of pending_ stay behind and mean
    // nothing once it is false.
    hasPending_ = false;
    const int h = int(pending_.from.size());
    for (int i = 0; i < h; ++i) {
        const int y = pending_.y0 + i;
        if (y >= 0 && y < surface_->h)
            pending_.layRow(y, row(surface_, y), 0, surface_->w);
    }
}

int HeadlessRenderer::getOutputWidth() const { return surface_->w; }
int HeadlessRenderer::getOutputHeight() const { return surface_->h; }

std::uint32_t* HeadlessRenderer::row(SDL_Surface* s, int y)
{
    // The pitch counts bytes and may include padding, so the step is made on a byte pointer before
    // the cast to pixels.
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch);
}

const std::uint32_t* HeadlessRenderer::row(const SDL_Surface* s, int y)
{
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                  std::ptrdiff_t(y) * s->pitch);
}

void HeadlessRenderer::fillFrame(const PixelRect& clip, bool, const Color4F& background)
{
    // Every pixel written once, bars and design area alike.
    layPending();
    // Commands still queued in SDL belong to what came before; run later, they would draw over the
    // new frame.
    SDL_RenderFlush(renderer_);
    const std::uint32_t bar = 0xFF000000u;
    const std::uint32_t fill = bar | (std::uint32_t(toByte(background.r)) << 16) |
                               (std::uint32_t(toByte(background.g)) << 8) | toByte(background.b);
    const int w = surface_->w;
    // Clamping x1 from x0 upward keeps all three run lengths from going negative when the clip
    // sticks out. With a width of 100, a clip at 90 that is 30 wide gives 90 to 100, and one at
    // -10 gives 0 to 20.
    const int x0 = std::clamp(clip.x, 0, w), x1 = std::clamp(clip.x + clip.w, x0, w);
    for (int y = 0; y < surface_->h; ++y) {
        std::uint32_t* out = row(surface_, y);
        if (y < clip.y || y >= clip.y + clip.h) {
            std::fill_n(out, w, bar);
            continue;
        }
        std::fill_n(out, x0, bar);
        std::fill_n(out + x0, x1 - x0, fill);
        std::fill_n(out + x1, w - x1, bar);
    }
}

// Opens a layer over the current output. The failure exits come before the pixels or depth_
// change, so a failed call leaves no layer open and needs no endLayer.
bool HeadlessRenderer::beginLayer(const Color4F& fill)
{
    if (surface_->w <= 0 || surface_->h <= 0)
        return layerFailed("the output has no size");
    // What lies beneath is put aside; the layer is drawn in the output with
    // every fast path of the output, then mixed with it in one pass.
    if (beneathPool_.size() <= depth_)
        beneathPool_.resize(depth_ + 1, nullptr);
    // One surface per depth, made on first use and then reused by later layers at that depth. The
    // reference stays valid because the pool is not resized again below.
    SDL_Surface*& beneath = beneathPool_[depth_];
    if (!beneath)
        beneath = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, surface_->format->format);
    if (!beneath)
        return layerFailed(SDL_GetError());
    // The waiting fill and SDL's queue belong to what lies beneath, so both must reach the pixels
    // before these are put aside.
    layPending();
    SDL_RenderFlush(renderer_);
    int x0 = 0, y0 = 0, x1 = surface_->w, y1 = surface_->h;
    if (isClipped()) {
        const PixelRect& clip = getClip();
        x0 = std::clamp(clip.x, 0, x1);
        y0 = std::clamp(clip.y, 0, y1);
        x1 = std::clamp(clip.x + clip.w, x0, x1);
        y1 = std::clamp(clip.y + clip.h, y0, y1);
    }
    const int w = surface_->w;
    // Buffers can be traded only when both surfaces step through their rows alike. Afterwards each
    // surface still holds exactly one buffer, so freeing them stays balanced.
    if (beneath->pitch == surface_->pitch) {
        // The frame so far becomes what lies beneath by trading buffers
        // (SDL reads the output's pixels afresh at each draw); only the
        // bars are copied back, the design area is filled below.
        std::swap(beneath->pixels, surface_->pixels);
        for (int y = 0; y < surface_->h; ++y) {
            std::uint32_t* out = row(surface_, y);
            const std::uint32_t* below = row(static_cast<const SDL_Surface*>(beneath), y);
            // Rows above and below the clip are bars over their whole width; the other rows have
            // bars only left of x0 and from x1 on. A pixel is four bytes.
            if (y < y0 || y >= y1) {
                std::memcpy(out, below, std::size_t(w) * 4);
                continue;
            }
            std::memcpy(out, below, std::size_t(x0) * 4);
            std::memcpy(out + x1, below + x1, std::size_t(w - x1) * 4);
        }
    } else {
        std::memcpy(beneath->pixels, surface_->pixels, std::size_t(surface_->pitch) * std::size_t(surface_->h));
    }
    // Raised only after every step that can fail, and after the pool was indexed with the old
    // value; endLayer lowers it first to find the same surface.
    ++depth_;
    // Filled inside the frame's clip only: the bars stay as they are.
    const std::uint32_t colour = SDL_MapRGB(surface_->format, toByte(fill.r), toByte(fill.g), toByte(fill.b));
    for (int y = y0; y < y1; ++y)
        std::fill_n(row(surface_, y) + x0, x1 - x0, colour);
    return true;
}

// Closes the innermost layer by mixing it over the surface put aside for it. A call with no open
// layer is logged and changes nothing.
void HeadlessRenderer::endLayer(float opacity)
{
    if (depth_ == 0) {
        Log::error("render", "endLayer: no layer is open");
        return;
    }
    --depth_;
    // A fill still waiting was drawn inside the layer; laid after the mix it would escape the
    // layer's opacity.
    layPending();
    SDL_RenderFlush(renderer_);
    mixOver(*beneathPool_[depth_], toByte(opacity));
    countDraw();
}

void HeadlessRenderer::mixOver(const SDL_Surface& beneath, std::uint8_t opacity)
{
    // output = beneath + (layer - beneath) * opacity.
    const std::uint32_t f = std::uint32_t(opacity) + (opacity >> 7); // 0..256
    for (int y = 0; y < surface_->h; ++y) {
        std::uint32_t* out = row(surface_, y);
        // The output row is both the layer read and the target, which works because each group of
        // pixels is loaded before it is stored at the same place.
        pixels::mixRows(out, row(&beneath, y), out, f, surface_->w);
    }
}

void HeadlessRenderer::present()
{
    layPending();
    SDL_RenderFlush(renderer_);
}

bool HeadlessRenderer::drawPicture(Texture2D& texture, const Rect& texRect, const Size& size,
                                   const AffineTransform& m, const Color3B& color, std::uint8_t opacity,
                                   BlendMode blend)
{
    // Every picture goes through the engine's own sampling, straight into the
    // output (no upload). What it cannot draw (a part wholly outside its
    // picture, a mapping that squashes it flat) shows nothing.
    const SoftwarePicture* picture = nativePicture(texture);
    // False here means there are no pixels to sample; a picture that misses the output counts as
    // drawn and returns true below.
    if (!picture)
        return false;
    SoftwareBlock block;
    if (!reachedBlock(m, size, block))
        return true; // nothing of it shows
    // After what SDL still has queued.
    SDL_RenderFlush(renderer_);
    // The block is addressed from its own top left pixel but keeps the pitch of the whole surface.
    block.pixels = row(surface_, block.y0) + block.x0;
    block.pitch = surface_->pitch;
    block.blend = true;
    block.additive = blend == BlendMode::Additive;
    // A waiting fill is split around the block: rows above and below it are laid whole, rows
    // crossing it only left and right of it. The part inside is passed on as block.under, so that
    // drawSoftwareQuad can lay it along with the picture.
    if (hasPending_) {
        // The waiting fill outside the block now; the draw lays the rest.
        const int x1 = block.x0 + block.width, w = surface_->w;
        for (int i = 0; i < int(pending_.from.size()); ++i) {
            const int y = pending_.y0 + i;
            if (y < 0 || y >= surface_->h)
                continue;
            std::uint32_t* out = row(surface_, y);
            if (y < block.y0 || y >= block.y0 + block.height) {
                pending_.layRow(y, out, 0, w);
                continue;
            }
            pending_.layRow(y, out, 0, block.x0);
            pending_.layRow(y, out + x1, x1, w);
        }
        block.under = &pending_;
    }
    // Only a normally blended picture may leave a fill waiting; an additive one goes straight into
    // the output.
    block.keepFlat = block.additive ? nullptr : &kept_;
    const bool drawn = drawSoftwareQuad(*picture, texture.isOpaque(), texRect, size, m, color, opacity, block);
    // The old fill is used up by now, partly above and partly through block.under. Left set, the
    // flag would have it laid twice.
    hasPending_ = false;
    if (block.keepFlat && !kept_.empty()) {
        // Trading the two hands over the kept rows without copying them, and kept_ takes the old
        // storage.
        std::swap(pending_, kept_);
        hasPending_ = true;
    }
    return drawn;
}

// Writes to a temporary name beside the target and then renames it, so a failed write leaves an
// existing file at path as it was. The process id keeps two processes from sharing one temporary
// file.
bool HeadlessRenderer::savePng(const std::string& path) const
{
    layPending();
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid());
    if (IMG_SavePNG(surface_, tmp.c_str()) != 0) {
        Log::error("render", path + ": cannot write PNG: " + IMG_GetError());
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::error("render", path + ": cannot replace the file");
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

// The result is packed as 0xRRGGBBAA whatever the surface's own format, so opaque red reads
// 0xFF0000FF. A position outside the output gives 0.
std::uint32_t HeadlessRenderer::readPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h)
        return 0;
    layPending();
    std::uint32_t v = 0;
    std::memcpy(&v, row(static_cast<const SDL_Surface*>(surface_), y) + x, 4);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(v, surface_->format, &r, &g, &b, &a);
    return (std::uint32_t(r) << 24) | (std::uint32_t(g) << 16) | (std::uint32_t(b) << 8) | a;
}

} // namespace eng
