// Sound effects, synthesised: 22,050 Hz, 16-bit mono, normalised, a few seconds at most.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "art.h"
#include "modules.h"

namespace art {

namespace {

// Synthesises each effect as a vector of doubles and writes it out as a WAV file. The jobs at the
// end of the file build a Wave from generators such as Shot, Boom and Engine, layer parts with
// MixIn, often pass the result through Reverb, and finish with Save. Save scales to the peak, so
// gains matter only relative to other parts of the same effect. Jobs share no state: each seeds
// its own Rng with a constant, and within a job the order of draws decides what later parts sound
// like.
constexpr int kRate = 22050;
using Wave = std::vector<double>;

Wave Silence(double seconds) {
    return Wave(size_t(seconds * kRate), 0.0);
}

// Takes the wave by value, so the fades touch only this copy. An empty wave gives a file with a
// header and no samples.
void Save(const std::string& rel, Wave w) {
    // The tiny floor keeps the division by peak below defined when the wave is all zeros.
    double peak = 1e-9;
    for (double v : w) peak = std::max(peak, std::abs(v));
    // short fades so no effect starts or stops with a click
    size_t fade = std::min<size_t>(w.size() / 4, 64);
    // Both ends are scaled in one pass, and i = 0 sets the first and last samples to exactly zero.
    // 64 samples are about 3 ms; the quarter-length limit keeps the two fades apart in very short
    // waves.
    for (size_t i = 0; i < fade; ++i) {
        w[i] *= double(i) / fade;
        w[w.size() - 1 - i] *= double(i) / fade;
    }
    std::vector<int16_t> pcm(w.size());
    // The loudest sample lands at 0.89 of full scale, about 29163, so the cast to 16 bits cannot
    // overflow.
    for (size_t i = 0; i < w.size(); ++i) pcm[i] = int16_t(std::lround(w[i] / peak * 0.89 * 32767));
    uint32_t data = uint32_t(pcm.size() * 2);
    std::vector<uint8_t> out(44 + data);
    // Writes the low `bytes` bytes of v, lowest first, so header fields come out little-endian on
    // any host. The samples are copied below in the host's own byte order, which must therefore be
    // little-endian too.
    auto put = [&](int off, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out[off + i] = (v >> (8 * i)) & 255;
    };
    std::copy_n("RIFF", 4, out.begin());
    // The RIFF size leaves out the first 8 bytes of the file: 44 + data - 8 = 36 + data.
    put(4, 36 + data, 4);
    std::copy_n("WAVEfmt ", 8, out.begin() + 8);
    put(16, 16, 4);
    put(20, 1, 2);  // PCM
    put(22, 1, 2);  // mono
    put(24, kRate, 4);
    put(28, kRate * 2, 4);
    put(32, 2, 2);
    put(34, 16, 2);
    std::copy_n("data", 4, out.begin() + 36);
    put(40, data, 4);
    std::copy_n(reinterpret_cast<const uint8_t*>(pcm.data()), data, out.begin() + 44);
    std::FILE* f = std::fopen(OutputPath(rel).c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + rel);
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
}

// One-pole filters, run in place.
void LowPass(Wave& w, double hz, size_t from = 0, size_t to = SIZE_MAX) {
    // The share of the gap to the input that y closes per sample: 300 Hz gives about 0.08, 900 Hz
    // about 0.23. A higher cutoff follows the input faster and so dulls less.
    double a = 1 - std::exp(-2 * M_PI * hz / kRate), y = 0;
    for (size_t i = from; i < std::min(to, w.size()); ++i) w[i] = y += a * (w[i] - y);
}
[[maybe_unused]] void HighPass(Wave& w, double hz) {
    double a = 1 - std::exp(-2 * M_PI * hz / kRate), y = 0;
    for (double& v : w) {
        y += a * (v - y);
        v -= y;
    }
}

// A small outdoor reverb (four combs into two all-passes) so shots ring off walls and hills.
void Reverb(Wave& w, double wet, double tail = 0.6) {
    // The wave is lengthened first so the echoes have room to ring on after the dry sound ends;
    // 0.6 s adds 13230 samples.
    w.resize(w.size() + size_t(tail * kRate), 0.0);
    Wave out(w.size(), 0.0);
    // Delays in samples, about 51 to 61 ms. They differ so that the four echo trains do not fall
    // on the same beat.
    const int combs[4] = {1116, 1188, 1277, 1356};
    for (int d : combs) {
        Wave buf(size_t(d), 0.0);
        double lp = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            // Slot i % d still holds what was written d samples ago, so it must be read before it
            // is overwritten; that is the whole delay line.
            double y = buf[i % d];
            lp = y * 0.6 + lp * 0.4;
            // lp takes some treble off on each trip round, and the 0.78 feedback, being below 1,
            // makes the echoes die away.
            buf[i % d] = w[i] + lp * 0.78;
            out[i] += y * 0.25;
        }
    }
    for (int d : {556, 441}) {
        Wave buf(size_t(d), 0.0);
        for (size_t i = 0; i < out.size(); ++i) {
            double b = buf[i % d];
            double y = -out[i] + b;
            buf[i % d] = out[i] + b * 0.5;
            out[i] = y;
        }
    }
    for (size_t i = 0; i < w.size(); ++i) w[i] = w[i] * (1 - wet) + out[i] * wet;
    // trim the silent end
    size_t end = w.size();
    while (end > 1 && std::abs(w[end - 1]) < 1e-4) --end;
    w.resize(end);
}

// Adds src into dst at a time offset.
void MixIn(Wave& dst, const Wave& src, double at, double gain = 1.0) {
    // The offset must not be negative, as it is cast to an unsigned size. dst grows when src runs
    // past its end and never shrinks, so an empty Wave is a valid start: a 0.35 s knock at 0.5 s
    // leaves dst 0.85 s long.
    size_t off = size_t(at * kRate);
    if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0);
    for (size_t i = 0; i < src.size(); ++i) dst[off + i] += src[i] * gain;
}

// A shot: a crack of filtered noise and a body thump, both decaying fast.
Wave Shot(Rng& rng, double crackTau, double bodyHz, double bodyTau, double tone, double length = 0.5) {
    Wave w = Silence(length);
    Wave crack = Silence(length);
    for (size_t i = 0; i < crack.size(); ++i) {
        double t = double(i) / kRate;
        crack[i] = rng.Range(-1, 1) * std::exp(-t / crackTau);
    }
    // The noise is filtered before the thump is added, so tone dulls the crack alone.
    LowPass(crack, tone);
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / kRate;
        // The pitch starts at 2.5 times bodyHz and settles within a few hundredths of a second:
        // 140 Hz begins at 350. Adding up phase step by step keeps the sine continuous while hz
        // moves.
        double hz = bodyHz * (1 + 1.5 * std::exp(-t / 0.02));
        phase += 2 * M_PI * hz / kRate;
        w[i] = crack[i] + 0.8 * std::sin(phase) * std::exp(-t / bodyTau);
    }
    return w;
}

// A boom: a deep thump with a long rumble of low noise.
Wave Boom(Rng& rng, double seconds, double hz, double rumbleTau, double crack) {
    Wave w = Silence(seconds);
    Wave rumble = Silence(seconds);
    for (size_t i = 0; i < rumble.size(); ++i) {
        double t = double(i) / kRate;
        rumble[i] = rng.Range(-1, 1) * std::exp(-t / rumbleTau);
    }
    LowPass(rumble, 300);
    // A second pass makes the cut above the cutoffs steeper. The two passes also take away much of
    // the level, which the 2.2 gain below makes up for.
    LowPass(rumble, 500);
    // The snap is made with the same length as w because the loop below indexes both with i.
    Wave snap = Shot(rng, 0.012, hz * 2, 0.05, 3500, seconds);
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / kRate;
        phase += 2 * M_PI * hz * (1 + 2 * std::exp(-t / 0.04)) / kRate;
        // The thump decays with half the rumble's time constant, so the rumble outlasts it.
        w[i] = 1.1 * std::sin(phase) * std::exp(-t / (rumbleTau * 0.5)) + 2.2 * rumble[i] + crack * snap[i];
    }
    return w;
}

// Shots start every gap seconds plus a random delay of up to jitter, and vary in pitch, tone and
// level so they don't sound like one repeated sample. Each lasts 0.25 s, so with shorter gaps they
// overlap and MixIn sums them.
Wave Burst(Rng& rng, int shots, double gap, double crackTau, double bodyHz, double tone, double jitter) {
    Wave w;
    for (int k = 0; k < shots; ++k) {
        Wave s = Shot(rng, crackTau, bodyHz * rng.Range(0.9, 1.1), 0.03, tone * rng.Range(0.85, 1.15), 0.25);
        MixIn(w, s, k * gap + rng.Range(0, jitter), rng.Range(0.75, 1.0));
    }
    // Mixing silence in at the current end only lengthens the wave, here by about 0.3 s.
    MixIn(w, Silence(0.3), w.size() / double(kRate));
    return w;
}

// Jet noise: broadband noise whose colour and level follow a fly-by curve.
Wave Jet(Rng& rng, double seconds, double loHz, double hiHz, double whine) {
    Wave w = Silence(seconds);
    double y1 = 0, y2 = 0, phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / w.size();
        // t runs from 0 to 1 over the whole effect, so the curve stretches with seconds. near
        // peaks at 1 when t = 0.45, the moment of passing.
        double near = std::exp(-std::pow((t - 0.45) / 0.22, 2));
        // Past the peak the brightness drops at once to 0.6 of the range: with 300 to 1800 Hz,
        // from 1800 to 1200. The filter is written out here because its cutoff changes with each
        // sample, while LowPass holds one.
        double hz = loHz + (hiHz - loHz) * (t < 0.45 ? near : near * 0.6);
        double a = 1 - std::exp(-2 * M_PI * hz / kRate);
        y1 += a * (rng.Range(-1, 1) - y1);
        y2 += a * (y1 - y2);
        phase += 2 * M_PI * (2400 - 900 * t) / kRate;
        w[i] = (y2 * 3 + whine * std::sin(phase) * near) * (0.15 + near);
    }
    return w;
}

// The pitch swings between lo and hi, rate times a second, starting midway: 650 to 1300 Hz starts
// at 975.
Wave Siren(double seconds, double lo, double hi, double rate) {
    Wave w = Silence(seconds);
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / kRate;
        double hz = lo + (hi - lo) * (0.5 + 0.5 * std::sin(2 * M_PI * rate * t));
        phase += 2 * M_PI * hz / kRate;
        w[i] = 0.3 * (std::sin(phase) + 0.3 * std::sin(3 * phase));
    }
    return w;
}

Wave Engine(Rng& rng, double seconds, double fromHz, double toHz) {
    Wave w = Silence(seconds);
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / w.size();
        // A quarter sine makes the revs climb quickly and then level off: from 45 to 140 Hz, the
        // halfway point is already at about 112.
        double hz = fromHz + (toHz - fromHz) * std::sin(t * M_PI / 2);
        phase += 2 * M_PI * hz / kRate;
        double saw = std::fmod(phase / (2 * M_PI), 1.0) * 2 - 1;
        w[i] = 0.5 * saw + 0.15 * rng.Range(-1, 1);
    }
    LowPass(w, 900);
    return w;
}

Wave Knock(Rng& rng, double gain) {
    // a wooden strike: a few damped modes and a tap of noise
    Wave w = Silence(0.35);
    // Each row is frequency in Hz, decay time in seconds and level; the higher modes are weaker
    // and die sooner.
    const double modes[3][3] = {{410, 0.06, 1.0}, {930, 0.035, 0.6}, {1720, 0.02, 0.35}};
    for (size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / kRate, v = 0;
        for (auto& m : modes) v += m[2] * std::sin(2 * M_PI * m[0] * t) * std::exp(-t / m[1]);
        w[i] = gain * (v + rng.Range(-0.6, 0.6) * std::exp(-t / 0.004));
    }
    return w;
}

void Click() {
    Rng rng(1);
    Wave w = Silence(0.045);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / kRate;
        w[i] = (std::sin(2 * M_PI * 2100 * t) * 0.7 + rng.Range(-0.3, 0.3)) * std::exp(-t / 0.006) +
               0.4 * std::sin(2 * M_PI * 900 * t) * std::exp(-t / 0.012);
    }
    Save("EFF/1CLICK.wav", w);
}

void Kiss() {
    Rng rng(2);
    Wave w = Silence(0.5);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / kRate;
        double env = t < 0.08 ? t / 0.08 : std::exp(-(t - 0.08) / 0.05);
        // As hz is multiplied by t again in the sine, the heard pitch climbs twice as fast as this
        // line suggests, by 1800 Hz per second.
        double hz = 500 + 900 * t;
        w[i] = 0.25 * std::sin(2 * M_PI * hz * t) * env;
        if (t > 0.17 && t < 0.2) w[i] += rng.Range(-1, 1) * std::exp(-(t - 0.17) / 0.006);  // the smack
    }
    LowPass(w, 3000);
    Wave tail = Silence(0.25);
    MixIn(w, tail, 0.5);
    Save("EFF/1_kiss.WAV", w);
}

void Gavel() {
    Rng rng(3);
    Wave w;
    MixIn(w, Knock(rng, 1.0), 0.0);
    MixIn(w, Knock(rng, 0.9), 0.28);
    MixIn(w, Knock(rng, 1.0), 0.5);
    Reverb(w, 0.25, 0.4);
    Save("EFF/1_LAW.WAV", w);
}

void Crime() {
    Rng rng(4);
    Wave w;
    Wave screech = Silence(0.7);
    for (size_t i = 0; i < screech.size(); ++i) {
        double t = double(i) / kRate;
        screech[i] = 0.35 * std::sin(2 * M_PI * (1900 + 300 * std::sin(t * 40)) * t) * std::min(1.0, t * 8) *
                     std::exp(-t / 0.5);
    }
    MixIn(w, screech, 0.0);
    MixIn(w, Shot(rng, 0.03, 140, 0.04, 4200), 0.55);
    MixIn(w, Shot(rng, 0.03, 140, 0.04, 4200), 0.8);
    Reverb(w, 0.3);
    Save("EFF/1_crimi.WAV", w);
}

void Agent() {
    Rng rng(5);
    Wave w;
    Wave click = Silence(0.05);
    for (size_t i = 0; i < click.size(); ++i)
        click[i] = rng.Range(-0.5, 0.5) * std::exp(-double(i) / kRate / 0.003);
    MixIn(w, click, 0.0);
    for (double at : {0.25, 0.6}) {
        Wave s = Shot(rng, 0.05, 90, 0.02, 900, 0.3);  // suppressed: dull and soft
        MixIn(w, s, at, 0.7);
    }
    Reverb(w, 0.2, 0.4);
    Save("EFF/1_agent.WAV", w);
}

void Vehicle() {
    Rng rng(6);
    Wave w = Engine(rng, 1.4, 45, 140);
    Wave shot = Shot(rng, 0.03, 130, 0.04, 4000);
    // The shot runs from 1.1 to 1.6 s, so it outlasts the 1.4 s engine and lengthens the wave.
    MixIn(w, shot, 1.1, 1.2);
    Reverb(w, 0.25, 0.4);
    Save("EFF/1_art05.WAV", w);
}

void Helicopter() {
    Rng rng(7);
    Wave w = Silence(2.0);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / kRate;
        // The sixth power narrows the sine's crests into 11 short beats a second; the 0.2 below
        // keeps some noise between them.
        double chop = std::pow(0.5 + 0.5 * std::sin(2 * M_PI * 11 * t), 6);
        w[i] = rng.Range(-1, 1) * (0.2 + chop);
    }
    // Filtered before the gunfire is mixed in, so the shots stay bright over the dull rotor.
    LowPass(w, 600);
    MixIn(w, Burst(rng, 10, 0.07, 0.02, 110, 3000, 0.01), 0.8, 0.9);
    Save("EFF/1_MGun4.WAV", w);
}

void Guns() {
    // The first three effects draw from this one generator in turn, so changing the rifle's shots
    // also changes the automatic and police sounds. The missile has its own, r2.
    Rng rng(8);
    Wave rifle = Burst(rng, 6, 0.11, 0.035, 120, 3600, 0.01);  // a rifle burst
    Reverb(rifle, 0.3);
    Save("EFF/1_Mgun1.WAV", rifle);
    Wave automatic = Burst(rng, 12, 0.065, 0.025, 140, 4200, 0.004);  // fast automatic fire
    Reverb(automatic, 0.3);
    Save("EFF/1_Mgun2.WAV", automatic);
    Wave police = Burst(rng, 3, 0.35, 0.03, 150, 4200, 0.05);
    // The last shot ends by 0.7 + 0.05 + 0.25 = 1.0 s at the latest, just as the siren starts.
    MixIn(police, Siren(1.0, 650, 1300, 2.0), 1.0, 0.8);
    Reverb(police, 0.25, 0.4);
    Save("EFF/1_Mgun3.WAV", police);
    Wave rafal = Silence(1.6);  // a missile leaving its rail
    Rng r2(9);
    for (size_t i = 0; i < rafal.size(); ++i) {
        double t = double(i) / kRate;
        rafal[i] = r2.Range(-1, 1) * std::min(1.0, t * 12) * std::exp(-t / 0.7);
    }
    LowPass(rafal, 2500);
    MixIn(rafal, Boom(r2, 0.6, 70, 0.15, 0.6), 0.0, 0.8);
    Save("EFF/1_rafal.WAV", rafal);
}

void Artillery() {
    Rng rng(10);
    Wave light = Boom(rng, 1.2, 75, 0.25, 1.0);
    Reverb(light, 0.35, 0.8);
    Save("EFF/1_art20.WAV", light);
    Wave heavyGun = Boom(rng, 1.6, 52, 0.45, 0.8);
    Reverb(heavyGun, 0.35, 0.8);
    Save("EFF/1_art26.WAV", heavyGun);
    Wave heavy = Boom(rng, 1.5, 60, 0.35, 1.0);
    // The engine is as long as the boom it sits under, so mixing it in does not lengthen the
    // effect.
    MixIn(heavy, Engine(rng, 1.5, 35, 60), 0.0, 0.35);
    Save("EFF/1_art25.WAV", heavy);
    Wave tank = Boom(rng, 2.2, 42, 0.6, 1.0);
    MixIn(tank, Engine(rng, 2.2, 30, 50), 0.0, 0.3);
    Reverb(tank, 0.3, 0.6);
    Save("EFF/1_art30.WAV", tank);
}

void Jets() {
    Rng rng(11);
    Save("EFF/1_jet.WAV", Jet(rng, 2.6, 300, 1800, 0.05));
    Save("EFF/1_jetF.WAV", Jet(rng, 2.0, 500, 3800, 0.12));
    Wave bomber = Jet(rng, 2.8, 120, 700, 0.0);
    Wave drone = Silence(2.8);
    // A 62 Hz hum that swells to the middle and falls back to nothing, as long as the bomber's
    // noise.
    for (size_t i = 0; i < drone.size(); ++i)
        drone[i] = 0.2 * std::sin(2 * M_PI * 62 * i / kRate) * std::sin(M_PI * double(i) / drone.size());
    MixIn(bomber, drone, 0.0);
    Save("EFF/1_jetB.WAV", bomber);
}

}  // namespace

// Nothing else calls the functions above, so a new effect needs a line here. One job may write
// several files: guns and artillery write four each, jets three.
void RegisterSounds() {
    AddJob("click", Click);
    AddJob("kiss", Kiss);
    AddJob("gavel", Gavel);
    AddJob("crime", Crime);
    AddJob("agent", Agent);
    AddJob("vehicle", Vehicle);
    AddJob("helicopter", Helicopter);
    AddJob("guns", Guns);
    AddJob("artillery", Artillery);
    AddJob("jets", Jets);
}

}  // namespace art
