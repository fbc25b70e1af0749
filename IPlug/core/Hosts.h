// Which host application the plug-in runs in, recognised from the name the host reports.
#pragma once

// Host codes; the numbers are stable because front-ends and stored diagnostics compare them.
enum EHost : int {
  kHostUnidentified = -1,  // no front-end has identified the host yet
  kHostUnknown = 0,        // a name was given but matched no known host
  kHostReaper = 1,
  kHostProTools = 2,
  kHostCubase = 3,
  kHostNuendo = 4,
  kHostSonar = 5,
  kHostVegas = 6,
  kHostFLStudio = 7,
  kHostSamplitude = 8,
  kHostLive = 9,
  kHostUnnamed10 = 10,
  kHostUnnamed11 = 11,
  kHostMelodyne = 12,
  kHostVSTScanner = 13,
  kHostAULab = 14,
  kHostForte = 15,
  kHostChainer = 16,
  kHostAudition = 17,
  kHostOrion = 18,
  kHostUnnamed19 = 19,
  kHostSAWStudio = 20,
  kHostLogic = 21,
  kHostGarageBand = 22,
  kHostDigitalPerformer = 23,
  kHostStandalone = 24,
  kHostAudioMulch = 25,
  kHostStudioOne = 26,
  kHostVST3TestHost = 27,
  kHostArdour = 28,
};

// Host code for a host's name: the first known fragment, in a fixed search order, found anywhere
// in the lower-cased name (at most 255 characters of it); kHostUnknown when none is found, and
// for a null or empty name. Any thread.
EHost LookUpHost(const char* name);

// Writes the display name of a host code into out (room for at least 19 characters); "Unknown"
// for codes without a display name. Any thread.
void GetHostNameStr(EHost host, char* out);
