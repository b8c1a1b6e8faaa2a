#pragma once

#include "Dsp.hpp"

#include <string>
#include <vector>

// Encodes mono samples to MP3. The first frame is an information frame carrying the encoder delay
// and padding, so decoders that honour it (the game's mixer does) give back exactly the samples
// that went in: loops stay seamless.
[[nodiscard]] bool encodeMp3(const dsp::Buffer& samples, int sampleRate, int kbps, std::vector<unsigned char>& out,
                             std::string& error);
