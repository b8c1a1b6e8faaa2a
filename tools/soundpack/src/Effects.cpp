/*
 * Turns a recipe into samples: renderEffect finds the renderer for the recipe's type in a table,
 * lets it fill the buffer, then levels and fades the result the same way for each type. Renderers
 * read parameters with defaults, build layers from shared generators such as thump, noiseBurst and
 * tone, and mix them. Since the final level is set afterwards, gains inside a renderer set the
 * balance between layers and how hard the soft clipper works. A renderer passes one random
 * generator by reference through its layers, so adding or reordering draws changes the noise that
 * later layers get.
 */
#include "Effects.hpp"

#include "Rng.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using dsp::Biquad;
using dsp::Buffer;
using dsp::kPi;

namespace {

// -12 dB: the level of most buttons and chimes.
constexpr double kEffectLoudness = 0.2512;

// Never returns less than 1, so buffers sized with it are not empty. As an offset, zero seconds
// therefore gives 1 rather than 0, which is why some callers subtract one.
long samplesOf(double seconds, double rate) { return std::max(1L, static_cast<long>(seconds * rate)); }

// Sine whose pitch falls exponentially from `from` to `to` with time constant `fall`.
Buffer thump(double rate, double len, double from, double to, double fall, double decay)
{
    Buffer b(samplesOf(len, rate));
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = i / rate;
        const double f = to + (from - to) * std::exp(-t / fall);
        // The phase is summed step by step because the frequency changes; sin(2 * pi * f * t) with
        // a moving f would give the wrong pitch.
        phase += 2 * kPi * f / rate;
        b[i] = static_cast<float>(std::sin(phase) * std::exp(-t / decay));
    }
    return b;
}

// Noise burst through a filter with an exponential decay and a short attack.
Buffer noiseBurst(double rate, double len, double attack, double decay, Biquad filter, Rng& rng)
{
    Buffer b(samplesOf(len, rate));
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = i / rate;
        // The decay is counted from the end of the attack, so the envelope reaches exactly 1
        // there. With attack 0.001 and decay 0.035 it is down to 37 percent at 36 ms.
        const double env = (t < attack ? t / attack : 1.0) * std::exp(-std::max(0.0, t - attack) / decay);
        b[i] = static_cast<float>(filter.process(static_cast<float>(rng.bipolar())) * env);
    }
    return b;
}

// A punch landing: a falling low thump, a crack of bright noise and a short click.
bool hit(const Recipe& r, double rate, Buffer& out)
{
    Rng rng(static_cast<std::uint64_t>(r.number("seed", 1)));
    const double len = r.number("len", 0.3);
    const double body = r.number("body", 120);
    // With the default body of 120 the pitch falls from 264 Hz towards 72 Hz, and is near 143 Hz
    // after 30 ms.
    out = thump(rate, len, body * 2.2, body * 0.6, 0.03, r.number("decay", 0.09));
    Buffer crack = noiseBurst(rate, len, 0.001, r.number("snapdecay", 0.035),
                              Biquad::lowPass(rate, r.number("bright", 3500), 0.8), rng);
    // The level of filtered noise depends on the cutoff and the seed. Bringing it to a peak of 1
    // first makes "snap" a dependable gain relative to the thump.
    dsp::normalize(crack, 1.0f);
    dsp::mixInto(out, crack, 0, static_cast<float>(r.number("snap", 0.6)), false);
    Buffer click = noiseBurst(rate, 0.006, 0.0002, 0.0015, Biquad::highPass(rate, 2000), rng);
    dsp::normalize(click, 1.0f);
    dsp::mixInto(out, click, 0, 0.4f, false);
    // Clipping comes after all the layers are in, so their summed peaks are squashed together into
    // one blow.
    dsp::softClip(out, static_cast<float>(r.number("drive", 2.0)));
    return true;
}

// A blow caught on the gloves: a padded slap of band-passed noise over a small thump.
bool guard(const Recipe& r, double rate, Buffer& out)
{
    Rng rng(static_cast<std::uint64_t>(r.number("seed", 1)));
    const double len = r.number("len", 0.2);
    out = noiseBurst(rate, len, 0.0008, r.number("decay", 0.03),
                     Biquad::bandPass(rate, r.number("band", 700), r.number("q", 1.2)), rng);
    dsp::normalize(out, 1.0f);
    // The thump starts half as high again as it ends: a body of 200 falls from 300 Hz to 200 Hz.
    Buffer low = thump(rate, len, r.number("body", 200) * 1.5, r.number("body", 200), 0.02, 0.05);
    dsp::mixInto(out, low, 0, static_cast<float>(r.number("thump", 0.5)), false);
    dsp::softClip(out, 1.5f);
    return true;
}

// Air moving past: noise through a band-pass swept from `from` to `to`, rising then falling.
bool swish(const Recipe& r, double rate, Buffer& out)
{
    Rng rng(static_cast<std::uint64_t>(r.number("seed", 1)));
    const double len = r.number("len", 0.3);
    const double from = r.number("from", 500), to = r.number("to", 2500);
    out.assign(samplesOf(len, rate), 0.0f);
    Biquad f = Biquad::bandPass(rate, from, 2.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = static_cast<double>(i) / out.size();
        // The filter is redesigned once per 32 samples, which saves work and is still a smooth
        // sweep. The power makes equal times cover equal pitch ratios: from 500 to 2500 Hz, the
        // halfway point is about 1118 Hz. Both ends must be above zero.
        if (i % 32 == 0)
            f.retune(Biquad::bandPass(rate, from * std::pow(to / from, x), 2.0));
        // The inner power moves the peak forward: x to the 0.6 reaches one half at x = 0.315, so
        // the sound is loudest about a third of the way in.
        const double env = std::pow(std::sin(kPi * std::pow(x, 0.6)), 2.0);
        out[i] = static_cast<float>(f.process(static_cast<float>(rng.bipolar())) * env);
    }
    return true;
}

// A struck metal disc: inharmonic partials, each with its own decay, slightly detuned pairs for beating.
Buffer bellStrike(double rate, double len, double f0, double decay, double brightness, Rng& rng)
{
    static const double ratios[] = {1.0, 1.483, 1.932, 2.546, 2.97, 3.63, 4.28, 5.16, 6.12};
    Buffer b(samplesOf(len, rate), 0.0f);
    int k = 0;
    for (double ratio : ratios) {
        // Each higher partial is weaker by the factor brightness. At 0.7 the first three are 1,
        // 0.56 and 0.39.
        const double amp = std::pow(brightness, k) * (k == 0 ? 1.0 : 0.8);
        // Higher partials die sooner, as in a real bell: a decay of 1.6 s becomes about 1.03 s for
        // the second and 0.3 s for the ninth.
        const double d = decay / (1.0 + 0.55 * k);
        const double f = f0 * ratio;
        // The ratios ascend, so once one partial is too close to half the sample rate the rest are
        // too. Playing them would fold them back as false low tones.
        if (f > rate * 0.45)
            break;
        // The second sine of the pair beats against the first at the difference of their
        // frequencies. For 110 Hz and k = 0 that is 0.275 Hz, one beat in about 3.6 s; higher
        // partials beat faster.
        const double detune = 1.0 + 0.0025 * (k + 1);
        const double p0 = rng.uniform() * 2 * kPi;
        for (std::size_t i = 0; i < b.size(); ++i) {
            const double t = i / rate;
            // The random start phase means the first sine may begin away from zero, so a 2 ms ramp
            // hides the step.
            const double env = std::exp(-t / d) * std::min(1.0, t / 0.002);
            b[i] += static_cast<float>(amp * env *
                                       (std::sin(2 * kPi * f * t + p0) + 0.5 * std::sin(2 * kPi * f * detune * t)));
        }
        ++k;
    }
    return b;
}

// Rings one or more strikes, each a fresh bellStrike with a short noise knock on its front. All
// strikes draw from the same generator, so their phases and knocks differ. Later strikes are a
// little softer and overlap the ringing of earlier ones.
bool bell(const Recipe& r, double rate, Buffer& out)
{
    Rng rng(static_cast<std::uint64_t>(r.number("seed", 1)));
    const double len = r.number("len", 3.0);
    const int strikes = static_cast<int>(r.number("strikes", 1));
    const double gap = r.number("gap", 0.35);
    // Room for the last strike to ring in full: three strikes 0.35 s apart with len 3.0 take 3.7
    // s.
    out.assign(samplesOf(len + gap * (strikes - 1), rate), 0.0f);
    for (int s = 0; s < strikes; ++s) {
        Buffer one = bellStrike(rate, len, r.number("f", 110), r.number("decay", 1.6), r.number("bright", 0.7), rng);
        Buffer knock = noiseBurst(rate, 0.05, 0.0005, 0.01, Biquad::bandPass(rate, 1800, 0.8), rng);
        dsp::normalize(knock, 1.0f);
        dsp::mixInto(one, knock, 0, 0.5f, false);
        // samplesOf(0) is 1, so the first strike is moved back to sample 0.
        dsp::mixInto(out, one, samplesOf(gap * s, rate) - (s == 0 ? 1 : 0), s == 0 ? 1.0f : 0.85f, false);
    }
    return true;
}

// A metallic clank: a short, bright bell.
bool metal(const Recipe& r, double rate, Buffer& out)
{
    Rng rng(static_cast<std::uint64_t>(r.number("seed", 1)));
    out = bellStrike(rate, r.number("len", 0.5), r.number("f", 900), r.number("decay", 0.12), 0.85, rng);
    Buffer knock = noiseBurst(rate, 0.03, 0.0003, 0.006, Biquad::highPass(rate, 3000), rng);
    dsp::normalize(knock, 1.0f);
    // The bell is not normalised and its partials can add up to well over 1, so the knock needs a
    // gain above 1 to be heard.
    dsp::mixInto(out, knock, 0, 2.0f, false);
    return true;
}

// A tuned tone with a few harmonics and a bell-like decay.
Buffer tone(double rate, double len, double f, double decay, const std::string& wave, double attack)
{
    Buffer b(samplesOf(len, rate));
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = i / rate;
        phase += f / rate;
        // Phase counts cycles and is wrapped to 0..1, the range the wave shapes below expect.
        phase -= std::floor(phase);
        double v;
        if (wave == "square")
            v = (phase < 0.5 ? 1.0 : -1.0) * 0.5;
        else if (wave == "saw")
            v = (2 * phase - 1) * 0.6;
        else if (wave == "triangle")
            v = 1 - 4 * std::fabs(phase - 0.5);
        else // "bell": sine with soft upper partials
            v = std::sin(2 * kPi * phase) + 0.3 * std::sin(4 * kPi * phase) + 0.12 * std::sin(6 * kPi * phase);
        // The attack ramp also hides the jump at the start of the waves that do not begin at zero.
        const double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        b[i] = static_cast<float>(v * env);
    }
    return b;
}

// A row of notes, `step` seconds apart (right answers, level-up fanfares, pop-ups).
bool chime(const Recipe& r, double rate, Buffer& out)
{
    const std::vector<double> notes = r.numbers("notes");
    // Returning false makes renderEffect report that the recipe gives no sound. It also protects
    // notes.size() - 1 below, which is unsigned and would wrap to a huge count.
    if (notes.empty())
        return false;
    const double step = r.number("step", 0.1);
    const double ring = r.number("ring", 0.5);
    const double decay = r.number("decay", 0.2);
    const std::string wave = r.text("wave", "bell");
    const double lpf = r.number("lpf", 0);
    out.assign(samplesOf(step * (notes.size() - 1) + ring, rate), 0.0f);
    for (std::size_t k = 0; k < notes.size(); ++k) {
        // Numbers below 200 are MIDI notes and the rest are hertz: 69 becomes 440 Hz, while 880 is
        // used as it is.
        const double f = notes[k] < 200 ? dsp::midiToHz(notes[k]) : notes[k];
        const bool last = k + 1 == notes.size();
        // The last note fades more slowly, yet it is still cut off after "ring" seconds like the
        // others.
        Buffer n = tone(rate, ring, f, last ? decay * r.number("lastlonger", 1.5) : decay, wave, 0.003);
        // Only the presence of "octave" counts, not its value. The added note is a bell wave
        // whatever the main wave is, and dies away sooner.
        if (r.has("octave"))
            dsp::mixInto(n, tone(rate, ring, f * 2, decay * 0.6, "bell", 0.003), 0, 0.25f, false);
        // Subtracting one puts the first note at sample 0; later notes start one sample early,
        // which is inaudible.
        dsp::mixInto(out, n, samplesOf(step * k, rate) - 1, 1.0f, false);
    }
    // One filter runs over the finished mix, so overlapping notes share its state. The default of
    // 0 leaves it out.
    if (lpf > 0) {
        Biquad f = Biquad::lowPass(rate, lpf);
        for (float& s : out)
            s = f.process(s);
    }
    return true;
}

// A plain blip with an optional glide (buttons, ticks).
bool blip(const Recipe& r, double rate, Buffer& out)
{
    const double len = r.number("len", 0.08);
    // Without "to" both frequencies are equal, the ratio below is 1 and the pitch stays put.
    const double f1 = r.number("f", 1000), f2 = r.number("to", f1);
    const std::string wave = r.text("wave", "sine");
    // By default the blip has faded to about 5 percent (e to the -3) at its end, whatever its
    // length.
    const double decay = r.number("decay", len / 3);
    out.assign(samplesOf(len, rate), 0.0f);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / rate;
        const double x = t / len;
        // The glide is even in pitch: from 1000 to 2000 Hz it passes 1414 Hz halfway. The start
        // frequency must not be zero.
        phase += (f1 * std::pow(f2 / f1, x)) / rate;
        phase -= std::floor(phase);
        double v = wave == "square" ? (phase < 0.5 ? 0.6 : -0.6)
                   : wave == "triangle" ? 1 - 4 * std::fabs(phase - 0.5)
                                        : std::sin(2 * kPi * phase);
        out[i] = static_cast<float>(v * std::min(1.0, t / 0.0015) * std::exp(-t / decay));
    }
    if (r.has("click")) {
        // A fixed seed gives blips at the same rate the same click noise, and the recipe needs no
        // seed for it.
        Rng rng(7);
        Buffer c = noiseBurst(rate, 0.01, 0.0002, 0.0012, Biquad::highPass(rate, 2500), rng);
        dsp::normalize(c, 1.0f);
        dsp::mixInto(out, c, 0, static_cast<float>(r.number("click", 0.5)), false);
    }
    // Softens the hard edges of the square wave. It runs after the click is mixed in, so it dulls
    // that as well.
    if (wave == "square") {
        Biquad f = Biquad::lowPass(rate, 6000);
        for (float& s : out)
            s = f.process(s);
    }
    return true;
}

// A buzzer falling through its notes (wrong answers, game over).
bool buzz(const Recipe& r, double rate, Buffer& out)
{
    const std::vector<double> notes = r.numbers("notes");
    if (notes.empty())
        return false;
    const double step = r.number("step", 0.18);
    const double tail = r.number("tail", 0.35);
    out.assign(samplesOf(step * (notes.size() - 1) + tail, rate), 0.0f);
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const double f = notes[k] < 200 ? dsp::midiToHz(notes[k]) : notes[k];
        // Each note but the last runs 5 percent into the next, so its closing fade is partly
        // covered: a step of 0.18 s gives a note of 0.189 s.
        const double len = k + 1 == notes.size() ? tail : step * 1.05;
        Buffer n(samplesOf(len, rate));
        double p1 = 0, p2 = 0;
        for (std::size_t i = 0; i < n.size(); ++i) {
            const double t = i / rate;
            // Only the last note sags. The default 0.94 lowers it by about a semitone by its end.
            const double bend = k + 1 == notes.size() ? std::pow(r.number("droop", 0.94), t / len) : 1.0;
            p1 += f * bend / rate;
            // The saw runs 0.6 percent sharp of the square, so the two drift in and out of step:
            // at 200 Hz, 1.2 times a second.
            p2 += f * 1.006 * bend / rate;
            p1 -= std::floor(p1);
            p2 -= std::floor(p2);
            const double v = (p1 < 0.5 ? 0.5 : -0.5) + ((2 * p2 - 1) * 0.4);
            const double env = std::min(1.0, t / 0.004) * std::min(1.0, (len - t) / 0.02);
            n[i] = static_cast<float>(v * env);
        }
        dsp::mixInto(out, n, samplesOf(step * k, rate) - 1, 1.0f, false);
    }
    Biquad f = Biquad::lowPass(rate, r.number("lpf", 2400));
    for (float& s : out)
        s = f.process(s);
    return true;
}

// An arena crowd: many band-passed noise voices whose loudness wanders, under a slow swell.
bool crowd(const Recipe& r, double rate, Buffer& out)
{
    Rng rng(static_cast<std::uint64_t>(r.number("seed", 1)));
    const double len = r.number("len", 4.0);
    const int voices = static_cast<int>(r.number("voices", 24));
    const double centre = r.number("centre", 900);
    out.assign(samplesOf(len, rate), 0.0f);
    for (int v = 0; v < voices; ++v) {
        // Spreads the voices evenly in pitch, not in hertz. A draw of 1 lifts the default 900 Hz
        // by 1.2 octaves to about 2068 Hz.
        const double fc = centre * std::pow(2.0, rng.bipolar() * 1.2);
        Biquad f1 = Biquad::bandPass(rate, fc, 4.0);
        Biquad f2 = Biquad::bandPass(rate, fc * 2.4, 5.0);
        const double rateHz = 1.5 + rng.uniform() * 4.0;
        const double p0 = rng.uniform() * 2 * kPi;
        // Voices join at scattered moments in the first part of the sound, so the crowd builds up.
        const double start = rng.uniform() * 0.4 * len;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = i / rate;
            // Drawn even before the voice has started, so the number of draws per voice does not
            // depend on its start time and later voices keep their noise.
            const float n = static_cast<float>(rng.bipolar());
            if (t < start)
                continue;
            const double wobble = 0.55 + 0.45 * std::sin(2 * kPi * rateHz * t + p0);
            out[i] += static_cast<float>((f1.process(n) + 0.5 * f2.process(n)) * wobble);
        }
    }
    Biquad air = Biquad::highPass(rate, 180);
    const double rise = r.number("rise", 0.8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / rate;
        // The closing fade covers the last 45 percent: a 4 s crowd starts to die down at 2.2 s.
        const double env = std::min(1.0, t / rise) * std::min(1.0, (len - t) / (len * 0.45));
        out[i] = static_cast<float>(air.process(out[i]) * env);
    }
    return true;
}

// An explosion: low-passed noise whose cutoff falls, a deep rumble and scattered crackles.
bool boom(const Recipe& r, double rate, Buffer& out)
{
    Rng rng(static_cast<std::uint64_t>(r.number("seed", 1)));
    const double len = r.number("len", 1.5);
    const double decay = r.number("decay", 0.45);
    out.assign(samplesOf(len, rate), 0.0f);
    Biquad f = Biquad::lowPass(rate, 4000, 0.9);
    const double cut = r.number("cutoff", 3000);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / rate;
        // The cutoff falls towards 80 Hz, turning the blast from bright to dull. With the defaults
        // it starts at 3080 Hz and is near 1184 Hz after 0.27 s. Retuning keeps the filter state,
        // so the steps do not click.
        if (i % 64 == 0)
            f.retune(Biquad::lowPass(rate, 80 + cut * std::exp(-t / (decay * 0.6)), 0.9));
        const double env = std::min(1.0, t / 0.004) * std::exp(-t / decay);
        out[i] = static_cast<float>(f.process(static_cast<float>(rng.bipolar())) * env * 2.5);
    }
    // The rumble decays 1.4 times more slowly than the noise, so the tail is mostly bass.
    Buffer rumble = thump(rate, len, 90, r.number("low", 38), 0.08, decay * 1.4);
    dsp::mixInto(out, rumble, 0, 0.9f, false);
    const int crackles = static_cast<int>(r.number("crackle", 30));
    for (int c = 0; c < crackles; ++c) {
        // The power crowds the crackles towards the start: a draw of 0.5 becomes 0.287, or about
        // 0.3 s in a 1.5 s boom. The factor 0.7 keeps them out of the last part.
        const double at = std::pow(rng.uniform(), 1.8) * len * 0.7;
        Buffer k = noiseBurst(rate, 0.02, 0.0002, 0.003, Biquad::bandPass(rate, 1500 + rng.uniform() * 3000, 1.5), rng);
        dsp::normalize(k, 1.0f);
        // Later crackles are quieter, following the same decay as the noise they sit on.
        dsp::mixInto(out, k, samplesOf(at, rate), static_cast<float>(0.35 * std::exp(-at / decay)), false);
    }
    dsp::softClip(out, 1.8f);
    return true;
}

// A big drum: a skin thump with a falling pitch and some stick noise.
bool drum(const Recipe& r, double rate, Buffer& out)
{
    Rng rng(static_cast<std::uint64_t>(r.number("seed", 1)));
    const double len = r.number("len", 1.0);
    const double f = r.number("f", 75);
    out = thump(rate, len, f * 1.8, f, 0.05, r.number("decay", 0.35));
    Buffer skin = noiseBurst(rate, len, 0.001, 0.05, Biquad::lowPass(rate, 1200), rng);
    dsp::normalize(skin, 1.0f);
    dsp::mixInto(out, skin, 0, 0.35f, false);
    const int hits = static_cast<int>(r.number("hits", 1));
    if (hits > 1) {
        // The repeats are taken from this copy of a single hit; mixing from the growing buffer
        // would repeat the repeats too.
        const Buffer one = out;
        const double gap = r.number("gap", 0.18);
        // mixInto drops what falls past the end, so the buffer must grow first. Three hits 0.18 s
        // apart add 0.36 s, at gains of 1, 0.85 and 0.7225.
        out.resize(one.size() + samplesOf(gap * (hits - 1), rate), 0.0f);
        for (int h = 1; h < hits; ++h)
            dsp::mixInto(out, one, samplesOf(gap * h, rate), static_cast<float>(std::pow(0.85, h)), false);
    }
    dsp::softClip(out, 1.5f);
    return true;
}

// A pneumatic door: a hiss of air and a clunk as it closes.
bool door(const Recipe& r, double rate, Buffer& out)
{
    Rng rng(static_cast<std::uint64_t>(r.number("seed", 1)));
    const double len = r.number("len", 1.2);
    out.assign(samplesOf(len, rate), 0.0f);
    Biquad hp = Biquad::highPass(rate, 2500);
    const double hiss = r.number("hiss", 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / rate;
        // Three factors: a 30 ms rise, a slow fade that reaches about 14 percent at the end of the
        // hiss, then a quick cut with a 50 ms time constant.
        const double env = std::min(1.0, t / 0.03) * std::exp(-t / (hiss * 0.5)) * (t < hiss ? 1.0 : std::exp(-(t - hiss) / 0.05));
        out[i] = static_cast<float>(hp.process(static_cast<float>(rng.bipolar())) * env * 0.6);
    }
    Buffer clunk = thump(rate, 0.3, 180, 90, 0.02, 0.06);
    Buffer rattle = noiseBurst(rate, 0.15, 0.0005, 0.03, Biquad::bandPass(rate, 900, 1.5), rng);
    dsp::normalize(rattle, 1.0f);
    dsp::mixInto(clunk, rattle, 0, 0.5f, false);
    // The clunk lands just as the hiss is shut off. Whatever would run past len is dropped.
    dsp::mixInto(out, clunk, samplesOf(hiss, rate), 1.0f, false);
    return true;
}

// A dry click (switches, counters).
bool click(const Recipe& r, double rate, Buffer& out)
{
    Rng rng(static_cast<std::uint64_t>(r.number("seed", 1)));
    const double len = r.number("len", 0.05);
    out = noiseBurst(rate, len, 0.0002, r.number("decay", 0.004),
                     Biquad::bandPass(rate, r.number("band", 3000), r.number("q", 1.5)), rng);
    dsp::normalize(out, 1.0f);
    Buffer body = tone(rate, len, r.number("f", 1800), r.number("decay", 0.004) * 2, "bell", 0.0005);
    dsp::mixInto(out, body, 0, 0.6f, false);
    // The value of "double" is the gap in seconds. The buffer does not grow, so with a len of 0.05
    // and a gap of 0.03 only the first 20 ms of the second click are kept.
    if (r.has("double")) {
        const Buffer one = out;
        dsp::mixInto(out, one, samplesOf(r.number("double", 0.03), rate), 0.7f, false);
    }
    return true;
}

using Renderer = std::function<bool(const Recipe&, double, Buffer&)>;

// The one list of effect types, built on first use. A new effect needs a renderer and an entry
// here.
const std::map<std::string, Renderer>& renderers()
{
    static const std::map<std::string, Renderer> table = {
        {"hit", hit},     {"guard", guard}, {"swish", swish}, {"bell", bell},   {"metal", metal},
        {"chime", chime}, {"blip", blip},   {"buzz", buzz},   {"crowd", crowd}, {"boom", boom},
        {"drum", drum},   {"door", door},   {"click", click},
    };
    return table;
}

} // namespace

// Asks the same table as renderEffect, so a type accepted here has a renderer there.
bool isEffectType(const std::string& type) { return renderers().count(type) != 0; }

// The order matters: the peak is set first, the loudness cap may then lower it, and the fade comes
// last so that the sound ends at zero. On failure it returns false with a message in error.
bool renderEffect(const Recipe& recipe, double rate, Buffer& out, std::string& error)
{
    auto it = renderers().find(recipe.type());
    if (it == renderers().end()) {
        error = "unknown effect type \"" + recipe.type() + "\"";
        return false;
    }
    if (!it->second(recipe, rate, out) || out.empty()) {
        error = "recipe \"" + recipe.source() + "\" gives no sound";
        return false;
    }
    dsp::normalize(out, static_cast<float>(recipe.number("peak", 0.89)));
    // Peak level alone lets a dense sound (a long sting, an explosion) come out far louder than a
    // punch: no effect is heard above one loudness.
    const double heard = dsp::loudness(out, rate);
    // This only ever turns a sound down. One measured at 0.5 is scaled by about 0.502, so a peak
    // of 0.89 drops to about 0.447.
    if (heard > kEffectLoudness)
        dsp::scale(out, static_cast<float>(kEffectLoudness / heard));
    // No fade at the start, which would blunt the attack. The closing fade is 20 ms, or a quarter
    // of the sound if that is shorter: 12.5 ms for a 50 ms click.
    dsp::fadeEnds(out, rate, 0.0, std::min(0.02, out.size() / rate / 4));
    return true;
}
