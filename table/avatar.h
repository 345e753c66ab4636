#pragma once
// The avatar widget `amigo2`: a picture and a name. The picture id "yo" shows
// the anonymous figure, "pc" the computer, "" the Apple account figure, and
// any other value is a photo address: a waiting sign shows until the photo
// arrives through `muestrafoto`. The name moves down from y = 60 to y = 66
// when it wraps to two lines. Avatars ignore taps.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/display_object.h"
#include "platform/display/fetch_picture.h"
#include "platform/display/library.h"

namespace velmora::table {

class Avatar {
 public:
  explicit Avatar(const platform::Library& library);

  std::shared_ptr<platform::DisplayObject> object() const { return object_; }
  void rellena(const std::string& nombre, const std::string& foto);
  void estajugando(bool playing);
  // A fetched photo, shown at 50 x 50 at (8.5, 7.05) in place of the waiting sign.
  void muestrafoto(std::shared_ptr<platform::DisplayObject> photo);
  // The photo address waiting to be fetched; empty when none.
  const std::string& photo_address() const { return photo_address_; }
  std::string nombre() const;
  // Runs after rellena has placed the name, with its number of lines (a seat
  // box lays a two-line name out to fit its own art).
  void set_on_name_placed(std::function<void(int)> callback) { on_name_placed_ = std::move(callback); }

 private:
  void show_only(const char* figure);
  std::shared_ptr<platform::DisplayObject> object_;
  std::shared_ptr<platform::DisplayObject> photo_;
  std::string photo_address_;
  std::function<void(int)> on_name_placed_;
};

}  // namespace velmora::table
