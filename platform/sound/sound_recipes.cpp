#include "platform/sound/sound_recipes.h"

#include <initializer_list>

#include "platform/sound/music_loop.h"
#include "platform/sound/sound_names.h"
#include "platform/sound/synth_voices.h"

namespace velmora::platform {
namespace {

using synth::Envelope;

// Every effect peaks a little under full scale, so no volume can clip it.
constexpr double kEffectPeak = 0.8;

// Bells one after another, `step` seconds apart (0 for a chord).
void bells(PcmBuffer& b, double start, std::initializer_list<double> notes, double step,
           double level, Envelope env) {
  double at = start;
  for (double f : notes) {
    synth::add_bell(b, at, f, level, env);
    at += step;
  }
}

PcmBuffer finish(PcmBuffer b, double room) {
  if (room > 0) {
    b.samples.resize(b.samples.size() + b.sample_rate / 5, 0.0f);
    synth::add_room(b, room);
  }
  normalize(b, kEffectPeak);
  return b;
}

// A card leaving the hand: a soft swish of air over a low thump.
PcmBuffer lanza(int rate) {
  PcmBuffer b = synth::silence(0.16, rate);
  synth::add_noise(b, 0, 700, 4500, 1.0, {0.006, 0.035, 0.15}, 7);
  synth::add_tone(b, 0, 150, 0.45, {0.002, 0.03, 0.1});
  synth::add_bell(b, 0.004, 2200, 0.08, {0.001, 0.01, 0.04});
  return finish(b, 0);
}

// A win at the table: a rising major arpeggio of bells and a bright chord.
PcmBuffer premio(int rate) {
  PcmBuffer b = synth::silence(1.3, rate);
  bells(b, 0, {523.25, 659.26, 783.99, 1046.5}, 0.08, 0.5, {0.004, 0.3, 0.9});
  bells(b, 0.32, {1318.5, 1568.0}, 0, 0.3, {0.006, 0.45, 0.98});
  synth::add_tone(b, 0.32, 261.63, 0.3, {0.01, 0.35, 0.98});
  return finish(b, 0.25);
}

// Your turn: two soft chime notes, up a fourth.
PcmBuffer tuturno(int rate) {
  PcmBuffer b = synth::silence(0.6, rate);
  bells(b, 0, {783.99, 1046.5}, 0.12, 0.6, {0.004, 0.24, 0.5});
  return finish(b, 0.2);
}

// A refusal: two mellow notes falling, never a buzz.
PcmBuffer soundno(int rate) {
  PcmBuffer b = synth::silence(0.5, rate);
  synth::add_tone(b, 0, 329.63, 0.6, {0.012, 0.12, 0.2});
  synth::add_tone(b, 0.17, 261.63, 0.6, {0.012, 0.16, 0.33});
  return finish(b, 0.1);
}

// The result of a won game: a short fanfare of bells over a plucked bass.
PcmBuffer resultado(int rate) {
  PcmBuffer b = synth::silence(2.0, rate);
  bells(b, 0, {392.0, 523.25, 659.26, 783.99}, 0.12, 0.45, {0.004, 0.25, 0.6});
  bells(b, 0.55, {523.25, 659.26, 783.99, 1046.5}, 0, 0.3, {0.008, 0.55, 1.4});
  synth::add_pluck(b, 0.55, 130.81, 0.7, 1.4, 0.4, 11);
  return finish(b, 0.25);
}

// A countdown tick: a short wooden knock.
PcmBuffer crono(int rate) {
  PcmBuffer b = synth::silence(0.08, rate);
  synth::add_tone(b, 0, 1250, 0.7, {0.001, 0.012, 0.07});
  synth::add_noise(b, 0, 1500, 6000, 0.3, {0.0005, 0.004, 0.02}, 3);
  return finish(b, 0);
}

// The end of a countdown: three bells falling to a low, long note.
PcmBuffer finsound(int rate) {
  PcmBuffer b = synth::silence(1.2, rate);
  bells(b, 0, {783.99, 587.33}, 0.15, 0.5, {0.004, 0.2, 0.4});
  synth::add_bell(b, 0.3, 392.0, 0.6, {0.004, 0.45, 0.9});
  return finish(b, 0.2);
}

}  // namespace

PcmBuffer synthesize_sound(std::string_view name, int rate) {
  if (name == kSoundLanza) return lanza(rate);
  if (name == kSoundPremio) return premio(rate);
  if (name == kSoundTuTurno) return tuturno(rate);
  if (name == kSoundNo) return soundno(rate);
  if (name == kSoundResultado) return resultado(rate);
  if (name == kSoundCrono) return crono(rate);
  if (name == kSoundFin) return finsound(rate);
  if (name == kSoundFondo) return music_loop(rate);
  PcmBuffer none;
  none.sample_rate = rate;
  return none;
}

}  // namespace velmora::platform
