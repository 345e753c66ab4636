/*
 * Builds one gzip body from pieces compressed apart, and can swap one piece without compressing
 * the others again. The constructor turns each piece's checksum and plain length into running
 * values for the text before and after it, so a swap needs only two checksum joins instead of a
 * pass over the whole text. Assembly writes the frame, copies the pieces in order, closes the
 * deflate stream and adds the trailer.
 */
#include "server/scores/core/chunked_gzip.h"

#include <zlib.h>


namespace velmora::scores {
namespace {

constexpr char kHeader[] = {'\x1f', '\x8b', 8, 0, 0, 0, 0, 0, 0, '\xff'};
// A fixed-code block, marked last, holding only its end code.
constexpr char kLastBlock[] = {3, 0};

// Low byte first, as the gzip trailer wants: 0x01020304 goes out as 04 03 02 01.
void append_le32(std::string& out, unsigned long value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

ChunkedGzip::Chunk ChunkedGzip::deflate_chunk(std::string_view text) {
  Chunk chunk;
  chunk.length = text.size();
  const auto* bytes = reinterpret_cast<const Bytef*>(text.data());
  chunk.crc = crc32(crc32(0L, Z_NULL, 0), bytes, static_cast<uInt>(text.size()));
  z_stream stream{};
  // Raw deflate (negative window bits): the gzip frame is written around it.
  deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  // deflateBound reckons with a finishing call; the flush below adds its own marker, so the buffer
  // gets extra room.
  chunk.deflated.resize(deflateBound(&stream, text.size()) + 16);
  stream.next_in = const_cast<Bytef*>(bytes);
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(chunk.deflated.data());
  stream.avail_out = static_cast<uInt>(chunk.deflated.size());
  // A full flush ends on a byte boundary with nothing kept from this chunk.
  deflate(&stream, Z_FULL_FLUSH);
  chunk.deflated.resize(chunk.deflated.size() - stream.avail_out);
  deflateEnd(&stream);
  return chunk;
}

ChunkedGzip::ChunkedGzip(std::vector<Chunk> chunks) : chunks_(std::move(chunks)) {
  const std::size_t n = chunks_.size();
  crc_before_.assign(n + 1, crc32(0L, Z_NULL, 0));
  length_before_.assign(n + 1, 0);
  for (std::size_t i = 0; i < n; ++i) {
    crc_before_[i + 1] = crc32_combine(crc_before_[i], chunks_[i].crc, chunks_[i].length);
    length_before_[i + 1] = length_before_[i] + chunks_[i].length;
  }
  crc_after_.assign(n + 1, crc32(0L, Z_NULL, 0));
  // Runs backwards because each entry builds on the one after it; the last chunk's entry stays the
  // empty checksum. With three chunks, i = 2 sets entry 1 to chunk 2's checksum, then i = 1 sets
  // entry 0 to chunks 1 and 2 joined.
  for (std::size_t i = n; i-- > 1;) {
    crc_after_[i - 1] = crc32_combine(chunks_[i].crc, crc_after_[i], length_before_[n] -
                                                                         length_before_[i + 1]);
  }
  total_length_ = length_before_[n];
}

// An index equal to the chunk count matches no chunk, so the stored chunks are all used and
// `middle` is not written.
std::string ChunkedGzip::assemble(std::size_t index, const Chunk& middle) const {
  const std::size_t n = chunks_.size();
  std::string out(kHeader, sizeof kHeader);
  std::size_t size = sizeof kHeader + sizeof kLastBlock + 8;
  for (const Chunk& chunk : chunks_) size += chunk.deflated.size();
  out.reserve(size + middle.deflated.size());
  for (std::size_t i = 0; i < n; ++i) out += i == index ? middle.deflated : chunks_[i].deflated;
  out.append(kLastBlock, sizeof kLastBlock);
  unsigned long crc = crc32(0L, Z_NULL, 0);
  std::size_t length = total_length_;
  if (index < n) {
    const std::size_t after = total_length_ - length_before_[index + 1];
    crc = crc32_combine(crc32_combine(crc_before_[index], middle.crc, middle.length),
                        crc_after_[index], after);
    length = length_before_[index] + middle.length + after;
  } else {
    crc = crc_before_[n];
  }
  append_le32(out, crc);
  // The trailer holds the plain length modulo 2^32, so longer texts wrap.
  append_le32(out, length & 0xFFFFFFFFUL);
  return out;
}

std::string ChunkedGzip::whole() const { return assemble(chunks_.size(), Chunk{}); }

std::string ChunkedGzip::with_chunk(std::size_t index, std::string_view replacement) const {
  if (index >= chunks_.size()) return whole();
  return assemble(index, deflate_chunk(replacement));
}

}  // namespace velmora::scores
