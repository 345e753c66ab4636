#pragma once
// Inflates a gzip body for the tests, failing the test when it does not end
// cleanly or has bytes after its trailer.

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace velmora::testing {

inline std::string gunzip(const std::string& data) {
  z_stream stream{};
  inflateInit2(&stream, 15 + 16);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  std::string out;
  std::vector<char> buffer(1 << 16);
  int rc = Z_OK;
  while (rc == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream.avail_out = static_cast<uInt>(buffer.size());
    rc = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer.data(), buffer.size() - stream.avail_out);
  }
  inflateEnd(&stream);
  EXPECT_EQ(rc, Z_STREAM_END) << "the gzip body does not end cleanly";
  EXPECT_EQ(stream.avail_in, 0u) << "bytes after the gzip trailer";
  return out;
}

}  // namespace velmora::testing
