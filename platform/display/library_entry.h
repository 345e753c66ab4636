#pragma once
// One parsed entry of the library: what to build, where to place it, and its
// children. Kept apart from JSON so a bad entry is found at load time.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/clip.h"
#include "platform/display/color.h"
#include "platform/display/geometry.h"
#include "platform/display/text_style.h"

namespace velmora::platform::detail {

enum class EntryKind { Sprite, Clip, Text, Rectangle, Use };

struct EntryPlacement {
  double x = 0, y = 0, rotation = 0, scale_x = 1, scale_y = 1, opacity = 1;
  bool visible = true;
  std::optional<bool> mouse_enabled;
};

// A text style by name plus the fields an entry sets itself.
struct EntryTextStyle {
  std::string base;
  std::optional<double> size;
  std::optional<Color> color;
  std::optional<bool> bold;
  std::optional<TextAlign> align;
};

struct LibraryEntry {
  EntryKind kind = EntryKind::Sprite;
  std::string name;
  std::string use;  // the entry a Use child builds
  EntryPlacement placement;
  // Clip
  Clip::Frames frames;
  int start_frame = 1;
  bool play = false;
  bool loop = true;
  // Text
  std::string text;
  EntryTextStyle style;
  double box_width = 100;
  double box_height = 0;
  bool wrap = false;
  // Rectangle
  Rect rect;
  Color line_color = Color::rgb(0x000000);
  double line_width = 1;
  std::optional<Color> fill;
  std::vector<std::shared_ptr<LibraryEntry>> children;
};

}  // namespace velmora::platform::detail
