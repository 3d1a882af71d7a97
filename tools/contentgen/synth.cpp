/*
 * Builds sound effects and music loops as float sample buffers at kSoundRate. SynthEffect turns a
 * recipe name into a short effect: it allocates a silent buffer, mixes in struck bells, filtered
 * noise and gliding tones, then normalises the result to a 0.7 peak with short fades. SynthMusic
 * builds a loop that is a whole number of four-bar phrases from pad chords, bass notes and random
 * bell notes. Every voice wraps modulo the loop length, so the end joins the start. Random choices
 * are seeded from a hash of the recipe or mood name, so the seed depends only on that name.
 */
#include "tools/contentgen/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "tessel/common/error.h"
#include "tools/contentgen/canvas.h"

namespace contentgen {
namespace {

constexpr double kTau = 6.283185307179586;

std::vector<float> Silence(double seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * kSoundRate), 0.0f);
}

// A struck bell: inharmonic partials with exponential decay, added at 'at' seconds.
void AddBell(std::vector<float>& out, double at, double freq, double gain, double decay) {
    // Each pair is {frequency ratio, amplitude}; the decay divisor (1 + ratio) makes upper
    // partials die faster, e.g. with decay 0.5 the fundamental falls by e every 0.25 s and the
    // 5.43 partial every 0.078 s.
    const double partials[][2] = {{1.0, 1.0}, {2.01, 0.45}, {3.02, 0.22}, {4.17, 0.12}, {5.43, 0.06}};
    const size_t start = static_cast<size_t>(at * kSoundRate);
    // The bell rings until the buffer ends rather than for a set length; if 'at' lies past the
    // end, nothing is added.
    for (size_t i = start; i < out.size(); ++i) {
        const double t = static_cast<double>(i - start) / kSoundRate;
        // A 4 ms linear ramp keeps the strike from starting with a jump.
        const double attack = std::min(1.0, t / 0.004);
        double v = 0;
        for (const auto& p : partials)
            v += p[1] * std::sin(kTau * freq * p[0] * t) * std::exp(-t * (1.0 + p[0]) / decay);
        out[i] += static_cast<float>(gain * attack * v);
    }
}

// Noise through a one-pole low-pass whose cutoff moves from c0 to c1 (Hz), shaped by an envelope.
void AddNoise(std::vector<float>& out, double at, double length, double c0, double c1, double gain,
              uint32_t seed, bool swell) {
    TRandom rnd(seed);
    const size_t start = static_cast<size_t>(at * kSoundRate);
    const size_t n = static_cast<size_t>(length * kSoundRate);
    double y = 0;
    // Stops after 'length' seconds or at the buffer's end, whichever comes first.
    for (size_t k = 0; k < n && start + k < out.size(); ++k) {
        const double f = static_cast<double>(k) / n;
        const double cutoff = c0 + (c1 - c0) * f;
        // One-pole smoothing coefficient for the current cutoff; a higher cutoff gives a larger
        // step towards the new noise sample, so the result is brighter.
        const double a = 1.0 - std::exp(-kTau * cutoff / kSoundRate);
        y += a * (rnd.Uniform(-1, 1) - y);
        // A swell rises and falls as half a sine over the length; otherwise the noise decays to
        // e^-6 by the end after a 40-sample ramp.
        const double env = swell ? std::sin(M_PI * f) : std::exp(-f * 6.0) * std::min(1.0, k / 40.0);
        out[start + k] += static_cast<float>(gain * env * y);
    }
}

void AddTone(std::vector<float>& out, double at, double length, double f0, double f1, double gain,
             bool square) {
    const size_t start = static_cast<size_t>(at * kSoundRate);
    const size_t n = static_cast<size_t>(length * kSoundRate);
    double phase = 0;
    for (size_t k = 0; k < n && start + k < out.size(); ++k) {
        const double f = static_cast<double>(k) / n;
        // Phase is accumulated per sample, so the linear glide from f0 to f1 has no jumps.
        phase += kTau * (f0 + (f1 - f0) * f) / kSoundRate;
        double v = std::sin(phase);
        if (square)
            v = std::tanh(v * 4.0) * 0.6;
        // 60-sample attack, then (1 - f)^1.5 brings the tone to zero at its end.
        const double env = std::min(1.0, k / 60.0) * std::pow(1.0 - f, 1.5);
        out[start + k] += static_cast<float>(gain * env * v);
    }
}

void Normalise(std::vector<float>& s, double peak) {
    float m = 0;
    for (float v : s)
        m = std::max(m, std::fabs(v));
    // A silent buffer is left unscaled, avoiding a division by zero.
    if (m > 0)
        for (float& v : s)
            v = static_cast<float>(v / m * peak);
    // Short fade at both ends: no clicks.
    const size_t fade = std::min<size_t>(64, s.size() / 2);
    // Fades are at most half the buffer, so the two ends never overlap; the first and last samples
    // become zero.
    for (size_t i = 0; i < fade; ++i) {
        s[i] *= static_cast<float>(i) / fade;
        s[s.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
}

// FNV-1a: a seed from a name that is the same with every compiler.
uint32_t NameSeed(const std::string& name) {
    // 32-bit FNV offset basis and prime; unsigned arithmetic wraps modulo 2^32, so the hash is
    // fully defined.
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return h;
}

double Semitones(double base, int steps) {
    // Equal temperament: Semitones(440, 12) = 880, Semitones(660, 3) ≈ 784.9.
    return base * std::pow(2.0, steps / 12.0);
}

} // namespace

std::vector<float> SynthEffect(const std::string& recipe) {
    const size_t bar = recipe.find('_');
    std::string kind = recipe;
    int variant = 0;
    // "click_2" gives kind "click" and variant 2; in "whoosh_in" the underscore is not followed by
    // a digit, so kind stays the whole recipe.
    if (bar != std::string::npos && std::isdigit(static_cast<unsigned char>(recipe[bar + 1]))) {
        kind = recipe.substr(0, bar);
        variant = std::atoi(recipe.c_str() + bar + 1);
    }
    // Two semitones per variant: variant 2 gives 2^(4/12) ≈ 1.26, so click_2's tone glides from
    // about 2268 to 1890 Hz.
    const double shift = std::pow(2.0, variant * 2 / 12.0);
    // Seeded from the whole recipe, so click_1 and click_2 get different noise.
    const uint32_t seed = NameSeed(recipe);
    std::vector<float> s;
    if (kind == "click") {
        s = Silence(0.06);
        AddNoise(s, 0, 0.03, 6000, 2000, 0.6, seed, false);
        AddTone(s, 0, 0.04, 1800 * shift, 1500 * shift, 0.5, false);
    } else if (kind == "hover") {
        s = Silence(0.09);
        AddTone(s, 0, 0.08, 1320 * shift, 1480 * shift, 0.4, false);
    } else if (kind == "deny") {
        s = Silence(0.22);
        AddTone(s, 0, 0.09, 220, 200, 0.6, true);
        AddTone(s, 0.1, 0.1, 180, 160, 0.6, true);
    } else if (kind == "tick") {
        s = Silence(0.05);
        AddNoise(s, 0, 0.02, 9000, 5000, 0.7, seed, false);
        AddBell(s, 0, 2400 * shift, 0.3, 0.02);
    } else if (kind == "whoosh") {
        // whoosh_in / whoosh_out are named kinds below; plain whoosh is a swell.
        s = Silence(0.35);
        AddNoise(s, 0, 0.35, 300, 3000, 0.8, seed, true);
    } else if (recipe == "whoosh_in") {
        s = Silence(0.4);
        AddNoise(s, 0, 0.4, 200, 4000, 0.8, seed, true);
    } else if (recipe == "whoosh_out") {
        s = Silence(0.4);
        AddNoise(s, 0, 0.4, 4000, 200, 0.8, seed, true);
    } else if (kind == "bell") {
        s = Silence(1.4);
        // Each bell variant is a minor third higher.
        AddBell(s, 0, Semitones(660, variant * 3), 0.5, 0.5);
    } else if (kind == "sparkle") {
        s = Silence(0.8);
        TRandom rnd(seed);
        // Six bells about 70 ms apart, each delayed by up to 30 ms of jitter and pitched
        // rnd.Int(0, 12) plus variant semitones above 1760 Hz.
        for (int i = 0; i < 6; ++i)
            AddBell(s, i * 0.07 + rnd.Uniform(0, 0.03), Semitones(1760, rnd.Int(0, 12) + variant), 0.25,
                    0.12);
    } else if (kind == "found") {
        s = Silence(0.9);
        AddBell(s, 0, Semitones(880, variant), 0.4, 0.25);
        // The second bell is a fifth above and enters 90 ms later.
        AddBell(s, 0.09, Semitones(880, 7 + variant), 0.4, 0.35);
    } else if (kind == "fanfare") {
        s = Silence(2.0);
        // A major arpeggio from 523 Hz; each later note starts 140 ms after the last and rings
        // longer.
        const int steps[] = {0, 4, 7, 12};
        for (int i = 0; i < 4; ++i)
            AddBell(s, i * 0.14, Semitones(523, steps[i] + variant), 0.4, 0.5 + i * 0.2);
    } else if (kind == "buzz") {
        s = Silence(0.45);
        AddTone(s, 0, 0.4, 140, 110, 0.7, true);
    } else if (kind == "thud") {
        s = Silence(0.3);
        AddTone(s, 0, 0.25, 120 * shift, 60 * shift, 0.9, false);
        AddNoise(s, 0, 0.08, 1200, 300, 0.4, seed, false);
    } else if (kind == "glass") {
        s = Silence(1.0);
        AddBell(s, 0, Semitones(2093, variant * 2), 0.4, 0.3);
        AddBell(s, 0.02, Semitones(2637, variant * 2), 0.25, 0.25);
    } else if (kind == "paper") {
        s = Silence(0.3);
        AddNoise(s, 0, 0.12, 5000, 3000, 0.5, seed, false);
        // seed + 1 keeps the second burst from repeating the first one's noise.
        AddNoise(s, 0.12, 0.15, 4000, 2500, 0.4, seed + 1, false);
    } else if (kind == "clack") {
        s = Silence(0.7);
        AddNoise(s, 0, 0.05, 7000, 1500, 0.8, seed, false);
        AddTone(s, 0, 0.06, 400, 300, 0.5, true);
        AddBell(s, 0.08, 988, 0.35, 0.3);
    } else if (kind == "chord") {
        s = Silence(1.6);
        // A minor triad whose notes enter 10 ms per semitone apart: at 0, 30 and 70 ms.
        for (int st : {0, 3, 7})
            AddBell(s, st * 0.01, Semitones(440, st + variant), 0.3, 0.6);
    } else if (kind == "slide") {
        s = Silence(0.2);
        AddNoise(s, 0, 0.18, 800 * shift, 1600 * shift, 0.5, seed, true);
    } else {
        // An unknown kind throws, so no buffer is returned.
        tessel::ThrowError("unknown sound recipe '%s'", recipe.c_str());
    }
    Normalise(s, 0.7);
    return s;
}

std::vector<float> SynthMusic(const std::string& mood, double seconds) {
    struct TMood {
        const char* mName;
        double mRoot; // Hz of the key's root
        double mBeat; // seconds per beat
        // Semitone offsets of the four bars' chord roots from mRoot; bar i uses entry i % 4.
        int mProgression[4];
        double mMelody; // share of beats with a melody note
    };
    static const TMood kMoods[] = {
        {"menu", 220.0, 0.75, {0, -4, 3, -2}, 0.45},   {"map", 196.0, 0.6, {0, 5, -2, 3}, 0.5},
        {"scene", 174.6, 0.9, {0, -4, -2, -5}, 0.25},  {"dialog", 220.0, 1.0, {0, 3, -4, -2}, 0.2},
        {"office", 246.9, 0.7, {0, -2, -4, -5}, 0.35}, {"finale", 261.6, 0.6, {0, 5, 7, 4}, 0.6},
    };
    const TMood* m = nullptr;
    for (const auto& k : kMoods)
        if (mood == k.mName)
            m = &k;
    if (m == nullptr)
        tessel::ThrowError("unknown music mood '%s'", mood.c_str());
    // Whole bars of 4 beats so the loop closes on a bar line.
    const int bars = std::max(4, static_cast<int>(std::round(seconds / (m->mBeat * 4))) / 4 * 4);
    // bars is a multiple of 4 and at least 4: at 60 s with "menu" (3 s bars) that is 20 bars; 50 s
    // gives round(16.7) = 17 bars, cut to 16 bars (48 s).
    const size_t frames = static_cast<size_t>(bars * 4 * m->mBeat * kSoundRate);
    std::vector<float> left(frames, 0.0f), right(frames, 0.0f);
    // Seeded by mood, so a mood always plays the same melody.
    TRandom rnd(NameSeed(mood));
    // Natural minor degrees reaching above the octave; indices come from rnd.Int(0, 9).
    const int minorScale[] = {0, 2, 3, 5, 7, 8, 10, 12, 14, 15};

    auto addVoice = [&](std::vector<float>& ch, size_t start, size_t length, double freq, double gain,
                        double attack, double release, double detune) {
        for (size_t k = 0; k < length; ++k) {
            const size_t i = (start + k) % frames; // wrap: the tail of the last bar rings into the first
            const double t = static_cast<double>(k) / kSoundRate;
            const double len = static_cast<double>(length) / kSoundRate;
            // Linear attack and release; the release factor reaches 0 exactly at the note's end.
            const double env = std::min(1.0, t / attack) * std::min(1.0, (len - t) / release);
            const double v = std::sin(kTau * freq * t) + 0.3 * std::sin(kTau * freq * detune * t) +
                             0.15 * std::sin(kTau * freq * 2 * t);
            ch[i] += static_cast<float>(gain * env * v);
        }
    };
    for (int bar = 0; bar < bars; ++bar) {
        // For "menu", bar 1 is 220 Hz lowered by 4 semitones ≈ 174.6 Hz.
        const double chordRoot = Semitones(m->mRoot, m->mProgression[bar % 4]);
        const size_t barStart = static_cast<size_t>(bar * 4 * m->mBeat * kSoundRate);
        const size_t barLen = static_cast<size_t>(4 * m->mBeat * kSoundRate);
        // Pad: root, minor third, fifth, spread left and right.
        for (int st : {0, 3, 7}) {
            addVoice(left, barStart, barLen, Semitones(chordRoot, st), 0.06, 0.6, 0.6, 1.003);
            // The right channel is 1.002 higher and detuned the other way, so the two sides differ
            // slightly.
            addVoice(right, barStart, barLen, Semitones(chordRoot, st) * 1.002, 0.06, 0.6, 0.6, 0.997);
        }
        // Bass on beats 1 and 3.
        for (int beat : {0, 2}) {
            const size_t at = barStart + static_cast<size_t>(beat * m->mBeat * kSoundRate);
            // Bass an octave below the chord root lasts 1.8 beats, so the third-beat note overlaps
            // the next bar and the last bar's note wraps to the start.
            const size_t len = static_cast<size_t>(m->mBeat * 1.8 * kSoundRate);
            addVoice(left, at, len, chordRoot / 2, 0.12, 0.02, 0.3, 1.0);
            addVoice(right, at, len, chordRoot / 2, 0.12, 0.02, 0.3, 1.0);
        }
        // Bell melody from the minor scale, panned a little to one side.
        for (int beat = 0; beat < 8; ++beat) {
            // Each of the bar's eight half-beats gets a note only when the random draw does not
            // exceed mMelody.
            if (rnd.Uniform(0, 1) > m->mMelody)
                continue;
            const double freq = Semitones(m->mRoot * 2, minorScale[rnd.Int(0, 9)]);
            // The bell is rendered into its own 1.6 s buffer because AddBell cannot wrap; the copy
            // below wraps it into the loop.
            std::vector<float> note(static_cast<size_t>(1.6 * kSoundRate), 0.0f);
            AddBell(note, 0, freq, 0.09, 0.45);
            const size_t at = barStart + static_cast<size_t>(beat * m->mBeat * 0.5 * kSoundRate);
            // pan goes to the right channel and 1 - pan to the left.
            const double pan = rnd.Uniform(0.3, 0.7);
            for (size_t k = 0; k < note.size(); ++k) {
                left[(at + k) % frames] += static_cast<float>(note[k] * (1 - pan));
                right[(at + k) % frames] += static_cast<float>(note[k] * pan);
            }
        }
    }
    std::vector<float> out(frames * 2);
    float peak = 0;
    for (size_t i = 0; i < frames; ++i)
        peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    // One gain for both channels brings the louder channel's peak to 0.6; silence keeps gain 1.
    const float gain = peak > 0 ? 0.6f / peak : 1.0f;
    for (size_t i = 0; i < frames; ++i) {
        // Interleaved as left, right pairs, so the output has 2 * frames samples.
        out[2 * i] = left[i] * gain;
        out[2 * i + 1] = right[i] * gain;
    }
    return out;
}

} // namespace contentgen
