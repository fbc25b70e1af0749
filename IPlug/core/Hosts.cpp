#include "Hosts.h"

#include <cctype>
#include <cstring>

namespace {
struct HostFragment {
  const char* fragment;
  EHost host;
};

// The order decides between overlapping names: a name holding both "cubase" and "nuendo" is
// Cubase, and "live" matches inside any word once the earlier fragments have failed.
constexpr HostFragment kSearchOrder[] = {
    {"cubase", kHostCubase},
    {"reaper", kHostReaper},
    {"nuendo", kHostNuendo},
    {"cakewalk", kHostSonar},
    {"samplitude", kHostSamplitude},
    {"fruity", kHostFLStudio},
    {"live", kHostLive},
    {"melodyne", kHostMelodyne},
    {"vstmanlib", kHostVSTScanner},
    {"aulab", kHostAULab},
    {"garageband", kHostGarageBand},
    {"forte", kHostForte},
    {"chainer", kHostChainer},
    {"audition", kHostAudition},
    {"orion", kHostOrion},
    {"sawstudio", kHostSAWStudio},
    {"logic", kHostLogic},
    {"digital", kHostDigitalPerformer},
    {"audiomulch", kHostAudioMulch},
    {"presonus", kHostStudioOne},
    {"vst3plugintesthost", kHostVST3TestHost},
    {"protools", kHostProTools},
    {"ardour", kHostArdour},
    {"standalone", kHostStandalone},
};

// Display names by code 1 to 28.
constexpr const char* kDisplayNames[] = {
    "Reaper",
    "ProTools",
    "Cubase",
    "Nuendo",
    "Sonar",
    "Vegas",
    "FLStudio",
    "Samplitude",
    "Live",
    "Unknown",
    "Unknown",
    "Unknown",
    "VSTScanner",
    "AULab",
    "Forte",
    "Chainer",
    "Audition",
    "Orion",
    "Unknown",
    "SAWStudio",
    "Logic",
    "GarageBand",
    "DigitalPerformer",
    "Standalone",
    "AudioMulch",
    "StudioOne",
    "VST3PluginTestHost",
    "Ardour",
};
static_assert(sizeof(kDisplayNames) / sizeof(kDisplayNames[0]) == kHostArdour,
              "one display name per host code");
constexpr int kHostNameBufferSize = 256;
}  // namespace

EHost LookUpHost(const char* name) {
  char lower[kHostNameBufferSize];
  int length = 0;
  if (name) {
    for (; name[length] && length < kHostNameBufferSize - 1; ++length) {
      lower[length] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[length])));
    }
  }
  lower[length] = 0;
  for (const HostFragment& entry : kSearchOrder) {
    if (std::strstr(lower, entry.fragment)) return entry.host;
  }
  return kHostUnknown;
}

void GetHostNameStr(EHost host, char* out) {
  const int count = static_cast<int>(sizeof(kDisplayNames) / sizeof(kDisplayNames[0]));
  const char* name = host >= 1 && host <= count ? kDisplayNames[host - 1] : "Unknown";
  std::strcpy(out, name);
}
