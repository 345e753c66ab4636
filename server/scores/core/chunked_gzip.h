#pragma once
// A gzip body made of independently deflated chunks. Each chunk starts with
// an empty window and ends on a byte boundary, so one chunk can be
// recompressed and spliced in without touching the others: a long list
// compressed once serves every requester, even though each requester's own
// row reads differently.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::scores {

class ChunkedGzip {
 public:
  struct Chunk {
    std::string deflated;
    unsigned long crc = 0;
    std::size_t length = 0;
  };
  // Thread-safe: chunks may be deflated on several threads at once.
  static Chunk deflate_chunk(std::string_view text);

  ChunkedGzip() = default;
  // The chunks in the order of the text.
  explicit ChunkedGzip(std::vector<Chunk> chunks);

  std::string whole() const;
  // The body with chunk `index` holding `replacement` instead.
  std::string with_chunk(std::size_t index, std::string_view replacement) const;

 private:
  std::string assemble(std::size_t index, const Chunk& middle) const;

  std::vector<Chunk> chunks_;
  std::vector<unsigned long> crc_before_;  // crc of chunks [0, i)
  std::vector<unsigned long> crc_after_;   // crc of chunks (i, n)
  std::vector<std::size_t> length_before_;
  std::size_t total_length_ = 0;
};

}  // namespace velmora::scores
