/*
 * Renders a ranking once, as plain and as gzip XML, with opaque keys in place of the real ones,
 * and notes where each key lies. A requester found in the list gets a copy with their own key put
 * back: the plain form by replacing that text, the gzip form by redoing the one chunk it lies in.
 * The constructor fills the shared state and the const methods just read it.
 */
#include "server/scores/rendered_list.h"

#include "server/scores/xml_answer.h"

namespace velmora::scores {
namespace {

constexpr std::size_t kRowsPerChunk = 2000;

// The prefix keeps an Apple id and an e-mail with the same text from sharing an entry.
std::string lookup_key(const PlayerKey& player) {
  return (player.account == AccountKind::apple ? "a:" : "g:") + player.key;
}

std::string_view key_element(AccountKind account) {
  return account == AccountKind::apple ? "idapple" : "email";
}

// Stops right after the opening key tag, so the body's size is then the offset of the key;
// append_row_tail goes on behind it.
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

RenderedList::RenderedList(const std::vector<RankedPlayer>& rows, ListFormat format,
                           const OpaqueKeys& keys)
    : row_count_(rows.size()) {
  std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lista>";
  body.reserve(rows.size() * (format == ListFormat::full ? 160 : 70) + 64);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RankedPlayer& row = rows[i];
    append_row_head(body, row, format);
    // The number of chunks already ended is the index of the current one: row 2000 finds none
    // ended and lies in chunk 0, then ends it, so row 2001 lies in chunk 1. The length is filled
    // in once the key is written.
    KeySpan span{body.size(), 0, chunk_ends_.size(), i + 1, row.wins, keys.of(row.player)};
    body += span.opaque;
    span.length = span.opaque.size();
    append_row_tail(body, row);
    spans_[lookup_key(row.player)] = std::move(span);
    // Chunks end between rows, so a key lies within a single chunk.
    if ((i + 1) % kRowsPerChunk == 0) chunk_ends_.push_back(body.size());
  }
  body += "</lista>\n";
  // The last chunk also takes the closing tag. After exactly 2000 rows it holds nothing else.
  chunk_ends_.push_back(body.size());
  gzip_ = ChunkedGzip(body, chunk_ends_);
  gzip_body_ = std::make_shared<const std::string>(gzip_.whole());
  // Moves the text away, so the gzip forms must be built before this.
  body_ = std::make_shared<const std::string>(std::move(body));
}

const RenderedList::KeySpan* RenderedList::find(const std::optional<PlayerKey>& requester) const {
  if (!requester) return nullptr;
  const auto found = spans_.find(lookup_key(*requester));
  return found == spans_.end() ? nullptr : &found->second;
}

std::string RenderedList::swapped(const KeySpan& span, const PlayerKey& requester) const {
  std::string real;
  // The real key may hold characters XML reserves and needs escaping; its length may differ from
  // the opaque one, which shifts the text behind it.
  append_xml_text(real, requester.key);
  std::string text = *body_;
  text.replace(span.offset, span.length, real);
  return text;
}

ListBody RenderedList::plain_for(const std::optional<PlayerKey>& requester) const {
  const KeySpan* span = find(requester);
  if (!span) return {body_, "all"};
  // The variant is named by the opaque key, which keeps the real one out of the label.
  return {std::make_shared<const std::string>(swapped(*span, *requester)), span->opaque};
}

ListBody RenderedList::gzip_for(const std::optional<PlayerKey>& requester) const {
  const KeySpan* span = find(requester);
  if (!span) return {gzip_body_, "all"};
  // A chunk begins where the one before it ended: chunk 1 runs from chunk_ends_[0] to
  // chunk_ends_[1].
  const std::size_t begin = span->chunk == 0 ? 0 : chunk_ends_[span->chunk - 1];
  const std::size_t end = chunk_ends_[span->chunk];
  std::string chunk = body_->substr(begin, end - begin);
  std::string real;
  append_xml_text(real, requester->key);
  // The offset counts from the start of the whole body, so the chunk's start is taken off.
  chunk.replace(span->offset - begin, span->length, real);
  return {std::make_shared<const std::string>(gzip_.with_chunk(span->chunk, chunk)),
          span->opaque};
}

std::optional<Standing> RenderedList::standing_of(const PlayerKey& player) const {
  const KeySpan* span = find(player);
  if (!span) return std::nullopt;
  return Standing{span->wins, static_cast<std::int64_t>(span->position)};
}

}  // namespace velmora::scores
