#pragma once
// A mono sound as float samples in [-1, 1] at a sample rate, with the few
// measures the checks need (length, peak, loudness).
#include <cstddef>
#include <vector>

namespace velmora::platform {

struct PcmBuffer {
  int sample_rate = 44100;
  std::vector<float> samples;

  double seconds() const {
    return sample_rate > 0 ? static_cast<double>(samples.size()) / sample_rate : 0;
  }
  bool empty() const { return samples.empty(); }
};

// Largest absolute sample.
double peak(const PcmBuffer& buffer);
// Root mean square over the whole buffer.
double rms(const PcmBuffer& buffer);
// Scales the buffer so that its peak is `target` (a silent buffer stays silent).
void normalize(PcmBuffer& buffer, double target);

}  // namespace velmora::platform
