/*
 * Looks up a texture by key and, on a miss, runs the maker, uploads its surface and stores the
 * outcome, a failure included. Each lookup stamps the entry with the current frame, and trimming
 * sorts by that stamp. bytes_ follows the sum of the entries' sizes; crossing the budget starts a
 * trim that spares whatever this frame has touched.
 */
#include "platform/sdl/texture_cache.h"

#include <algorithm>
#include <vector>

namespace velmora::platform::sdl {

namespace {

// Every pixel fully opaque (ARGB8888 surfaces; others count as not opaque).
bool opaque(const SDL_Surface* s) {
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const auto* row = static_cast<const std::uint8_t*>(s->pixels);
  // Rows are stepped by pitch, as they may be padded beyond w * 4 bytes.
  for (int y = 0; y < s->h; ++y, row += s->pitch) {
    const auto* px = reinterpret_cast<const std::uint32_t*>(row);
    for (int x = 0; x < s->w; ++x)
      if ((px[x] >> 24) != 0xff) return false;
  }
  return true;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t byte_budget, std::uint32_t opaque_format)
    : renderer_(renderer), budget_(byte_budget), opaque_format_(opaque_format) {}

SDL_Texture* TextureCache::get(const std::string& key, const std::function<SurfacePtr()>& make) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.last_used = frame_;
    return it->second.texture.get();
  }
  Entry entry;
  entry.last_used = frame_;
  if (SurfacePtr surface = make()) {
    const bool solid = opaque(surface.get());
    if (solid && surface->format->format != opaque_format_) {
      if (SurfacePtr converted{SDL_ConvertSurfaceFormat(surface.get(), opaque_format_, 0)}) surface = std::move(converted);
    }
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (entry.texture) {
      // Opaque art is copied, not blended: a software renderer copies whole rows.
      SDL_SetTextureBlendMode(entry.texture.get(), solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
      entry.bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    }
  }
  bytes_ += entry.bytes;
  SDL_Texture* texture = entry.texture.get();
  entries_.emplace(key, std::move(entry));
  // The new entry carries this frame's stamp, so the trim cannot drop the texture about to be
  // returned.
  if (bytes_ > budget_) trim();
  return texture;
}

void TextureCache::trim() {
  std::vector<std::pair<std::uint64_t, const std::string*>> order;
  for (const auto& [key, e] : entries_) {
    if (e.last_used < frame_) order.emplace_back(e.last_used, &key);
  }
  std::sort(order.begin(), order.end());
  std::vector<std::string> drop;
  std::size_t bytes = bytes_;
  for (const auto& [used, key] : order) {
    // With a budget of 100 bytes, a trim starts above 100 and stops at 75 or less.
    if (bytes <= budget_ * 3 / 4) break;  // leave room, so trims are rare
    bytes -= entries_.at(*key).bytes;
    drop.push_back(*key);
  }
  // The keys were copied because erasing an entry destroys the string that order points to.
  for (const auto& key : drop) entries_.erase(key);
  bytes_ = bytes;
}

void TextureCache::clear() {
  entries_.clear();
  bytes_ = 0;
}

}  // namespace velmora::platform::sdl
