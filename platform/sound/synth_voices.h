#pragma once
// Building blocks of the synthesized sounds: soft tones with envelopes, a
// plucked string (Karplus-Strong), filtered noise and a small room echo. Each
// adds its voice into a buffer at a start time, so recipes read as scores.
#include <cstdint>

#include "platform/sound/pcm_buffer.h"

namespace velmora::platform::synth {

// Attack and exponential decay, in seconds; the tone is cut at `length`
// with a short fade so it never clicks.
struct Envelope {
  double attack = 0.005;
  double decay = 0.3;   // time for the level to fall to 1/e
  double length = 0.5;
};

// A bell-like tone: sine with soft upper partials, each fading faster.
void add_bell(PcmBuffer& out, double start, double frequency, double level, Envelope env);

// A mellow tone (sine plus a little second and third harmonic).
void add_tone(PcmBuffer& out, double start, double frequency, double level, Envelope env);

// A plucked string: a noise burst in a delay line, averaged each pass.
// `brightness` 0..1 sets how much of the burst's top survives; `seed` keeps
// every run the same.
void add_pluck(PcmBuffer& out, double start, double frequency, double level, double length,
               double brightness, std::uint32_t seed);

// Noise through a one-pole band (low and high cut-offs in Hz).
void add_noise(PcmBuffer& out, double start, double low_hz, double high_hz, double level,
               Envelope env, std::uint32_t seed);

// Adds two decaying echoes (feedback delays) for a sense of room.
void add_room(PcmBuffer& buffer, double amount);

// Makes a buffer of `seconds` of silence.
PcmBuffer silence(double seconds, int sample_rate);

}  // namespace velmora::platform::synth
