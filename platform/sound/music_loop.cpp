/*
 * Writes accompaniment and melody into one buffer as plucked notes timed in beats, adds the room
 * echo, then folds what rings past the loop's end onto its start. The order matters: folding after
 * the echo lets the echo wrap too, and normalizing after the fold counts the peaks it adds.
 */
#include "platform/sound/music_loop.h"

#include <array>
#include <cstdint>

#include "platform/sound/synth_voices.h"

namespace velmora::platform {
namespace {

constexpr double kBeat = 60.0 / 84;  // seconds
constexpr int kBeatsPerChord = 8;
// The last accompaniment note starts near 22.5 s and lasts 2.6 s, so it ends inside the 25.86 s
// buffer.
constexpr double kTail = 3.0;        // seconds of ringing folded back onto the start
constexpr double kPeak = 0.7;

using Voicing = std::array<double, 6>;  // bass to treble, Hz

const std::array<Voicing, 4> kChords = {{
    {110.00, 164.81, 220.00, 261.63, 329.63, 440.00},  // A minor
    {98.00, 146.83, 196.00, 246.94, 293.66, 392.00},   // G
    {87.31, 130.81, 174.61, 220.00, 261.63, 349.23},   // F
    {82.41, 123.47, 164.81, 207.65, 246.94, 329.63},   // E
}};

// Strings picked on each eighth of the two bars of a chord.
const std::array<int, 16> kPattern = {0, 2, 3, 4, 5, 4, 3, 2, 1, 3, 4, 5, 4, 3, 2, 3};

struct Note {
  double beat;
  double frequency;
};

const std::array<Note, 20> kMelody = {{
    {0, 659.26}, {2, 587.33}, {3, 523.25}, {4, 493.88}, {6, 523.25},
    {8, 493.88}, {10, 440.00}, {11, 392.00}, {12, 440.00}, {14, 493.88},
    {16, 523.25}, {18, 440.00}, {19, 349.23}, {20, 440.00}, {22, 523.25},
    {24, 493.88}, {26, 523.25}, {27, 493.88}, {28, 415.30}, {30, 329.63},
}};

// A few ms of deterministic looseness, as a player's hand would have.
double loose(int i) { return ((i * 7) % 5) * 0.004; }

void add_accompaniment(PcmBuffer& b) {
  int n = 0;
  for (std::size_t c = 0; c < kChords.size(); ++c) {
    for (std::size_t e = 0; e < kPattern.size(); ++e, ++n) {
      int string = kPattern[e];
      // Sixteen eighths fill the chord's eight beats. For c = 1 and e = 3, beat 9.5 falls at 6.786
      // s, and loose(19) adds 0.012 s.
      double at = (c * kBeatsPerChord + e * 0.5) * kBeat + loose(n);
      double level = string == 0 ? 0.55 : (string == 1 ? 0.42 : 0.32);
      synth::add_pluck(b, at, kChords[c][string], level, 2.6, 0.28,
                       static_cast<std::uint32_t>(101 + n));
    }
  }
}

void add_melody(PcmBuffer& b) {
  int n = 0;
  for (const Note& note : kMelody) {
    synth::add_pluck(b, note.beat * kBeat + loose(n + 3), note.frequency, 0.42, 2.2, 0.45,
                     static_cast<std::uint32_t>(901 + n));
    ++n;
  }
}

}  // namespace

PcmBuffer music_loop(int rate) {
  double length = kChords.size() * kBeatsPerChord * kBeat;
  PcmBuffer b = synth::silence(length + kTail, rate);
  add_accompaniment(b);
  add_melody(b);
  synth::add_room(b, 0.22);
  // 32 beats of 60/84 s make 22.86 s, about 1,008,000 samples at 44100 Hz; the tail behind them is
  // added from sample 0 on.
  std::size_t loop = static_cast<std::size_t>(length * rate);
  for (std::size_t i = loop; i < b.samples.size(); ++i) b.samples[i - loop] += b.samples[i];
  b.samples.resize(loop);
  normalize(b, kPeak);
  return b;
}

}  // namespace velmora::platform
