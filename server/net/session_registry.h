#pragma once
// The live HTTP sessions of a server, so that a stop can end the idle ones
// instead of waiting for their keep-alive time-out. Thread-safe.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace velmora::net {

class Closable {
 public:
  virtual ~Closable() = default;
  // Ends the connection once its current exchange, if any, is answered.
  virtual void close() = 0;
};

class SessionRegistry {
 public:
  using Ticket = std::uint64_t;

  Ticket add(std::weak_ptr<Closable> session);
  void remove(Ticket ticket);
  void close_all();

 private:
  std::mutex mutex_;
  Ticket next_ = 0;
  std::map<Ticket, std::weak_ptr<Closable>> sessions_;
};

}  // namespace velmora::net
