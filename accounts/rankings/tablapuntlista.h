#pragma once
// One page of a ranking list (library clip `tablapuntlista`): the player's
// own cell `celdamia` above a scrolling list of the page's rows. Row cells
// are made as they scroll into view and filled by the page's owner.
#include <functional>
#include <memory>

#include "accounts/rankings/celda.h"
#include "platform/loop/event_loop.h"
#include "platform/widgets/list.h"

namespace velmora::accounts {

class tablapuntlista {
 public:
  using RowFiller = std::function<void(celda& fila, std::size_t i)>;

  tablapuntlista(platform::EventLoop& loop, const platform::Library& library, const platform::FetchPicture* carga_foto,
                 std::uint64_t pantalla);
  // The own cell and a list of n rows, row i filled by `rellena` when it is made.
  void creaceldas(std::size_t n, RowFiller rellena);

  const platform::DisplayObject::Ptr& objeto() const { return objeto_; }
  std::uint64_t pantalla() const { return pantalla_; }
  celda& celdamia() { return *celdamia_; }
  platform::List* lista() const { return lista_.get(); }

 private:
  platform::EventLoop& loop_;
  const platform::Library& library_;
  const platform::FetchPicture* carga_foto_;
  std::uint64_t pantalla_;
  platform::DisplayObject::Ptr objeto_;
  std::unique_ptr<celda> celdamia_;
  std::unique_ptr<platform::List> lista_;
};

}  // namespace velmora::accounts
