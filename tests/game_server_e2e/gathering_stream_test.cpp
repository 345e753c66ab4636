// The write buffer under the game's WebSocket sessions, on a loopback socket
// pair: held writes complete at once and reach the peer together, in order,
// on release; writes that are not held go straight out; past its bound a
// write waits for the peer to read, so a client that never reads still
// backs up into the session.

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "server/game/net/gathering_stream.h"

namespace velmora::server::game {
namespace {

using tcp = boost::asio::ip::tcp;

struct SocketPair {
  SocketPair() : acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0}), peer(io) {
    tcp::socket near(io);
    near.connect(acceptor.local_endpoint());
    peer = acceptor.accept();
    stream.emplace(std::move(near));
  }

  // Writes `text` and runs the loop until nothing is ready; true once the
  // write has completed.
  bool write(const std::string& text) {
    const int before = completed;
    stream->async_write_some(boost::asio::buffer(text), [this, n = text.size()](boost::beast::error_code ec, std::size_t m) {
      EXPECT_FALSE(ec);
      EXPECT_EQ(m, n);
      ++completed;
    });
    io.restart();
    io.poll();
    return completed > before;
  }

  std::size_t readable() {
    io.restart();
    io.poll();
    return peer.available();
  }

  std::string read(std::size_t n) {
    std::string out(n, '\0');
    boost::asio::read(peer, boost::asio::buffer(out));
    return out;
  }

  boost::asio::io_context io;
  tcp::acceptor acceptor;
  tcp::socket peer;
  std::optional<GatheringStream<tcp::socket>> stream;
  int completed = 0;  // writes whose handler ran
};

TEST(GatheringStream, HeldWritesCompleteAtOnceAndLeaveTogetherInOrder) {
  SocketPair s;
  s.stream->hold();
  EXPECT_TRUE(s.write("uno,"));
  EXPECT_TRUE(s.write("dos,"));
  EXPECT_TRUE(s.write("tres"));
  EXPECT_EQ(s.readable(), 0u);  // nothing reached the socket yet
  s.stream->release();
  EXPECT_EQ(s.read(12), "uno,dos,tres");
}

TEST(GatheringStream, WritesThatAreNotHeldGoStraightOut) {
  SocketPair s;
  EXPECT_TRUE(s.write("pong"));
  EXPECT_EQ(s.read(4), "pong");
  // A held burst, then a write after the release: still in order.
  s.stream->hold();
  EXPECT_TRUE(s.write("a"));
  s.stream->release();
  EXPECT_TRUE(s.write("b"));
  EXPECT_EQ(s.read(2), "ab");
}

TEST(GatheringStream, PastItsBoundAWriteWaitsForThePeerToRead) {
  SocketPair s;
  s.stream->hold();
  const std::string block(64 * 1024, 'x');
  // The peer never reads: the kernel's buffers fill, then the gathered bytes
  // pass the bound, and from there writes stop completing.
  while (s.completed < 1000 && s.write(block)) {
  }
  ASSERT_LT(s.completed, 1000);
  const std::size_t written = static_cast<std::size_t>(s.completed) * block.size();
  EXPECT_GE(written, GatheringStream<tcp::socket>::kMaxGathered);
  // Once the peer reads, the waiting write completes and every byte arrives.
  const std::size_t total = written + block.size();
  std::size_t got = 0;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (got < total && std::chrono::steady_clock::now() < give_up) {
    const std::size_t ready = s.readable();  // lets the stream write on as the peer drains
    if (ready > 0) got += s.read(std::min(ready, total - got)).size();
  }
  EXPECT_EQ(got, total);
  EXPECT_EQ(static_cast<std::size_t>(s.completed) * block.size(), total);
}

}  // namespace
}  // namespace velmora::server::game
