/*
 * Renders a ranking once as XML, plain and gzipped, with an opaque key in every row, and later
 * hands each listed requester a copy where their own key is real. Rows are split into chunks that
 * threads render and compress apart; the constructor then joins them in order and keeps where each
 * player's key lies. A request looks up its span and swaps the key, and for gzip compresses only
 * the chunk it lies in. The lookups change no member, so they can share one list without a lock.
 */
#include "server/scores/core/rendered_list.h"

#include <algorithm>
#include <future>
#include <thread>

#include "server/scores/core/xml_answer.h"

namespace velmora::scores {
namespace {

constexpr std::size_t kRowsPerChunk = 2000;
constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lista>";
constexpr std::string_view kTail = "</lista>\n";

// The prefix keeps an e-mail and an Apple id with the same text apart.
std::string lookup_key(const PlayerKey& player) {
  return (player.account == AccountKind::apple ? "a:" : "g:") + player.key;
}

std::string_view key_element(AccountKind account) {
  return account == AccountKind::apple ? "idapple" : "email";
}

// Ends right after the key's opening tag, so the caller can note the offset where the key starts.
void append_row_head(std::string& out, const RankedPlayer& row, ListFormat format) {
  out += "<item>";
  if (format == ListFormat::full) append_element(out, "nombre", row.name);
  append_element(out, "ganadas", std::to_string(row.wins));
  if (format == ListFormat::full) append_element(out, "photo", row.photo);
  out += '<';
  out += key_element(row.player.account);
  out += '>';
}

void append_row_tail(std::string& out, const RankedPlayer& row) {
  out += "</";
  out += key_element(row.player.account);
  out += "></item>";
}

}  // namespace

struct RenderedList::RenderedChunk {
  std::string text;
  std::unordered_map<std::string, KeySpan> spans;  // offsets within `text`
  ChunkedGzip::Chunk deflated;
};

RenderedList::RenderedChunk RenderedList::render_chunk(const std::vector<RankedPlayer>& rows,
                                                       std::size_t begin, std::size_t end,
                                                       ListFormat format,
                                                       const OpaqueKeys& keys) {
  RenderedChunk chunk;
  chunk.text.reserve((end - begin) * (format == ListFormat::full ? 160 : 70) + kHead.size());
  chunk.spans.reserve(end - begin);
  // Only the first chunk carries the head and only the last the tail; an empty ranking, whose
  // single chunk spans 0 to 0, gets both.
  if (begin == 0) chunk.text += kHead;
  OpaqueKeys::Hasher hasher(keys);
  for (std::size_t i = begin; i < end; ++i) {
    const RankedPlayer& row = rows[i];
    append_row_head(chunk.text, row, format);
    const std::string opaque = hasher.of(row.player);
    // Must come before the key is appended, while the text's size is still the key's start. The
    // offset is local to this chunk and the chunk number stays 0 until find fills in both.
    chunk.spans[lookup_key(row.player)] = {chunk.text.size(), opaque.size(), 0};
    chunk.text += opaque;
    append_row_tail(chunk.text, row);
  }
  if (end == rows.size()) chunk.text += kTail;
  chunk.deflated = ChunkedGzip::deflate_chunk(chunk.text);
  return chunk;
}

RenderedList::RenderedList(const std::vector<RankedPlayer>& rows, ListFormat format,
                           const OpaqueKeys& keys)
    : row_count_(rows.size()) {
  // Rounds up: 4001 rows make three chunks, and no rows still make one, so the document frame is
  // written.
  const std::size_t chunk_count = std::max<std::size_t>(1, (rows.size() + kRowsPerChunk - 1) / kRowsPerChunk);
  std::vector<RenderedChunk> chunks(chunk_count);
  // One thread per core at most, each taking every n-th chunk.
  const std::size_t threads = std::min<std::size_t>(
      chunk_count, std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::future<void>> workers;
  for (std::size_t t = 0; t < threads; ++t) {
    workers.push_back(std::async(std::launch::async, [&, t] {
      // With 5 chunks and 2 threads, one takes 0, 2, 4 and the other 1, 3; each writes only its
      // own elements, so no lock is needed.
      for (std::size_t c = t; c < chunk_count; c += threads) {
        const std::size_t begin = c * kRowsPerChunk;
        chunks[c] = render_chunk(rows, begin, std::min(rows.size(), begin + kRowsPerChunk),
                                 format, keys);
      }
    }));
  }
  // The chunks may be read only after their workers end; get also passes on an exception from one.
  for (auto& worker : workers) worker.get();
  std::string body;
  std::vector<ChunkedGzip::Chunk> deflated;
  for (RenderedChunk& chunk : chunks) {
    chunk_begins_.push_back(body.size());
    body += chunk.text;
    spans_.push_back(std::move(chunk.spans));
    deflated.push_back(std::move(chunk.deflated));
  }
  // The extra entry marks the end of the last chunk, so gzip_for can read entry chunk + 1 for the
  // last one too.
  chunk_begins_.push_back(body.size());
  gzip_ = ChunkedGzip(std::move(deflated));
  gzip_body_ = std::make_shared<const std::string>(gzip_.whole());
  body_ = std::make_shared<const std::string>(std::move(body));
}

std::optional<RenderedList::KeySpan> RenderedList::find(
    const std::optional<PlayerKey>& requester) const {
  if (!requester) return std::nullopt;
  const std::string key = lookup_key(*requester);
  for (std::size_t c = 0; c < spans_.size(); ++c) {
    const auto found = spans_[c].find(key);
    if (found == spans_[c].end()) continue;
    KeySpan span = found->second;
    span.offset += chunk_begins_[c];
    span.chunk = c;
    return span;
  }
  return std::nullopt;
}

std::string RenderedList::opaque_of(const KeySpan& span) const {
  return body_->substr(span.offset, span.length);
}

// The text from `begin` to `end` of the body, with the span's key made real.
std::string RenderedList::swapped(const KeySpan& span, const PlayerKey& requester,
                                  std::size_t begin, std::size_t end) const {
  std::string real;
  append_xml_text(real, requester.key);
  std::string text = body_->substr(begin, end - begin);
  // The offset counts from the body's start, the text from `begin`: with begin 1000, offset 1040
  // becomes 40. The real key may differ in length from the opaque one.
  text.replace(span.offset - begin, span.length, real);
  return text;
}

ListBody RenderedList::plain_for(const std::optional<PlayerKey>& requester) const {
  const auto span = find(requester);
  // A requester without a row shares the common body without a copy; the second value tells it
  // from a personal one.
  if (!span) return {body_, "all"};
  return {std::make_shared<const std::string>(swapped(*span, *requester, 0, body_->size())),
          opaque_of(*span)};
}

ListBody RenderedList::gzip_for(const std::optional<PlayerKey>& requester) const {
  const auto span = find(requester);
  if (!span) return {gzip_body_, "all"};
  const std::string chunk =
      swapped(*span, *requester, chunk_begins_[span->chunk], chunk_begins_[span->chunk + 1]);
  return {std::make_shared<const std::string>(gzip_.with_chunk(span->chunk, chunk)),
          opaque_of(*span)};
}

}  // namespace velmora::scores
