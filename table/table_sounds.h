#pragma once
// The sounds of the table, each at its fixed volume and only while the sound
// switch (`musica`) is on. Playback itself is the caller's: a function that
// plays a library sound by name at a volume.
#include <functional>
#include <string_view>

namespace velmora::table {

inline constexpr double volumenlanza = 0.1;
inline constexpr double volumenpremio = 1.0;
inline constexpr double volumenturno = 0.1;
inline constexpr double volumenno = 0.1;

class TableSounds {
 public:
  using Player = std::function<void(std::string_view name, double volume)>;
  TableSounds(Player player, const bool& musica) : player_(std::move(player)), musica_(musica) {}

  bool on() const { return musica_; }
  void lanza() { play("lanza", volumenlanza); }
  void premio() { play("premio", volumenpremio); }
  void soundno() { play("soundno", volumenno); }
  void tuturno() { play("tuturno", volumenturno); }

 private:
  void play(std::string_view name, double volume) {
    if (musica_ && player_) player_(name, volume);
  }
  Player player_;
  const bool& musica_;
};

}  // namespace velmora::table
