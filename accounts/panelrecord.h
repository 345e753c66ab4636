#pragma once
// The record panel of a game kind (library clips `applenofriends1` and
// `googlenofriends1`): the best count, the player's won games and position
// in that kind's record list, with a waiting sign until the list arrives.
// The Apple panel finds the player by Apple id, the Google one by e-mail.
#include <memory>
#include <string>

#include "accounts/score_client.h"
#include "platform/display/display_object.h"
#include "platform/display/library.h"

namespace velmora::accounts {

class panelrecord {
 public:
  // `nombre`: the library clip; `cliente` may be null (nothing is asked).
  panelrecord(const platform::Library& library, std::string_view nombre, ScoreClient* cliente, AccountKind cuenta,
              const ScoreKind& tipo, std::string mia);
  const platform::DisplayObject::Ptr& objeto() const { return objeto_; }

 private:
  void completa(const std::vector<Item>& items);
  platform::DisplayObject::Ptr objeto_;
  AccountKind cuenta_;
  std::string mia_;
  PendingRequests pendientes_;
};

}  // namespace velmora::accounts
