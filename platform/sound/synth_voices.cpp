/*
 * Mixes voices into a float buffer by adding to its samples, so they may overlap and the final
 * peak is left to the caller. Bells and tones are sums of decaying sines, plucks a noise-filled
 * delay line, and noise bursts a filtered random stream. add_room() echoes what the buffer already
 * holds, so it belongs after the voices. Seeds come from the caller, so the same input gives the
 * same sound.
 */
#include "platform/sound/synth_voices.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velmora::platform::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kFade = 0.006;      // seconds of fade at the cut
constexpr double kPickRise = 0.002;  // seconds a plucked string takes to speak

double envelope_at(const Envelope& env, double t) {
  if (t < 0 || t >= env.length) return 0;
  // With attack 0.004 and decay 0.3, the level at 0.304 s has fallen to 1/e, about 0.37.
  double level = t < env.attack ? t / env.attack : std::exp(-(t - env.attack) / env.decay);
  double left = env.length - t;
  // The exponential does not reach zero by itself, so the last 6 ms are scaled down to avoid a
  // click.
  if (left < kFade) level *= left / kFade;
  return level;
}

// Index range of the buffer covered by a voice starting at `start` for `length` s.
struct Span {
  std::size_t first, count;
};

// A negative start counts as 0, and a voice running past the end lengthens the buffer instead of
// being cut.
Span span_of(PcmBuffer& out, double start, double length) {
  std::size_t first = static_cast<std::size_t>(std::max(0.0, start) * out.sample_rate);
  std::size_t count = static_cast<std::size_t>(length * out.sample_rate);
  if (out.samples.size() < first + count) out.samples.resize(first + count, 0.0f);
  return {first, count};
}

// Small deterministic generator for noise bursts (xorshift).
struct Noise {
  // Must not be 0, where xorshift stays for good; callers pass seed | 1.
  std::uint32_t state;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

void add_partials(PcmBuffer& out, double start, double frequency, double level, Envelope env,
                  const double (&partials)[4][3]) {
  Span s = span_of(out, start, env.length);
  double rate = out.sample_rate;
  for (std::size_t i = 0; i < s.count; ++i) {
    double t = i / rate;
    double v = 0;
    for (const auto& p : partials) {
      Envelope e = env;
      // Partials share attack and length but not decay: a factor of 0.3 on 0.45 s gives 0.135 s,
      // so the upper ones die sooner.
      e.decay = env.decay * p[2];
      v += p[1] * std::sin(kTwoPi * frequency * p[0] * t) * envelope_at(e, t);
    }
    out.samples[s.first + i] += static_cast<float>(level * v);
  }
}

}  // namespace

PcmBuffer silence(double seconds, int sample_rate) {
  PcmBuffer b;
  b.sample_rate = sample_rate;
  b.samples.assign(static_cast<std::size_t>(seconds * sample_rate), 0.0f);
  return b;
}

void add_bell(PcmBuffer& out, double start, double frequency, double level, Envelope env) {
  // Ratio, weight and decay factor of each partial.
  static const double partials[4][3] = {{1, 1, 1}, {2, 0.35, 0.5}, {3, 0.12, 0.3}, {4.2, 0.06, 0.2}};
  add_partials(out, start, frequency, level, env, partials);
}

void add_tone(PcmBuffer& out, double start, double frequency, double level, Envelope env) {
  static const double partials[4][3] = {{1, 1, 1}, {2, 0.18, 0.8}, {3, 0.06, 0.6}, {0.5, 0.1, 1}};
  add_partials(out, start, frequency, level, env, partials);
}

void add_pluck(PcmBuffer& out, double start, double frequency, double level, double length,
               double brightness, std::uint32_t seed) {
  Span s = span_of(out, start, length);
  // At 44100 Hz a 110 Hz note takes 401 samples; the pitch is rounded to a whole period.
  std::size_t period = std::max<std::size_t>(2, std::lround(out.sample_rate / frequency));
  std::vector<float> line(period);
  Noise noise{seed | 1u};
  float smooth = 0;
  float keep = static_cast<float>(std::clamp(brightness, 0.05, 1.0));
  for (float& v : line) {
    smooth += keep * (noise.next() - smooth);  // softens the pick
    v = smooth;
  }
  // The averaging below would let a constant offset through, so it is taken out here.
  float mean = 0;
  for (float v : line) mean += v / period;
  for (float& v : line) v -= mean;
  // Longer notes ring longer: the loss per pass follows the period.
  float loss = static_cast<float>(std::pow(0.5, 1.0 / (frequency * 1.6)));
  std::size_t pos = 0;
  for (std::size_t i = 0; i < s.count; ++i) {
    std::size_t next = (pos + 1) % period;
    float v = line[pos];
    // Averaging neighbours dulls the treble pass by pass. The loss alone halves the level in 1.6
    // s: 176 passes at 110 Hz.
    line[pos] = loss * 0.5f * (v + line[next]);
    pos = next;
    double t = static_cast<double>(i) / out.sample_rate;
    // A soft pick: a short rise instead of a step, and a fade at the cut.
    double fade = std::min({1.0, t / kPickRise, (length - t) / kFade});
    out.samples[s.first + i] += static_cast<float>(level * v * fade);
  }
}

void add_noise(PcmBuffer& out, double start, double low_hz, double high_hz, double level,
               Envelope env, std::uint32_t seed) {
  Span s = span_of(out, start, env.length);
  double rate = out.sample_rate;
  // The difference of two one-pole low-pass filters leaves the band; at 44100 Hz, 4500 Hz gives
  // a_high = 0.47 and 700 Hz gives a_low = 0.095.
  float a_high = static_cast<float>(1 - std::exp(-kTwoPi * high_hz / rate));
  float a_low = static_cast<float>(1 - std::exp(-kTwoPi * low_hz / rate));
  Noise noise{seed | 1u};
  float lp_high = 0, lp_low = 0;
  for (std::size_t i = 0; i < s.count; ++i) {
    float n = noise.next();
    lp_high += a_high * (n - lp_high);
    lp_low += a_low * (lp_high - lp_low);
    double band = lp_high - lp_low;
    out.samples[s.first + i] += static_cast<float>(level * band * envelope_at(env, i / rate));
  }
}

void add_room(PcmBuffer& buffer, double amount) {
  const double delays[2] = {0.043, 0.067};
  const double feedback = 0.35;
  // Both delays read this copy, so neither echoes the other. With amount 0.25 the repeats have
  // gains 0.25, 0.0875 and so on; those past the buffer's end are lost, so callers leave space for
  // them.
  std::vector<float> dry = buffer.samples;
  for (double d : delays) {
    std::size_t lag = static_cast<std::size_t>(d * buffer.sample_rate);
    std::vector<float> wet(dry.size(), 0.0f);
    for (std::size_t i = lag; i < wet.size(); ++i) {
      wet[i] = static_cast<float>(dry[i - lag] * amount + wet[i - lag] * feedback);
    }
    for (std::size_t i = 0; i < wet.size(); ++i) buffer.samples[i] += wet[i];
  }
}

}  // namespace velmora::platform::synth
