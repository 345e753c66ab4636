#pragma once
// A banner announcing an event: one of the library's `textocreciente`,
// `textocreciente2`, `textocreciente3` with its message in `texto`. It starts
// at scale 0, grows by 0.04 every 20 ms until it reaches 1, stays 800 ms and
// removes itself from the screen.
#include <memory>
#include <string>

#include "platform/display/display_object.h"
#include "platform/display/library.h"
#include "platform/loop/timer.h"

namespace velmora::table {

class Banner {
 public:
  Banner(const platform::Library& library, const std::string& style, const std::string& message,
         platform::DisplayObject& parent, double x, double y, platform::EventLoop& loop);
  ~Banner();
  Banner(const Banner&) = delete;
  Banner& operator=(const Banner&) = delete;

  const std::string& message() const { return message_; }
  const std::string& style() const { return style_; }
  bool finished() const { return finished_; }
  platform::DisplayObject* object() const { return object_.get(); }

 private:
  void tick();
  std::string style_;
  std::string message_;
  std::shared_ptr<platform::DisplayObject> object_;
  platform::Timer timer_;
  int hold_ticks_ = 0;
  bool finished_ = false;
};

// Growth step and hold of every banner.
inline constexpr double kBannerGrowth = 0.04;
inline constexpr int kBannerTickMs = 20;
inline constexpr int kBannerHoldMs = 800;

}  // namespace velmora::table
