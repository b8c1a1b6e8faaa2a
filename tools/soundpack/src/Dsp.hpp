#pragma once

#include <cmath>
#include <vector>

// Building blocks shared by the effect and music recipes. Samples are mono floats in [-1, 1].
namespace dsp {

constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

// Two-pole filter (RBJ cookbook forms).
class Biquad {
public:
    static Biquad lowPass(double rate, double freq, double q = 0.707);
    static Biquad highPass(double rate, double freq, double q = 0.707);
    static Biquad bandPass(double rate, double freq, double q);

    float process(float x)
    {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }

    // Changes the coefficients, keeping the state (for sweeps).
    void retune(const Biquad& other);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

inline double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Multiplies the buffer so that its largest magnitude is `peak`; a silent buffer stays silent.
void normalize(Buffer& b, float peak);
void scale(Buffer& b, float gain);
// Linear ramps at both ends against clicks.
void fadeEnds(Buffer& b, double rate, double inSeconds, double outSeconds);
// Adds src into dst starting at sample `at`; positions past the end wrap when `wrap` is set.
void mixInto(Buffer& dst, const Buffer& src, long at, float gain, bool wrap);
// Feedback echo: copies fall `delay` seconds apart, each `feedback` times the last.
void echo(Buffer& b, double rate, double delay, float feedback, int repeats);
// Soft saturation that keeps the level under 1.
void softClip(Buffer& b, float drive);
double rms(const Buffer& b);
// How loud a sound is heard: the largest RMS over 0.4 s windows (the whole sound when shorter).
double loudness(const Buffer& b, double rate);
// Removes leading and trailing samples below `threshold`, keeping `padSeconds` of margin.
void trimSilence(Buffer& b, double rate, float threshold, double padSeconds);

} // namespace dsp
