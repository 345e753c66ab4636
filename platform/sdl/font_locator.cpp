/*
 * Asks fontconfig for the file that best matches each pattern. One configuration is loaded per
 * call, used for all the patterns and destroyed at the end; results keep the order of the
 * patterns, with an empty string where nothing was found.
 */
#include "platform/sdl/font_locator.h"

#include <fontconfig/fontconfig.h>

namespace velmora::platform::sdl {

namespace {

std::string match(FcConfig* config, const std::string& pattern) {
  std::string file;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!pat) return file;
  // The match expects a completed pattern: the configuration's rules first, then defaults for what
  // is still unset.
  FcConfigSubstitute(config, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(config, pat, &result);
  FcChar8* path = nullptr;
  // The path belongs to the found pattern, so it is copied before that is destroyed.
  if (found && FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
  if (found) FcPatternDestroy(found);
  FcPatternDestroy(pat);
  return file;
}

}  // namespace

std::string locate_font(const std::string& pattern) { return locate_fonts({pattern}).front(); }

std::vector<std::string> locate_fonts(const std::vector<std::string>& patterns) {
  std::vector<std::string> files(patterns.size());
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return files;
  for (std::size_t i = 0; i < patterns.size(); ++i) files[i] = match(config, patterns[i]);
  FcConfigDestroy(config);
  return files;
}

}  // namespace velmora::platform::sdl
