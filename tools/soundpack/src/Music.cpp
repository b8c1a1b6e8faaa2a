#include "Music.hpp"

#include "Rng.hpp"

#include <algorithm>
#include <cmath>

using dsp::Biquad;
using dsp::Buffer;
using dsp::kPi;

namespace {

// Semitones above the key for the seven scale degrees. degreeNote indexes these tables with 0 to
// 6, so another scale needs seven entries too.
const int kMinor[] = {0, 2, 3, 5, 7, 8, 10};
const int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
const int kDorian[] = {0, 2, 3, 5, 7, 9, 10};

struct Song {
    double rate = 44100;
    long step = 0;      // samples per sixteenth note
    int steps = 0;      // sixteenths in the loop
    long length = 0;    // samples in the loop
    int root = 45;      // MIDI note of the key
    const int* scale = kMinor;
    std::vector<int> chords; // scale degree of each bar's chord
};

// MIDI note of scale degree `deg` (may be negative or above 7) over the key.
int degreeNote(const Song& s, int deg)
{
    // Rounds the octave down rather than towards zero, so idx stays in 0 to 6 for negative
    // degrees. With root 45 in minor, degree -1 gives oct -1 and idx 6, so 45 - 12 + 10 = 43;
    // degree 9 gives oct 1 and idx 2, so 45 + 12 + 3 = 60.
    const int oct = deg >= 0 ? deg / 7 : -((-deg + 6) / 7);
    const int idx = deg - oct * 7;
    return s.root + 12 * oct + s.scale[idx];
}

Buffer kick(double rate)
{
    Buffer b(static_cast<long>(0.35 * rate));
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = i / rate;
        // The frequency falls from 155 Hz towards 45 Hz, so the phase is summed sample by sample
        // to keep the wave continuous. The 0.8 ms ramp in the next line keeps the start from
        // clicking.
        phase += 2 * kPi * (45 + 110 * std::exp(-t / 0.03)) / rate;
        b[i] = static_cast<float>(std::sin(phase) * std::exp(-t / 0.16) * std::min(1.0, t / 0.0008));
    }
    return b;
}

Buffer snare(double rate, Rng& rng)
{
    Buffer b(static_cast<long>(0.25 * rate));
    Biquad hp = Biquad::highPass(rate, 1200);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = i / rate;
        // The filtered noise fades with a 70 ms time constant and the 185 Hz tone with 40 ms, so
        // the hit starts with some pitch and ends as noise.
        const double n = hp.process(static_cast<float>(rng.bipolar())) * std::exp(-t / 0.07);
        const double body = std::sin(2 * kPi * 185 * t) * std::exp(-t / 0.04);
        b[i] = static_cast<float>((0.8 * n + 0.5 * body) * std::min(1.0, t / 0.0008));
    }
    return b;
}

Buffer hat(double rate, Rng& rng, double decay)
{
    // Five time constants long: the envelope is down to about 0.7 % there, so the cut is hardly
    // heard. A decay of 0.025 gives 0.125 s.
    Buffer b(static_cast<long>((decay * 5) * rate));
    Biquad hp = Biquad::highPass(rate, 7000);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = i / rate;
        b[i] = static_cast<float>(hp.process(static_cast<float>(rng.bipolar())) * std::exp(-t / decay));
    }
    return b;
}

// A plucked synth note: oscillator, a low-pass that closes, an envelope.
Buffer synthNote(double rate, double freq, double len, const std::string& wave, double cutoff, double decay,
                 double attack, double release, double vibrato)
{
    // The release is added after len, so a note rings longer than its nominal length and may
    // overlap the next one.
    const long n = static_cast<long>((len + release) * rate);
    Buffer b(n);
    Biquad lp = Biquad::lowPass(rate, cutoff, 1.2);
    double p1 = 0, p2 = 0;
    for (long i = 0; i < n; ++i) {
        const double t = i / rate;
        // Vibrato sets in only after 0.12 s, which leaves short notes steady.
        const double vib = vibrato > 0 && t > 0.12 ? 1.0 + vibrato * std::sin(2 * kPi * 5.5 * t) : 1.0;
        p1 += freq * vib / rate;
        // The second oscillator runs 0.4 % sharp, so the square and saw waves beat slowly: at 440
        // Hz it plays 441.76 Hz, about 1.8 beats a second. Phases are counted in cycles and kept
        // in 0 to 1, the range the wave formulas below expect.
        p2 += freq * vib * 1.004 / rate;
        p1 -= std::floor(p1);
        p2 -= std::floor(p2);
        double v;
        if (wave == "square")
            v = (p1 < 0.5 ? 0.5 : -0.5) + (p2 < 0.5 ? 0.3 : -0.3);
        else if (wave == "saw")
            v = (2 * p1 - 1) * 0.6 + (2 * p2 - 1) * 0.4;
        else if (wave == "triangle")
            v = 1 - 4 * std::fabs(p1 - 0.5);
        else
            v = std::sin(2 * kPi * p1) + 0.2 * std::sin(4 * kPi * p1);
        // The cutoff slides from 150 + cutoff down towards 150 Hz. Updating it every 32 samples
        // saves computing new coefficients for each one.
        if (i % 32 == 0)
            lp.retune(Biquad::lowPass(rate, 150 + cutoff * std::exp(-t / decay), 1.2));
        double env = std::min(1.0, t / attack);
        if (t > len)
            env *= std::max(0.0, 1.0 - (t - len) / release);
        b[i] = static_cast<float>(lp.process(static_cast<float>(v)) * env);
    }
    return b;
}

// A drum row of 16 characters: 'x' a hit, 'o' a soft hit, anything else a rest. Repeats each bar.
void drumRow(const Song& s, Buffer& out, const std::string& row, const Buffer& sound, float gain)
{
    if (row.empty())
        return;
    for (int st = 0; st < s.steps; ++st) {
        // The row is read modulo its own length, so 32 characters make a two-bar pattern, and a
        // length that does not divide 16 drifts against the bar.
        const char c = row[st % row.size()];
        if (c == 'x' || c == 'o')
            dsp::mixInto(out, sound, st * s.step, c == 'x' ? gain : gain * 0.5f, true);
    }
}

// Bass row: per sixteenth, 'r' the chord root, 'o' its octave, 'f' the fifth, other chars rest.
void bassLine(const Song& s, Buffer& out, const std::string& row, const std::string& wave, float gain)
{
    if (row.empty())
        return;
    for (int st = 0; st < s.steps; ++st) {
        const char c = row[st % row.size()];
        if (c != 'r' && c != 'o' && c != 'f')
            continue;
        const int bar = st / 16;
        const int deg = s.chords[bar % s.chords.size()];
        int note = degreeNote(s, deg) - 12;
        if (c == 'o')
            note += 12;
        // Four scale degrees up is the fifth within the key, and it may cross the octave: degree 5
        // becomes 9, which is degree 2 an octave higher.
        if (c == 'f')
            note = degreeNote(s, deg + 4) - 12;
        // Each '-' after the letter holds the note one more sixteenth, up to four in all: "r--r"
        // starts with a note of three steps. The look-ahead wraps to the start of the row, as the
        // playback does.
        int len = 1;
        while (len < 4 && row[(st + len) % row.size()] == '-')
            ++len;
        const Buffer n = synthNote(s.rate, dsp::midiToHz(note), len * s.step / s.rate * 0.9, wave, 1400, 0.08,
                                   0.002, 0.03, 0);
        dsp::mixInto(out, n, st * s.step, gain, true);
    }
}

// A lead melody: a two-bar motif drawn from chord tones and passing notes, repeated over the
// progression with its last bars varied, so the loop has a tune and not a random walk.
void lead(const Song& s, Buffer& out, const Recipe& r, Rng& rng, float gain)
{
    const std::string wave = r.text("lead", "square");
    const double density = r.number("density", 0.55);
    const int motifSteps = 32;
    struct Event {
        int at, len, offset;
    };
    std::vector<Event> motif;
    int st = 0;
    while (st < motifSteps) {
        const int len = rng.uniform() < 0.35 ? 4 : (rng.uniform() < 0.5 ? 2 : 3);
        // The first step always gets a note, so the motif is never empty. The draw stands first in
        // the test so that it is made at step 0 too.
        if (rng.uniform() < density || st == 0) {
            const int chordTone[] = {0, 2, 4, 7};
            int off = chordTone[rng.below(4)];
            if (rng.uniform() < 0.25)
                off += rng.uniform() < 0.5 ? 1 : -1;
            // A note is cut at the end of the motif: one of length 4 starting at step 30 keeps 2
            // steps.
            motif.push_back({st, std::min(len, motifSteps - st), off});
        }
        st += len;
    }
    const int bars = s.steps / 16;
    for (int rep = 0; rep * 2 < bars; ++rep) {
        for (const Event& e : motif) {
            const int at = rep * motifSteps + e.at;
            // With an odd number of bars the last repetition is only half used: for 5 bars it
            // starts at step 64, and events from motif step 16 on fall at or past the end, step
            // 80.
            if (at >= s.steps)
                continue;
            const int bar = at / 16;
            // The motif stores offsets, not notes, so each repetition keeps its rhythm while its
            // pitches follow the chord of the current bar.
            const int deg = s.chords[bar % s.chords.size()];
            int off = e.offset;
            // The modulo keeps the shifted offset in 0 to 7, so high ones wrap down: 4 becomes 6,
            // but 7 becomes 1.
            if (rep % 2 == 1 && e.at >= 16)
                off = (off + 2) % 8; // answer phrase: lift the second bar
            const int note = degreeNote(s, deg + off) + 12 + static_cast<int>(r.number("leadoct", 0)) * 12;
            const double len = e.len * s.step / s.rate * 0.85;
            const Buffer n = synthNote(s.rate, dsp::midiToHz(note), len, wave, r.number("leadcut", 3000), 0.25, 0.005,
                                       0.06, 0.004);
            dsp::mixInto(out, n, static_cast<long>(at) * s.step, gain, true);
        }
    }
}

// Sustained chords, one per bar, for the calmer loop.
void pads(const Song& s, Buffer& out, float gain)
{
    const int bars = s.steps / 16;
    const double barLen = 16.0 * s.step / s.rate;
    for (int bar = 0; bar < bars; ++bar) {
        const int deg = s.chords[bar % s.chords.size()];
        for (int k : {0, 2, 4}) {
            const double f = dsp::midiToHz(degreeNote(s, deg + k));
            // The note fills the bar and its 0.3 s release runs into the 0.25 s attack of the next
            // chord, so the chords blend into each other.
            const Buffer n = synthNote(s.rate, f, barLen, "saw", 900, 2.0, 0.25, 0.3, 0.002);
            dsp::mixInto(out, n, bar * 16L * s.step, gain, true);
        }
    }
}

// Broken chords in sixteenths: 'a' plays the next chord tone.
void arpeggio(const Song& s, Buffer& out, const std::string& row, float gain)
{
    if (row.empty())
        return;
    // Counts notes played, not steps, and is not reset at a bar line: after 16 notes in one bar
    // the next bar goes on at index 4 of the six-note pattern.
    int k = 0;
    for (int st = 0; st < s.steps; ++st) {
        if (row[st % row.size()] != 'a')
            continue;
        const int deg = s.chords[(st / 16) % s.chords.size()];
        const int offs[] = {0, 2, 4, 7, 4, 2};
        const double f = dsp::midiToHz(degreeNote(s, deg + offs[k++ % 6]) + 12);
        // "bell" matches none of the named waves in synthNote, so it takes the last branch, a sine
        // with a weak octave above it.
        const Buffer n = synthNote(s.rate, f, s.step / s.rate * 1.5, "bell", 4000, 0.2, 0.003, 0.2, 0);
        dsp::mixInto(out, n, static_cast<long>(st) * s.step, gain, true);
    }
}

} // namespace

bool renderLoop(const Recipe& r, double rate, Buffer& out, std::string& error)
{
    Song s;
    s.rate = rate;
    const double bpm = r.number("bpm", 140);
    const int bars = static_cast<int>(r.number("bars", 8));
    if (bpm < 40 || bpm > 240 || bars < 1 || bars > 64) {
        error = "loop needs bpm in 40-240 and bars in 1-64";
        return false;
    }
    // A whole number of samples per sixteenth keeps every bar, and the loop, an exact number of beats.
    s.step = std::lround(rate * 60.0 / bpm / 4.0);
    s.steps = bars * 16;
    s.length = s.step * s.steps;
    s.root = static_cast<int>(r.number("root", 45));
    const std::string scale = r.text("scale", "minor");
    s.scale = scale == "major" ? kMajor : scale == "dorian" ? kDorian : kMinor;
    for (double d : r.numbers("chords"))
        s.chords.push_back(static_cast<int>(d));
    if (s.chords.empty())
        s.chords = {0};

    Rng rng(static_cast<std::uint64_t>(r.number("seed", 1)));
    out.assign(s.length, 0.0f);
    drumRow(s, out, r.text("kick", ""), kick(rate), static_cast<float>(r.number("kickgain", 0.9)));
    drumRow(s, out, r.text("snare", ""), snare(rate, rng), 0.45f);
    drumRow(s, out, r.text("hat", ""), hat(rate, rng, 0.025), 0.18f);
    drumRow(s, out, r.text("openhat", ""), hat(rate, rng, 0.09), 0.12f);
    bassLine(s, out, r.text("bass", ""), r.text("basswave", "saw"), static_cast<float>(r.number("bassgain", 0.45)));
    if (r.has("pad"))
        pads(s, out, static_cast<float>(r.number("pad", 0.1)));
    arpeggio(s, out, r.text("arp", ""), static_cast<float>(r.number("arpgain", 0.12)));
    if (r.text("lead", "square") != "none")
        lead(s, out, r, rng, static_cast<float>(r.number("leadgain", 0.22)));
    dsp::softClip(out, 1.2f);
    dsp::normalize(out, static_cast<float>(r.number("peak", 0.85)));
    // Mastered under the voices: the game plays music at 0.6 and the letter and word voices the
    // learner must hear peak near -15 dBFS, so the loudest stretch of a loop is kept at -19 dBFS
    // (-23.4 dB as played), about 8 dB under them.
    constexpr double kMusicLoudnessDb = -19.0;
    const double heard = dsp::loudness(out, rate);
    const double target = std::pow(10.0, kMusicLoudnessDb / 20.0);
    if (heard > target)
        dsp::scale(out, static_cast<float>(target / heard));
    return true;
}
