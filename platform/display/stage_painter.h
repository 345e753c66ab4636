#pragma once
// Draws a stage: the SDL renderer in the app, nothing in the headless backend.
namespace velmora::platform {

class Stage;

class StagePainter {
 public:
  virtual ~StagePainter() = default;
  virtual void paint(const Stage& stage) = 0;
};

}  // namespace velmora::platform
