#pragma once
// One room entry `salon` of the room list: its shown name, the occupancy,
// the "PARTIDA EMPEZADA" label and an `amigo2` avatar for each seated player.
// The entry takes no taps; the list answers for it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/display/library.h"
#include "protocol/value.h"
#include "table/avatar.h"

namespace velmora::online {

// Shows the photo of `avatar` once it arrives, unless the avatar is gone by then.
void pide_foto(const platform::FetchPicture& carga, const std::shared_ptr<table::Avatar>& avatar);

class Salon {
 public:
  Salon(const platform::Library& library, const std::string& roomname, platform::FetchPicture carga_foto = nullptr);

  const std::shared_ptr<platform::DisplayObject>& object() const { return object_; }
  // One room array of "inGroup"/"datos"/"outGroup"; false when malformed
  // (then nothing changes).
  bool actualiza(const protocol::ValueArray& room);
  std::string texto(std::string_view campo) const;
  const std::vector<std::shared_ptr<table::Avatar>>& avatares() const { return avatareselegidos_; }

 private:
  const platform::Library& library_;
  std::shared_ptr<platform::DisplayObject> object_;
  platform::FetchPicture carga_foto_;
  std::vector<std::shared_ptr<table::Avatar>> avatareselegidos_;
};

}  // namespace velmora::online
