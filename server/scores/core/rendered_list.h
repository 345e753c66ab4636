#pragma once
// One ranking list rendered as XML once, with every key opaque, and its
// gzip form. Serving it to a requester who is in the list swaps that one
// row's key for the real one; the gzip form then recompresses only the chunk
// holding that row. Chunks are rendered and compressed in parallel.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/scores/core/chunked_gzip.h"
#include "server/scores/core/opaque_key.h"
#include "server/scores/core/score_store.h"

namespace velmora::scores {

enum class ListFormat {
  record,  // `ganadas` and the key, for one account kind
  full,    // `nombre`, `ganadas`, `photo` and the key, both account kinds
};

struct ListBody {
  std::shared_ptr<const std::string> text;
  std::string variant;  // "all", or the requester's opaque key when the row is theirs
};

class RenderedList {
 public:
  RenderedList(const std::vector<RankedPlayer>& rows, ListFormat format,
               const OpaqueKeys& keys);

  ListBody plain_for(const std::optional<PlayerKey>& requester) const;
  ListBody gzip_for(const std::optional<PlayerKey>& requester) const;
  std::size_t size() const { return row_count_; }

 private:
  struct KeySpan {
    std::size_t offset = 0;  // of the key's text in the body
    std::size_t length = 0;
    std::size_t chunk = 0;
  };
  struct RenderedChunk;
  static RenderedChunk render_chunk(const std::vector<RankedPlayer>& rows, std::size_t begin,
                                    std::size_t end, ListFormat format, const OpaqueKeys& keys);
  std::optional<KeySpan> find(const std::optional<PlayerKey>& requester) const;
  std::string opaque_of(const KeySpan& span) const;
  std::string swapped(const KeySpan& span, const PlayerKey& requester, std::size_t begin,
                      std::size_t end) const;

  std::shared_ptr<const std::string> body_;
  std::shared_ptr<const std::string> gzip_body_;
  ChunkedGzip gzip_;
  std::vector<std::size_t> chunk_begins_;  // and a last entry: the body's size
  // Per chunk, by account and key: the key's offset in the chunk, and the row.
  std::vector<std::unordered_map<std::string, KeySpan>> spans_;
  std::size_t row_count_ = 0;
};

}  // namespace velmora::scores
