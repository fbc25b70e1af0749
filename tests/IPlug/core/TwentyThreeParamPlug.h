// A recording plug-in with the instrument's 23 parameters (its names, with ranges of the same
// shape), for the state chunk and preset tests.
#pragma once

#include <memory>

#include "RecordingPlug.h"

// One row of the table: the name, default and range handed to InitDouble.
struct TestParamSpec {
  const char* name;
  double defaultValue;
  double minValue;
  double maxValue;
};

// The row position is the parameter index, so reordering rows changes which parameter an index
// means. Three rows, MidiChannelInput, VoiceModeMonoPoly and VoiceRetrigOffOn, have equal minimum
// and maximum, a range with a single value.
constexpr TestParamSpec kTestParams[23] = {
    {"AmpFadeInOut", 0.5, 0, 1},     {"AmpMainVolume", 0.8, 0, 1},
    {"FuelJetType", 0.2, 0, 1},      {"FuelJetVelocity", 0.3, 0, 1},
    {"FuelMassSpread", 0.4, 0, 1},   {"HostBarStartPulse", 0, 0, 1},
    {"HostTempoBpm", 120, 0, 1000},  {"HostTransportIsRunning", 0, 0, 1},
    {"MidiChannelInput", 1, 1, 1},   {"PresetBackward", 0, 0, 1},
    {"PresetForward", 0, 0, 1},      {"PresetLoad", 0, 0, 1},
    {"PresetSave", 0, 0, 1},         {"PresetSelector", 0, -1, 10000},
    {"SoundfieldAmt", 0.6, 0, 1},    {"SystemEnergyAmt", 0.7, 0, 1},
    {"Voice00_NoteGate", 0, 0, 1},   {"Voice00_NoteNumber", 60, 0, 127},
    {"Voice00_NoteRetrig", 0, 0, 1}, {"Voice00_NoteVelocity", 0, 0, 127},
    {"VoiceModeMonoPoly", 0, 0, 0},  {"VoiceRetrigOffOn", 1, 1, 1},
    {"zInitParams", 0, 0, 1},
};

inline std::unique_ptr<RecordingPlug> MakeTwentyThreeParamPlug(int nPresets = 1,
                                                               bool doesChunks = false) {
  RecordingPlug::Config config;
  // Must equal the number of rows in kTestParams, since the loop below uses each row's index to
  // fetch a parameter.
  config.nParams = 23;
  config.nPresets = nPresets;
  config.doesChunks = doesChunks;
  auto plug = std::make_unique<RecordingPlug>(config);
  for (int i = 0; i < 23; ++i) {
    const TestParamSpec& row = kTestParams[i];
    IParam* param = plug->GetParamAt(i);
    // Parameters have no type until they are initialised, so this has to run before a test reads
    // or sets values. All share a step of 0.00001.
    param->InitDouble(row.name, row.defaultValue, row.minValue, row.maxValue, 0.00001);
    param->SetMetaParam(true);
  }
  return plug;
}
