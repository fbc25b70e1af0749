// The command line the main job's renderers share: [--preset FILE] [--editor PNG] [WAV].
#pragma once

#include <cstring>
#include <string>

namespace vantorel_hosts {

struct RenderOptions {
  std::string preset, editorPicture, wav;
};

// Reads the options; false for an unknown option, a missing value or a second WAV. Each renderer
// checks which outputs it needs.
inline bool ParseRenderOptions(int argc, char** argv, RenderOptions* options) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--preset") == 0 && hasValue) {
      options->preset = argv[++i];
    } else if (std::strcmp(argv[i], "--editor") == 0 && hasValue) {
      options->editorPicture = argv[++i];
    } else if (argv[i][0] != '-' && options->wav.empty()) {
      options->wav = argv[i];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace vantorel_hosts
