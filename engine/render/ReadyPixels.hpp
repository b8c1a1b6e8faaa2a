#pragma once

#include <cstdint>
#include <string>

struct SDL_Surface;

namespace eng {

// A picture decoded once, kept beside its PNG ("x.png" -> "x.png.px") in the
// form textures hold (RGBA32 rows, no padding), compressed for fast reading:
// loading it skips the PNG decoding, the pixel conversion and the opacity
// scan. It names the size and time stamp of the PNG it was made from, so a
// changed PNG is decoded as before; anything unexpected in it does the same.
//
// File: "DRPX", then little-endian u32 version (1), width, height, flags
// (bit 0: opaque), u64 PNG size, i64 PNG time stamp (ns), u64 payload size,
// then the payload: one zstd frame of width * height * 4 bytes.
namespace ReadyPixels {

// Larger pictures are refused before anything is allocated for them.
constexpr int kMaxSide = 8192;

inline std::string pathFor(const std::string& picturePath) { return picturePath + ".px"; }

// The size and time stamp of a file; false when it cannot be read.
bool stamp(const std::string& path, std::uint64_t& size, std::int64_t& modifiedNs);

// Reads the ready pixels of `picturePath` when they are there and still match
// it. Null otherwise (nothing logged: the picture is then decoded).
SDL_Surface* load(const std::string& picturePath, bool& opaque);

// A picture file decoded the engine's way: RGBA32 pixels and whether every
// pixel is opaque. Null with `error` set when it cannot be read, or when its
// header claims more than kMaxSide on a side (checked before decoding).
SDL_Surface* decode(const std::string& picturePath, bool& opaque, std::string& error);

// Whether no pixel of an RGBA32 surface lets anything through.
bool isOpaque(const SDL_Surface& rgba);

// The ready-pixel file of an RGBA32 surface decoded from `picturePath`.
// Empty when the PNG's stamp cannot be read or compression fails.
std::string encode(const SDL_Surface& rgba, bool opaque, const std::string& picturePath, int level);

} // namespace ReadyPixels

} // namespace eng
