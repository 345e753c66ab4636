/*
 * The constructor makes a promise and a future per name and starts the worker, which fulfils the
 * promises in order while take() waits on the matching future. pending_ stays on the calling side;
 * the worker uses the promises.
 */
#include "platform/sound/background_synthesis.h"

#include "platform/sound/sound_recipes.h"
#include "platform/sound/wav_encoding.h"

namespace velmora::platform {

BackgroundSynthesis::BackgroundSynthesis(std::vector<std::string_view> order)
    : promises_(order.size()), total_future_(total_.get_future().share()) {
  for (std::size_t i = 0; i < order.size(); ++i) pending_.emplace(std::string(order[i]), promises_[i].get_future());
  // The worker holds views, so the text of the names must outlive it.
  worker_ = std::thread([this, order = std::move(order)] {
    const auto started = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < order.size(); ++i) promises_[i].set_value(encode_wav(synthesize_sound(order[i])));
    total_.set_value(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
  });
}

BackgroundSynthesis::~BackgroundSynthesis() { worker_.join(); }

BackgroundSynthesis::Wav BackgroundSynthesis::take(std::string_view name) {
  auto found = pending_.find(name);
  if (found == pending_.end()) return {};
  Wav wav = found->second.get();
  // A future yields its value once, so its entry goes too.
  pending_.erase(found);
  return wav;
}

double BackgroundSynthesis::total_ms() { return total_future_.get(); }

}  // namespace velmora::platform
