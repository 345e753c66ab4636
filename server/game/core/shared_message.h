#pragma once
// An event as the zone hands it out: the receivers of a broadcast share one
// copy of it instead of a deep copy each, and the edge encodes it once.

#include <memory>
#include <utility>

#include "protocol/message.h"

namespace velmora::server::game {

class SharedMessage {
 public:
  SharedMessage(protocol::Message m) : m_(std::make_shared<const protocol::Message>(std::move(m))) {}
  operator const protocol::Message&() const { return *m_; }
  const protocol::Message& get() const { return *m_; }
  const protocol::Message* operator->() const { return m_.get(); }
  // The same copy, as every receiver of one broadcast holds.
  bool shares(const SharedMessage& other) const { return m_ == other.m_; }

 private:
  std::shared_ptr<const protocol::Message> m_;
};

}  // namespace velmora::server::game
