#pragma once
// The zone's inner state and the operations its public calls are made of.
// Only zone*.cpp include this.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "server/game/core/group_change_budget.h"
#include "server/game/core/local_lobby_directory.h"
#include "server/game/core/referee.h"
#include "server/game/core/timer_queue.h"
#include "server/game/core/zone.h"

namespace velmora::server::game {

using RoomId = std::int64_t;

// Issuer and subject: the same person on any connection.
std::string identity_key(const identity::VerifiedIdentity& who);

struct User {
  UserId id = 0;
  std::string key;   // issuer and subject: the same person on any connection
  identity::VerifiedIdentity who;
  ConnectionId connection = 0;  // 0 while dropped and waiting to rejoin
  protocol::Object vars;        // "grupo", "nombre", "photo", "estado"
  RoomId room = 0;              // 0: in no room
  int group = 0;                // public group entered with "inGroup" (0 none)
  protocol::TextArray friends;  // from "listaamigos"
  bool in_trouble = false;      // heartbeats missed, not yet answered
  GroupChangeBudget group_entries;  // how often it may enter a group
  int hops = 0;  // moves between zones in a row for its last request
  const std::string& name() const { return who.subject; }
};

struct Room {
  RoomId id = 0;
  std::string name;
  int group = 0;  // 0 "The Lobby", 1 and 2 public, 3 private
  int max_users = 2;
  std::vector<UserId> users;          // in the order they joined
  std::array<UserId, 2> players{};    // by player id - 1; 0 free
  std::array<bool, 2> ready{};
  protocol::Object vars;              // "turno", "started"
  std::unique_ptr<Referee> referee;
  std::array<identity::VerifiedIdentity, 2> seated;  // who played the current game
  std::string game_id;
  std::string recorded_game;  // the game whose start is on record
  bool game_room() const { return group != 0; }
  bool in_game() const { return referee && referee->started() && !referee->over(); }
};

struct Invitation {
  std::uint64_t id = 0;
  UserId inviter = 0;
  UserId friend_user = 0;
};

// A request waiting for the directory to say where it is to be handled.
struct Asked {
  UserId user = 0;
  ConnectionId connection = 0;
  protocol::Message request;
};

struct Zone::State {
  State(ZoneSettings s, RandomSource& r, ZoneObserver& o, LobbyDirectory* shared);

  ZoneSettings settings;
  RandomSource& random;
  ZoneObserver& observer;
  LocalLobbyDirectory local_directory;
  LobbyDirectory& directory;
  TimerQueue timers;

  std::unordered_set<ConnectionId> connections;
  std::unordered_map<ConnectionId, UserId> by_connection;
  std::unordered_map<std::string, UserId> by_key;
  std::unordered_map<std::string, UserId> by_name;  // connected users, by login name
  std::unordered_map<UserId, User> users;
  std::unordered_map<RoomId, Room> rooms;
  std::unordered_map<std::string, RoomId> room_by_name;
  std::array<std::vector<RoomId>, 3> group_rooms;  // public groups 1 and 2, in room order
  std::array<std::vector<UserId>, 3> group_members;  // this zone's members, in order of entry
  std::map<std::uint64_t, Invitation> invitations;
  UserId next_user = 1;
  RoomId next_room = 1;
  std::uint64_t next_invitation = 1;
  std::map<std::uint64_t, Asked> asked;
  std::uint64_t next_ask = 1;
  int games_started = 0;
  std::int64_t games_finished = 0;
  RoomId lobby = 0;
  bool record_games = false;
  GameWrites writes;  // what this zone's calls asked to have on record

  Outgoings out;  // what the call being handled sends
  Outgoings take_out() {
    Outgoings o;
    o.swap(out);
    return o;
  }

  void set_online(User& u, bool online);

  // Delivery.
  void send(const User& u, SharedMessage m);
  void send(UserId u, SharedMessage m);
  void send_to(ConnectionId c, SharedMessage m) { out.push_back({c, std::move(m)}); }
  User* user_of(ConnectionId c);
  User* user(UserId id);
  Room* room(RoomId id);
  Room* room_of(const User& u) { return room(u.room); }

  // Requests (zone_requests.cpp).
  void handle(User& u, const protocol::Message& request, TimeMs now);
  void shut_down(bool hand_over);

  // Users and connections (zone_users.cpp).
  void log_in(ConnectionId c, const identity::VerifiedIdentity& who, TimeMs now);
  void replace_connection(User& u, ConnectionId c, TimeMs now);
  void drop(User& u, TimeMs now);
  void remove_user(User& u);
  void missed_heartbeat(User& u, TimeMs now);
  void heartbeat_back(User& u);
  void expel(User& u);
  void close(ConnectionId c, std::string_view reason);
  void rejoin_expired(UserId id);
  void set_user_vars(User& u, const protocol::Object& vars, TimeMs now);
  protocol::Object user_object(const User& u, const Room* in) const;

  // Rooms (zone_rooms.cpp).
  void make_rooms();
  Room& add_room(std::string name, int group, int max_users);
  void join(User& u, std::string_view room_name, bool placed = false);
  void enter(User& u, Room& r);
  void leave_room(User& u);
  void remove_empty_private(Room& r);
  protocol::Object room_object(const Room& r) const;
  void set_room_var(Room& r, std::string_view name, protocol::Value v);
  void room_list(User& u, const protocol::Object& fields);
  void public_message(User& u, const protocol::Object& fields);

  // Lobby and groups (zone_groups.cpp).
  void extension(User& u, const protocol::Object& fields, TimeMs now);
  void in_lobby(User& u, const protocol::Object& params);
  void in_group(User& u, const protocol::Object& params, TimeMs now);
  void out_group(User& u, const protocol::Object& params);
  void leave_group(User& u);
  void chat_in_group(User& u, const protocol::Object& params);
  protocol::Object group_rooms_payload(int group) const;
  std::vector<UserId> group_viewers(int group) const;
  // Shows the group's rooms again to its viewers here and tells the directory.
  void group_changed(int group, UserId except);
  void show_group(int group, UserId except);

  // Requests that may belong to another zone of the lobby (zone_places.cpp).
  // True when the request waits for the directory's answer or left with
  // the user for the zone that holds what it asks for.
  bool goes_elsewhere(User& u, const std::optional<Place>& at, std::uint64_t ask, protocol::Message request);
  void move_away(User& u, const Place& to, protocol::Message request);
  void refuse_unplaced(User& u, const protocol::Message& request, bool unavailable);
  void handle_placed(User& u, const protocol::Message& request, TimeMs now);
  void take_in(ConnectionId c, const UserMove& move, TimeMs now);
  GroupListing listing_of(int group) const;

  // Games (zone_games.cpp).
  void ready(User& u, TimeMs now);
  void start_game(Room& r, TimeMs now);
  void game_request(User& u, std::string_view cmd, const protocol::Object& params, TimeMs now);
  // A seated player asks for the table as it stands (after a refused move).
  void redraw(User& u);
  void deliver(Room& r, RefereeNotes& notes);
  void after_referee(Room& r);
  void finish_game(Room& r);
  void game_timer(RoomId id, TimeMs now);
  RefereeTimes referee_times() const;
  int seat_of(const Room& r, UserId u) const;
  User* opponent(const Room& r, UserId u);
  void expel_seats(Room& r, const std::vector<int>& seats);

  // Records kept outside the process (zone_records.cpp).
  void journal(Room& r);
  void record_end(Room& r);
  Room& room_for(const GameStart& start, const std::string& game_id);
  UserId seat_waiting(const identity::VerifiedIdentity& who, const std::string& nombre, Room& r, TimeMs now);
  void forget(Room& r);

  // Invitations (zone_invitations.cpp).
  void invite(User& u, const protocol::Object& params, TimeMs now, bool placed = false);
  void decline(User& u, const protocol::Object& params);
  void friends_available(User& u, const protocol::Object& params);
  void keep_friends(User& u, const protocol::Object& params);
  Invitation* invitation_to(std::string_view inviter_name, UserId friend_user);
  void end_invitation(std::uint64_t id, bool tell);
  void end_invitations_of(UserId u);
};

}  // namespace velmora::server::game
