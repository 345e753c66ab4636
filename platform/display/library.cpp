/*
 * Loads JSON files into named styles and entries, then builds display trees from them on request.
 * Loading gathers problems as strings and carries on, so one bad entry does not cost the others.
 * create() finds an entry and build() recurses through its children and the entries they use, with
 * one path and one budget shared by the whole call. Text styles are looked up by name while
 * building, so the styles must be loaded before the objects that need them are created.
 */
#include "platform/display/library.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/display/asset_location.h"
#include "platform/display/library_entry.h"
#include "platform/display/library_parser.h"
#include "platform/display/rectangle_shape.h"
#include "platform/display/text_field.h"

namespace velmora::platform {

namespace {

// No screen needs more objects than this; a file asking for more is broken.
constexpr int kMaxObjects = 20000;

void apply_placement(DisplayObject& object, const detail::EntryPlacement& p) {
  object.set_position(p.x, p.y);
  object.set_rotation(p.rotation);
  object.set_scale_x(p.scale_x);
  object.set_scale_y(p.scale_y);
  object.set_opacity(p.opacity);
  object.set_visible(p.visible);
  // When the file says nothing, the object keeps the setting it has.
  if (p.mouse_enabled) object.set_mouse_enabled(*p.mouse_enabled);
}

}  // namespace

Library::Library(std::filesystem::path asset_root) : asset_root_(std::move(asset_root)) {}
Library::~Library() = default;
Library::Library(Library&&) noexcept = default;
Library& Library::operator=(Library&&) noexcept = default;

std::filesystem::path Library::default_asset_root() {
  // Worked out on the first call and kept for the life of the process, so folders that appear
  // later are not noticed.
  static const std::filesystem::path root =
      find_asset_root(running_binary_path(), VELMORA_DATA_FROM_BINARY, VELMORA_ASSET_DIR);
  return root;
}

std::vector<std::string> Library::load_all() {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& item : std::filesystem::directory_iterator(asset_root_ / "library", ec)) {
    if (item.path().extension() == ".json") files.push_back(item.path());
  }
  // A folder that cannot be opened gives an empty iteration and sets `ec`, so the failure surfaces
  // here.
  if (ec) return {"cannot read " + (asset_root_ / "library").string() + ": " + ec.message()};
  std::sort(files.begin(), files.end());  // styles of earlier files serve later ones
  std::vector<std::string> errors;
  for (const auto& f : files) {
    auto more = load_file(f);
    errors.insert(errors.end(), more.begin(), more.end());
  }
  return errors;
}

std::vector<std::string> Library::load_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {"cannot open " + file.string()};
  std::ostringstream text;
  text << in.rdbuf();
  return load_text(text.str(), file.filename().string());
}

std::vector<std::string> Library::load_text(std::string_view json_text, std::string_view source) {
  std::vector<std::string> errors;
  // The last two arguments mean no callback and no exceptions; malformed text comes back as a
  // discarded value.
  nlohmann::json doc = nlohmann::json::parse(json_text, nullptr, false);
  std::string src(source);
  if (doc.is_discarded() || !doc.is_object()) return {src + ": not a JSON object"};
  detail::LibraryParser parser(errors);
  if (doc.contains("styles") && doc["styles"].is_object()) {
    for (const auto& [name, value] : doc["styles"].items()) {
      // A later style of the same name replaces the earlier one, across files too.
      if (auto s = parser.style(value, src + ": style '" + name + "'")) styles_[name] = *s;
    }
  }
  if (!doc.contains("entries") || !doc["entries"].is_object()) {
    // A file may hold styles alone, so missing entries are reported only when there is no `styles`
    // key either.
    if (!doc.contains("styles")) errors.push_back(src + ": no 'entries' object");
    return errors;
  }
  for (const auto& [name, value] : doc["entries"].items()) {
    auto entry = parser.entry(value, src + ": entry '" + name + "'");
    if (!entry) continue;
    // build() relies on this: stored entries are never bare uses, so following a use leads
    // straight to a described entry, which goes on the path that catches cycles.
    if (entry->kind == detail::EntryKind::Use) {
      errors.push_back(src + ": entry '" + name + "' must describe an object, not only use another");
      continue;
    }
    // The key becomes the object's name unless the entry gives its own.
    if (entry->name.empty()) entry->name = name;
    entries_[name] = std::move(entry);
  }
  return errors;
}

bool Library::has(std::string_view name) const { return entries_.find(name) != entries_.end(); }

std::vector<std::string> Library::names() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : entries_) out.push_back(name);
  return out;
}

// Each call builds a new tree, with a fresh path and budget. An unknown name is logged and gives
// null.
std::shared_ptr<DisplayObject> Library::create(std::string_view name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    std::cerr << "library: no entry '" << name << "'\n";
    return nullptr;
  }
  std::vector<const detail::LibraryEntry*> path;
  int budget = kMaxObjects;
  return build(*it->second, path, budget);
}

// Null both for an unknown name and for an entry that is not a clip; in the second case the object
// is built and then dropped.
std::shared_ptr<Clip> Library::create_clip(std::string_view name) const {
  return std::dynamic_pointer_cast<Clip>(create(name));
}

TextStyle Library::style(std::string_view name) const {
  auto it = styles_.find(name);
  return it == styles_.end() ? TextStyle{} : it->second;
}

// Starts from the base style and replaces just the fields the entry sets. An unknown base is
// logged and the default style stands in for it.
TextStyle Library::resolve_style(const detail::EntryTextStyle& s) const {
  TextStyle out = style(s.base);
  if (!s.base.empty() && styles_.find(s.base) == styles_.end())
    std::cerr << "library: no text style '" << s.base << "'\n";
  out.size = s.size.value_or(out.size);
  out.color = s.color.value_or(out.color);
  out.bold = s.bold.value_or(out.bold);
  out.align = s.align.value_or(out.align);
  return out;
}

std::shared_ptr<DisplayObject> Library::make_object(const detail::LibraryEntry& entry) const {
  switch (entry.kind) {
    case detail::EntryKind::Clip: {
      auto clip = std::make_shared<Clip>(entry.frames);
      // show_frame() stops playing, so it has to come before play().
      clip->show_frame(entry.start_frame);
      clip->set_looping(entry.loop);
      if (entry.play) clip->play();
      return clip;
    }
    case detail::EntryKind::Text: {
      auto text = std::make_shared<TextField>();
      text->set_style(resolve_style(entry.style));
      text->set_box_width(entry.box_width);
      text->set_box_height(entry.box_height);
      text->set_wrap(entry.wrap);
      text->set_text(entry.text);
      return text;
    }
    case detail::EntryKind::Rectangle: {
      auto rect = std::make_shared<RectangleShape>(entry.rect, entry.line_color, entry.line_width);
      rect->set_fill(entry.fill);
      return rect;
    }
    default:
      return std::make_shared<DisplayObject>();
  }
}

// `path` lists the entries being built from the root down to here, and `budget` counts down over
// the whole tree. The result is never null: what cannot be built becomes an empty container with
// its name and placement.
std::shared_ptr<DisplayObject> Library::build(const detail::LibraryEntry& entry,
                                              std::vector<const detail::LibraryEntry*>& path, int& budget) const {
  std::shared_ptr<DisplayObject> object;
  const detail::LibraryEntry* body = &entry;
  if (entry.kind == detail::EntryKind::Use) {
    auto it = entries_.find(entry.use);
    body = it == entries_.end() ? nullptr : it->second.get();
    // If A uses B and B uses A, the second A is already on the path and is cut off. Two siblings
    // may use the same entry, since each is popped when done.
    if (body && std::find(path.begin(), path.end(), body) != path.end()) body = nullptr;
    if (!body) std::cerr << "library: cannot build '" << entry.use << "' for child '" << entry.name << "'\n";
  }
  // The budget is spent before anything is made. A use costs two, one for itself and one for the
  // entry it builds.
  if (--budget < 0 || !body) {
    object = std::make_shared<DisplayObject>();  // keeps the name findable
  } else if (body != &entry) {
    object = build(*body, path, budget);
  } else {
    object = make_object(entry);
    path.push_back(&entry);
    for (const auto& child : entry.children) object->add_child(build(*child, path, budget));
    path.pop_back();
  }
  // For a use, this is the object the used entry has already named and placed. The use's placement
  // replaces that one, it does not add to it: 10 in the entry and 50 in the use give x 50. Without
  // a name of its own, the use keeps the entry's name.
  if (!entry.name.empty()) object->set_name(entry.name);
  apply_placement(*object, entry.placement);
  return object;
}

}  // namespace velmora::platform
