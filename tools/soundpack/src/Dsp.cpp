/*
 * Designs filters and processes or measures sample buffers in place for the sound recipes. The
 * three factories each return a Biquad with fresh, zero state; the caller then feeds it samples in
 * order through process() and may swap its coefficients midway with retune(). The free functions
 * keep nothing between calls and work on the caller's buffer. Times in seconds are multiplied by
 * the rate and truncated to whole samples.
 */
#include "Dsp.hpp"

#include <algorithm>

namespace dsp {

Biquad Biquad::lowPass(double rate, double freq, double q)
{
    // The cap keeps the design below half the sample rate, past which sin(w) turns negative and
    // the filter becomes unstable. At 44100 Hz it is 19845 Hz.
    const double w = 2 * kPi * std::min(freq, rate * 0.45) / rate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    Biquad f;
    const double a0 = 1 + alpha;
    f.b0_ = (1 - c) / 2 / a0;
    f.b1_ = (1 - c) / a0;
    f.b2_ = (1 - c) / 2 / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::highPass(double rate, double freq, double q)
{
    const double w = 2 * kPi * std::min(freq, rate * 0.45) / rate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    Biquad f;
    const double a0 = 1 + alpha;
    f.b0_ = (1 + c) / 2 / a0;
    f.b1_ = -(1 + c) / a0;
    f.b2_ = (1 + c) / 2 / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::bandPass(double rate, double freq, double q)
{
    const double w = 2 * kPi * std::min(freq, rate * 0.45) / rate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    Biquad f;
    const double a0 = 1 + alpha;
    // This form has a gain of 1 at the centre frequency, so a higher q narrows the band without
    // boosting its middle.
    f.b0_ = alpha / a0;
    f.b1_ = 0;
    f.b2_ = -alpha / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

// Copies only the five coefficients. The past samples stay, so a running filter moves on without
// the jump a new one would cause.
void Biquad::retune(const Biquad& o)
{
    b0_ = o.b0_;
    b1_ = o.b1_;
    b2_ = o.b2_;
    a1_ = o.a1_;
    a2_ = o.a2_;
}

void normalize(Buffer& b, float peak)
{
    float m = 0;
    for (float s : b)
        m = std::max(m, std::fabs(s));
    if (m > 1e-9f)
        scale(b, peak / m);
}

void scale(Buffer& b, float gain)
{
    for (float& s : b)
        s *= gain;
}

void fadeEnds(Buffer& b, double rate, double inSeconds, double outSeconds)
{
    const long n = static_cast<long>(b.size());
    // Capped at the buffer length so neither ramp runs outside it. In a very short buffer the
    // ramps overlap and both apply.
    const long fi = std::min(n, static_cast<long>(inSeconds * rate));
    const long fo = std::min(n, static_cast<long>(outSeconds * rate));
    for (long i = 0; i < fi; ++i)
        b[i] *= static_cast<float>(i) / fi;
    for (long i = 0; i < fo; ++i)
        b[n - 1 - i] *= static_cast<float>(i) / fo;
}

void mixInto(Buffer& dst, const Buffer& src, long at, float gain, bool wrap)
{
    const long n = static_cast<long>(dst.size());
    if (n == 0)
        return;
    for (long i = 0; i < static_cast<long>(src.size()); ++i) {
        long p = at + i;
        // In C++ the remainder of a negative number is negative, hence the second step: with n =
        // 10, p = -3 gives -3, then 7.
        if (wrap)
            p = ((p % n) + n) % n;
        else if (p < 0 || p >= n)
            continue;
        dst[p] += src[i] * gain;
    }
}

void echo(Buffer& b, double rate, double delay, float feedback, int repeats)
{
    const long d = static_cast<long>(delay * rate);
    // Each repeat is mixed from this untouched copy, so the gains follow feedback alone: 0.5 gives
    // 0.5, 0.25, 0.125.
    const Buffer dry = b;
    b.resize(b.size() + d * repeats, 0.0f);
    float g = feedback;
    for (int r = 1; r <= repeats; ++r) {
        mixInto(b, dry, d * r, g, false);
        g *= feedback;
    }
}

void softClip(Buffer& b, float drive)
{
    // Dividing by this maps an input of 1 to exactly 1. Drive must not be zero.
    const float norm = std::tanh(drive);
    for (float& s : b)
        s = std::tanh(s * drive) / norm;
}

double rms(const Buffer& b)
{
    if (b.empty())
        return 0;
    double sum = 0;
    for (float s : b)
        sum += static_cast<double>(s) * s;
    return std::sqrt(sum / b.size());
}

void trimSilence(Buffer& b, double rate, float threshold, double padSeconds)
{
    long first = -1, last = -1;
    for (long i = 0; i < static_cast<long>(b.size()); ++i) {
        if (std::fabs(b[i]) >= threshold) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        b.clear();
        return;
    }
    const long pad = static_cast<long>(padSeconds * rate);
    first = std::max(0L, first - pad);
    last = std::min(static_cast<long>(b.size()) - 1, last + pad);
    b = Buffer(b.begin() + first, b.begin() + last + 1);
}

} // namespace dsp

double dsp::loudness(const Buffer& b, double rate)
{
    if (b.empty())
        return 0.0;
    const std::size_t window = std::min(b.size(), std::max<std::size_t>(1, static_cast<std::size_t>(0.4 * rate)));
    const std::size_t hop = std::max<std::size_t>(1, static_cast<std::size_t>(0.05 * rate));
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i)
        sum += static_cast<double>(b[i]) * b[i];
    double best = sum;
    // A running sum, moved one hop at a time.
    for (std::size_t start = 0; start + window < b.size();) {
        // The last hop is shortened so the final window ends on the last sample.
        const std::size_t next = std::min(start + hop, b.size() - window);
        for (std::size_t i = start; i < next; ++i) {
            sum -= static_cast<double>(b[i]) * b[i];
            sum += static_cast<double>(b[i + window]) * b[i + window];
        }
        start = next;
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(0.0, best) / static_cast<double>(window));
}
