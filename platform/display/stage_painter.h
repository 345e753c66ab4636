#pragma once
#include "platform/display/geometry.h"

// Draws a stage: the SDL renderer in the app, nothing in the headless backend.
namespace velmora::platform {

class Stage;

class StagePainter {
 public:
  virtual ~StagePainter() = default;
  virtual void paint(const Stage& stage) = 0;
  // Only `area` (stage units) changed since the last paint. A painter that
  // cannot draw part of its output draws it all.
  virtual void paint_area(const Stage& stage, const Rect& area) {
    (void)area;
    paint(stage);
  }
};

}  // namespace velmora::platform
