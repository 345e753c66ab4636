#pragma once
// The connections with bytes to write in this turn of the loop. A session
// that queues an event puts itself here once, and the list is written out
// on the next turn of the loop: one posted handler for every connection
// with something to write, and one write each for all the events queued
// since its last. (Writing out sooner, between the sockets of a batch the
// poller reads, was measured: replies came sooner at the median but the
// batches got smaller, the server's cost per message grew and the slowest
// round trips got slower.)

#include <vector>

#include <boost/asio/any_io_executor.hpp>

namespace velmora::server::game {

class PendingFlushes {
 public:
  class Writer {
   public:
    virtual void flush_now() = 0;

   protected:
    ~Writer() = default;
  };

  explicit PendingFlushes(boost::asio::any_io_executor ex) : ex_(std::move(ex)) {}
  // `w` stays alive until it has been written out.
  void add(Writer& w);

 private:
  void run();

  boost::asio::any_io_executor ex_;
  std::vector<Writer*> writers_;
  std::vector<Writer*> running_;
  bool posted_ = false;
};

}  // namespace velmora::server::game
