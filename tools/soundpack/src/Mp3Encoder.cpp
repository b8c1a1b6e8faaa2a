/*
 * Encodes a mono float buffer to a constant-bitrate MP3 in memory through LAME: configure, encode
 * in chunks, flush, then overwrite the start of the output with the information frame. That frame
 * is fetched after the flush because it describes the whole finished stream. A failure sets error
 * and returns false, and out may then hold part of a stream.
 */
#include "Mp3Encoder.hpp"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <memory>

bool encodeMp3(const dsp::Buffer& samples, int sampleRate, int kbps, std::vector<unsigned char>& out,
               std::string& error)
{
    out.clear();
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> gf(lame_init(), lame_close);
    if (!gf) {
        error = "encoder could not start";
        return false;
    }
    lame_set_num_channels(gf.get(), 1);
    lame_set_in_samplerate(gf.get(), sampleRate);
    lame_set_out_samplerate(gf.get(), sampleRate);
    lame_set_mode(gf.get(), MONO);
    lame_set_brate(gf.get(), kbps);
    lame_set_VBR(gf.get(), vbr_off);
    lame_set_quality(gf.get(), 2);
    lame_set_bWriteVbrTag(gf.get(), 1);
    lame_set_write_id3tag_automatic(gf.get(), 0);
    if (lame_init_params(gf.get()) < 0) {
        error = "encoder refused " + std::to_string(sampleRate) + " Hz at " + std::to_string(kbps) + " kbit/s";
        return false;
    }
    // Clamping before scaling keeps the result inside a short: 1.0 becomes 32767, -1.0 becomes
    // -32767, and an overshoot of 1.5 also becomes 32767.
    std::vector<short> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));

    const int chunk = 8192;
    // LAME's worst case for n samples is 1.25 * n + 7200 bytes, here 17440. The flush below reuses
    // this buffer, so it must not shrink under 7200.
    std::vector<unsigned char> buf(static_cast<std::size_t>(1.25 * chunk + 7200));
    for (std::size_t at = 0; at < pcm.size(); at += chunk) {
        const int n = static_cast<int>(std::min<std::size_t>(chunk, pcm.size() - at));
        const int got = lame_encode_buffer(gf.get(), pcm.data() + at, nullptr, n, buf.data(),
                                           static_cast<int>(buf.size()));
        if (got < 0) {
            error = "encoding failed (" + std::to_string(got) + ")";
            return false;
        }
        out.insert(out.end(), buf.begin(), buf.begin() + got);
    }
    const int tail = lame_encode_flush(gf.get(), buf.data(), static_cast<int>(buf.size()));
    if (tail < 0) {
        error = "encoding flush failed";
        return false;
    }
    out.insert(out.end(), buf.begin(), buf.begin() + tail);

    // The encoder left room for the information frame at the start; fill it in now.
    std::vector<unsigned char> tag(8192);
    const std::size_t tagSize = lame_get_lametag_frame(gf.get(), tag.data(), tag.size());
    // The frame overwrites bytes already in out, so one larger than the stream would be copied
    // past its end.
    if (tagSize == 0 || tagSize > out.size()) {
        error = "encoder gave no information frame";
        return false;
    }
    std::copy(tag.begin(), tag.begin() + tagSize, out.begin());
    return true;
}
