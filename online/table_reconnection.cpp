#include "online/table_reconnection.h"

#include <algorithm>

#include "platform/loop/one_shot.h"

namespace velmora::online {

TableReconnection::TableReconnection(platform::EventLoop& loop, std::function<void()> connect)
    : loop_(loop), connect_(std::move(connect)), timer_(loop, 500) {}

bool TableReconnection::comes_back_from(std::string_view reason) {
  // The server's "shutdown" and "handed_over" (another node carries the
  // game), a connection that dropped, an attempt that failed.
  return reason == "shutdown" || reason == "handed_over" || reason == "closed" || reason == "connect_failed";
}

bool TableReconnection::next_attempt() {
  const platform::TimeMs now = loop_.now();
  if (since_ < 0) since_ = now;
  if (now - since_ > kSeatKeptMs) {
    stop();
    return false;
  }
  timer_.set_interval(platform::TimeMs{500} << std::min(attempts_, 3));
  ++attempts_;
  platform::start_once(timer_, connect_);
  return true;
}

void TableReconnection::stop() {
  timer_.stop();
  since_ = -1;
  attempts_ = 0;
}

}  // namespace velmora::online
