/*
 * Turns JSON objects into LibraryEntry trees and TextStyle values. entry() settles the name and
 * kind, reads the placement, hands over to the reader for that kind and then recurses through
 * children(). Small readers such as number() and color() take an absent key as success and leave
 * the output alone, so the struct defaults stand. A reader returns false at its first problem, and
 * a failure anywhere below makes entry() return null for the whole tree.
 */
#include "platform/display/library_parser.h"

#include <nlohmann/json.hpp>

namespace velmora::platform::detail {

using nlohmann::json;

namespace {

// Frame counts above this are surely a typo; they would only waste memory.
constexpr int kMaxFrames = 1000;

std::optional<EntryKind> kind_named(const std::string& kind) {
  if (kind == "sprite") return EntryKind::Sprite;
  if (kind == "clip") return EntryKind::Clip;
  if (kind == "text") return EntryKind::Text;
  if (kind == "rect") return EntryKind::Rectangle;
  return std::nullopt;
}

std::optional<TextAlign> align_named(const std::string& align) {
  if (align == "left") return TextAlign::Left;
  if (align == "center") return TextAlign::Center;
  if (align == "right") return TextAlign::Right;
  return std::nullopt;
}

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  // The search goes on after the inserted text, so a `to` that contains `from` is not replaced
  // again. `from` must not be empty.
  for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
  return text;
}

}  // namespace

// Always returns false, so a reader can log and give up in one return statement.
bool LibraryParser::fail(const std::string& where, const std::string& what) {
  errors_.push_back(where + ": " + what);
  return false;
}

bool LibraryParser::number(const json& j, const char* key, double& out, const std::string& where) {
  // Tested first because operator[] on a const json needs a key that exists.
  if (!j.contains(key)) return true;
  if (!j[key].is_number()) return fail(where, std::string("'") + key + "' must be a number");
  out = j[key].get<double>();
  return true;
}

bool LibraryParser::flag(const json& j, const char* key, bool& out, const std::string& where) {
  if (!j.contains(key)) return true;
  if (!j[key].is_boolean()) return fail(where, std::string("'") + key + "' must be true or false");
  out = j[key].get<bool>();
  return true;
}

bool LibraryParser::color(const json& j, const char* key, std::optional<Color>& out, const std::string& where) {
  if (!j.contains(key)) return true;
  std::optional<Color> c = j[key].is_string() ? Color::parse(j[key].get<std::string>()) : std::nullopt;
  if (!c) return fail(where, std::string("'") + key + "' must be a colour like \"#rrggbb\"");
  out = c;
  return true;
}

// Unlike number(), flag() and color(), treats a missing key as an error, so pictures and
// rectangles have to state their box.
bool LibraryParser::rect(const json& j, const char* key, Rect& out, const std::string& where) {
  if (!j.contains(key)) return fail(where, std::string("'") + key + "' is missing");
  const json& r = j[key];
  bool ok = r.is_array() && r.size() == 4;
  for (std::size_t i = 0; ok && i < 4; ++i) ok = r[i].is_number();
  if (!ok) return fail(where, std::string("'") + key + "' must be [x, y, width, height]");
  out = {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
  return true;
}

bool LibraryParser::placement(const json& j, EntryPlacement& out, const std::string& where) {
  double scale = 1;
  bool has_scale = j.contains("scale");
  bool ok = number(j, "x", out.x, where) && number(j, "y", out.y, where) &&
            number(j, "rotation", out.rotation, where) && number(j, "scale", scale, where);
  // "scale" sets both axes first and the single-axis keys are read after it, so they win: scale 2
  // with scale_x 3 gives 3 across and 2 down.
  if (has_scale) out.scale_x = out.scale_y = scale;
  ok = ok && number(j, "scale_x", out.scale_x, where) && number(j, "scale_y", out.scale_y, where) &&
       number(j, "opacity", out.opacity, where) && flag(j, "visible", out.visible, where);
  bool enabled = true;
  if (ok && j.contains("mouse_enabled")) {
    ok = flag(j, "mouse_enabled", enabled, where);
    // Set only when the key is present, so an entry that says nothing stays distinct from one that
    // says true or false.
    out.mouse_enabled = enabled;
  }
  return ok;
}

bool LibraryParser::layer(const json& j, ArtLayer& out, const std::string& where) {
  if (!j.is_object() || !j.contains("art") || !j["art"].is_string())
    return fail(where, "a picture needs \"art\": a file name");
  out.file = j["art"].get<std::string>();
  // Refuses ".." anywhere, even within a file name such as "a..b.png", and a leading slash.
  if (out.file.find("..") != std::string::npos || (!out.file.empty() && out.file[0] == '/'))
    return fail(where, "art must be a path inside the asset folder");
  return rect(j, "rect", out.rect, where);
}

// Takes an object with "layers", kept in their order, an object with neither "layers" nor "art" as
// a blank frame, or one picture given directly. Anything else reaches layer(), which reports it.
bool LibraryParser::frame(const json& j, ClipFrame& out, const std::string& where) {
  if (j.is_object() && j.contains("layers")) {
    if (!j["layers"].is_array()) return fail(where, "'layers' must be a list");
    for (const json& l : j["layers"]) {
      ArtLayer art;
      if (!layer(l, art, where)) return false;
      out.layers.push_back(std::move(art));
    }
    return true;
  }
  if (j.is_object() && !j.contains("art")) return true;  // an empty frame
  ArtLayer art;
  if (!layer(j, art, where)) return false;
  out.layers.push_back(std::move(art));
  return true;
}

bool LibraryParser::frames_from_template(const json& j, std::vector<ClipFrame>& out, const std::string& where) {
  double count = 0;
  // The range is checked on the double, so a huge value never reaches the int cast below. A
  // fraction is cut there: 2.7 gives two frames.
  if (!j.contains("count") || !number(j, "count", count, where) || count < 1 || count > kMaxFrames)
    return fail(where, "'count' must be a number of frames from 1 to 1000");
  ArtLayer pattern;
  if (!layer(j, pattern, where)) return false;
  // Frames count from 1 and share one rect: count 3 with art "spin{n}.png" gives spin1.png,
  // spin2.png and spin3.png.
  for (int n = 1; n <= static_cast<int>(count); ++n)
    out.push_back({{{replace_all(pattern.file, "{n}", std::to_string(n)), pattern.rect}}});
  return true;
}

bool LibraryParser::clip(const json& j, LibraryEntry& out, const std::string& where) {
  std::vector<ClipFrame> frames;
  if (!j.contains("frames")) return fail(where, "a clip needs 'frames'");
  const json& f = j["frames"];
  if (f.is_object()) {
    if (!frames_from_template(f, frames, where)) return false;
  } else if (f.is_array() && !f.empty() && f.size() <= kMaxFrames) {
    for (std::size_t i = 0; i < f.size(); ++i) {
      ClipFrame frame_out;
      if (!frame(f[i], frame_out, where + " frame " + std::to_string(i + 1))) return false;
      frames.push_back(std::move(frame_out));
    }
  } else {
    return fail(where, "'frames' must be a list of frames or a {count, art, rect} pattern");
  }
  double start = 1;
  if (!number(j, "frame", start, where) || !flag(j, "play", out.play, where) || !flag(j, "loop", out.loop, where))
    return false;
  // Both branches above leave at least one frame, so the default of 1 is valid. With 3 frames, 3
  // passes while 0 and 3.5 are refused; 2.5 is cut to 2.
  if (start < 1 || start > static_cast<double>(frames.size())) return fail(where, "'frame' is not one of its frames");
  out.start_frame = static_cast<int>(start);
  // The finished list goes behind a shared pointer to const, so its holders can share one copy.
  out.frames = std::make_shared<const std::vector<ClipFrame>>(std::move(frames));
  return true;
}

// Fields left out stay empty, which tells "not set" apart from a value equal to the default. A
// style name is checked for its type, not for whether that style exists.
bool LibraryParser::text_style_fields(const json& j, EntryTextStyle& out, const std::string& where) {
  if (j.contains("style")) {
    if (!j["style"].is_string()) return fail(where, "'style' must be the name of a text style");
    out.base = j["style"].get<std::string>();
  }
  double size = 0;
  if (j.contains("size")) {
    if (!number(j, "size", size, where) || size <= 0) return fail(where, "'size' must be above 0");
    out.size = size;
  }
  bool bold = false;
  if (j.contains("bold")) {
    if (!flag(j, "bold", bold, where)) return false;
    out.bold = bold;
  }
  if (j.contains("align")) {
    out.align = j["align"].is_string() ? align_named(j["align"].get<std::string>()) : std::nullopt;
    if (!out.align) return fail(where, "'align' must be \"left\", \"center\" or \"right\"");
  }
  return color(j, "color", out.color, where);
}

bool LibraryParser::text(const json& j, LibraryEntry& out, const std::string& where) {
  if (j.contains("text")) {
    if (!j["text"].is_string()) return fail(where, "'text' must be a string");
    out.text = j["text"].get<std::string>();
  }
  return text_style_fields(j, out.style, where) && number(j, "width", out.box_width, where) &&
         number(j, "height", out.box_height, where) && flag(j, "wrap", out.wrap, where);
}

bool LibraryParser::rectangle(const json& j, LibraryEntry& out, const std::string& where) {
  // color() works on an optional, so the plain colour passes through one that starts with the
  // default. An absent or bad key leaves it alone, so it is not empty when read back below.
  std::optional<Color> line = out.line_color;
  bool ok = rect(j, "rect", out.rect, where) && color(j, "line", line, where) &&
            number(j, "line_width", out.line_width, where) && color(j, "fill", out.fill, where);
  out.line_color = *line;
  return ok;
}

bool LibraryParser::children(const json& j, LibraryEntry& out, const std::string& where) {
  if (!j.contains("children")) return true;
  if (!j["children"].is_array()) return fail(where, "'children' must be a list");
  for (std::size_t i = 0; i < j["children"].size(); ++i) {
    // One bad child fails its parent, and so on up to the outermost entry. Messages count children
    // from 1.
    auto child = entry(j["children"][i], where + " child " + std::to_string(i + 1));
    if (!child) return false;
    out.children.push_back(std::move(child));
  }
  return true;
}

std::shared_ptr<LibraryEntry> LibraryParser::entry(const json& j, const std::string& where) {
  if (!j.is_object()) return fail(where, "must be an object"), nullptr;
  auto out = std::make_shared<LibraryEntry>();
  if (j.contains("name")) {
    if (!j["name"].is_string()) return fail(where, "'name' must be a string"), nullptr;
    out->name = j["name"].get<std::string>();
  }
  // Messages from here on add the name when there is one, as in "menu child 2 (title)".
  std::string place = out->name.empty() ? where : where + " (" + out->name + ")";
  if (j.contains("use")) {
    if (!j["use"].is_string()) return fail(place, "'use' must name a library entry"), nullptr;
    // A Use entry takes just its name, target and placement; "kind" and "children" beside "use"
    // are not read. The target is not looked up here.
    out->kind = EntryKind::Use;
    out->use = j["use"].get<std::string>();
    return placement(j, out->placement, place) ? out : nullptr;
  }
  std::string kind = j.contains("kind") && j["kind"].is_string() ? j["kind"].get<std::string>() : "sprite";
  std::optional<EntryKind> k = kind_named(kind);
  if (!k) return fail(place, "unknown kind '" + kind + "'"), nullptr;
  out->kind = *k;
  bool ok = placement(j, out->placement, place);
  // A sprite has no fields beyond placement and children, so it needs no reader of its own.
  if (ok && out->kind == EntryKind::Clip) ok = clip(j, *out, place);
  if (ok && out->kind == EntryKind::Text) ok = text(j, *out, place);
  if (ok && out->kind == EntryKind::Rectangle) ok = rectangle(j, *out, place);
  if (ok) ok = children(j, *out, place);
  return ok ? out : nullptr;
}

std::optional<TextStyle> LibraryParser::style(const json& j, const std::string& where) {
  if (!j.is_object()) return fail(where, "a text style must be an object"), std::nullopt;
  EntryTextStyle fields;
  if (!text_style_fields(j, fields, where)) return std::nullopt;
  TextStyle s;
  // Fields left out keep the defaults of TextStyle.
  s.size = fields.size.value_or(s.size);
  s.color = fields.color.value_or(s.color);
  s.bold = fields.bold.value_or(s.bold);
  s.align = fields.align.value_or(s.align);
  return s;
}

}  // namespace velmora::platform::detail
