/*
 * Keeps one playback id per channel, 0 for none, under a mutex. The event loop sets an id with
 * assign() and withdraws it with release(); the audio thread enters through on_channel_finished(),
 * and channel_done() takes the id out and passes it on.
 */
#include "platform/sound/channel_registry.h"

#include <atomic>

namespace velmora::platform {
namespace {

std::atomic<ChannelRegistry*>& installed() {
  static std::atomic<ChannelRegistry*> registry{nullptr};
  return registry;
}

}  // namespace

ChannelRegistry::ChannelRegistry(int channels, Finished finished)
    : ids_(channels > 0 ? channels : 0, 0), finished_(std::move(finished)) {}

void ChannelRegistry::assign(int channel, PlaybackId id) {
  std::lock_guard lock(mutex_);
  if (channel >= 0 && channel < static_cast<int>(ids_.size())) ids_[channel] = id;
}

// The id check protects a channel that has gone to a newer playback: release(3, 7) changes nothing
// when channel 3 holds 9.
bool ChannelRegistry::release(int channel, PlaybackId id) {
  std::lock_guard lock(mutex_);
  if (channel < 0 || channel >= static_cast<int>(ids_.size()) || ids_[channel] != id) return false;
  ids_[channel] = 0;
  return true;
}

void ChannelRegistry::channel_done(int channel) {
  PlaybackId id = 0;
  {
    std::lock_guard lock(mutex_);
    if (channel < 0 || channel >= static_cast<int>(ids_.size())) return;
    id = ids_[channel];
    ids_[channel] = 0;
  }
  // Called outside the lock, so the callback may use the registry again without deadlock.
  if (id != 0 && finished_) finished_(id);
}

bool ChannelRegistry::install(ChannelRegistry* registry) {
  ChannelRegistry* expected = nullptr;
  return installed().compare_exchange_strong(expected, registry);
}

// The exchange succeeds for the installed registry alone, so one that install() refused cannot
// unseat the holder.
void ChannelRegistry::uninstall(ChannelRegistry* registry) {
  ChannelRegistry* expected = registry;
  installed().compare_exchange_strong(expected, nullptr);
}

void ChannelRegistry::on_channel_finished(int channel) {
  if (ChannelRegistry* registry = installed().load()) registry->channel_done(channel);
}

}  // namespace velmora::platform
