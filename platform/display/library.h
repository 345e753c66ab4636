#pragma once
// The library of screens, panels, buttons and clips, read from JSON files
// (format: docs/library-format.md) and created by name. A bad entry is
// reported and left out; the rest of its file still loads. Art files are
// paths relative to the asset folder.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/clip.h"
#include "platform/display/display_object.h"
#include "platform/display/text_style.h"

namespace velmora::platform {

namespace detail {
struct LibraryEntry;
struct EntryTextStyle;
}

class Library {
 public:
  explicit Library(std::filesystem::path asset_root);
  ~Library();
  Library(Library&&) noexcept;
  Library& operator=(Library&&) noexcept;

  // The installed copy's data folder, else the source tree's assets.
  static std::filesystem::path default_asset_root();

  const std::filesystem::path& asset_root() const { return asset_root_; }
  // Loads every *.json of asset_root/library; returns one message per problem.
  std::vector<std::string> load_all();
  std::vector<std::string> load_file(const std::filesystem::path& file);
  // `source` names the text in messages.
  std::vector<std::string> load_text(std::string_view json, std::string_view source);

  bool has(std::string_view name) const;
  std::vector<std::string> names() const;
  // A new object of the named entry; null (and a log line) when unknown.
  std::shared_ptr<DisplayObject> create(std::string_view name) const;
  // Null when unknown or not a clip.
  std::shared_ptr<Clip> create_clip(std::string_view name) const;
  // A named text style; the default style when unknown.
  TextStyle style(std::string_view name) const;

 private:
  // `path`: the entries being built around this one, to stop loops of `use`.
  std::shared_ptr<DisplayObject> build(const detail::LibraryEntry& entry,
                                       std::vector<const detail::LibraryEntry*>& path, int& budget) const;
  std::shared_ptr<DisplayObject> make_object(const detail::LibraryEntry& entry) const;
  TextStyle resolve_style(const detail::EntryTextStyle& style) const;
  std::filesystem::path asset_root_;
  std::map<std::string, std::shared_ptr<detail::LibraryEntry>, std::less<>> entries_;
  std::map<std::string, TextStyle, std::less<>> styles_;
};

}  // namespace velmora::platform
