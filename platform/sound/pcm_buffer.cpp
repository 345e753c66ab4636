/*
 * Measures a buffer's level and scales it to a wanted peak; normalize() builds on peak().
 */
#include "platform/sound/pcm_buffer.h"

#include <cmath>

namespace velmora::platform {

double peak(const PcmBuffer& buffer) {
  double top = 0;
  for (float s : buffer.samples) top = std::max(top, static_cast<double>(std::fabs(s)));
  return top;
}

double rms(const PcmBuffer& buffer) {
  if (buffer.samples.empty()) return 0;
  double sum = 0;
  for (float s : buffer.samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / buffer.samples.size());
}

void normalize(PcmBuffer& buffer, double target) {
  double top = peak(buffer);
  // Silence has no peak to divide by.
  if (top <= 0) return;
  // A peak of 1.6 and a target of 0.8 give a gain of 0.5.
  float gain = static_cast<float>(target / top);
  for (float& s : buffer.samples) s *= gain;
}

}  // namespace velmora::platform
