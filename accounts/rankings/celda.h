#pragma once
// A row of a ranking list (library clip `celda`): position, picture, name
// and won games. A picture address is fetched and shown at 80 x 80 in the
// cell's picture place once it loads, the waiting sign turning until then;
// no address shows the default figure. Cells ignore the pointer.
#include <cstdint>
#include <string>

#include "accounts/score_services.h"
#include "platform/display/library.h"

namespace velmora::accounts {

class celda {
 public:
  celda(const platform::Library& library, const platform::FetchPicture* carga_foto);
  const platform::DisplayObject::Ptr& objeto() const { return objeto_; }
  // Position 0: no position, and "sin nivel" in place of the won games.
  void rellena(std::uint64_t posicion, const std::string& foto, const std::string& nombre, std::uint64_t ganadas);
  // The own cell's look.
  void resalta();

 private:
  platform::DisplayObject::Ptr objeto_;
  const platform::FetchPicture* carga_foto_;
};

}  // namespace velmora::accounts
