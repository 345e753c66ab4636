// velmora-sound-check: synthesizes the sound library, prints each sound's
// length, peak and loudness and the time it took, and with a folder argument
// writes each one there as <name>.wav to listen to.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/sound/sound_names.h"
#include "platform/sound/sound_recipes.h"
#include "platform/sound/wav_encoding.h"
#include "tools/tool_command_line.h"

namespace {

// Full scale, 1.0, is 0 dB and 0.5 is about -6.0; silence has no logarithm, so it is shown as
// -120.
double dbfs(double level) { return level > 0 ? 20 * std::log10(level) : -120; }

bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open makes the write fail as well, so this one test covers both.
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace velmora::platform;
  CLI::App app{"Synthesizes the sound library and prints each sound's length, peak, loudness and synthesis time.",
               "velmora-sound-check"};
  std::string folder;
  // CLI11 refuses a folder that does not exist, so a wrong path is reported before any synthesis.
  app.add_option("FOLDER", folder, "also write each sound there as <name>.wav")->check(CLI::ExistingDirectory);
  if (const auto code = velmora::tools::refuse_or_help(app, argc, argv)) return *code;
  std::printf("%-11s %8s %8s %9s %9s %9s\n", "sound", "seconds", "peak", "peak dB", "rms dB", "synth ms");
  double total_ms = 0;
  for (std::string_view name : kSoundNames) {
    // The clock spans the synthesis alone; printing and writing come after `ms` is read.
    auto started = std::chrono::steady_clock::now();
    PcmBuffer buffer = synthesize_sound(name);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    total_ms += ms;
    // A string_view need not end in a null character, so the name is printed with its length as
    // the precision.
    std::printf("%-11.*s %8.3f %8.3f %9.1f %9.1f %9.1f\n", static_cast<int>(name.size()), name.data(),
                buffer.seconds(), peak(buffer), dbfs(peak(buffer)), dbfs(rms(buffer)), ms);
    // The first file that cannot be written ends the run with 1; files written before it stay.
    if (!folder.empty() && !write_file(folder + "/" + std::string(name) + ".wav", encode_wav(buffer))) {
      std::fprintf(stderr, "cannot write into %s\n", folder.c_str());
      return 1;
    }
  }
  std::printf("total synthesis %.1f ms\n", total_ms);
  // A failed flush of the standard output turns the 0 into 1.
  return velmora::tools::with_output_checked(app, 0);
}
