#pragma once
// The shuffle commitment of a deal. Before the deal the server names the
// SHA-256 of the deck's order and a salt ("barajacompromiso"); after it, it
// shows the order and the salt ("barajarevela"). The device checks the hash
// and that its own hands and the opening table are where the order puts
// them: the mano's three, the postre's three, the four table cards, then
// six a round, the mano's first.
#include <string>
#include <vector>

namespace velmora::online {

// "7,30,1,...:salt" hashed, in lower-case hex, equals `hash`.
bool hash_coincide(const std::string& hash, const std::vector<int>& orden, const std::string& sal);

// The hands this device was dealt, round by round, and the opening table
// lie where `orden` says for a device that is (or is not) the mano.
bool reparto_coincide(const std::vector<int>& orden, bool mano, const std::vector<std::vector<int>>& manos,
                      const std::vector<int>& mesa);

}  // namespace velmora::online
