/*
 * Binds each engine parameter's name, range and default to the State member that holds it.
 * State::reset walks the table by index and writes the defaults through StoredValue.
 */
#include "gen_params.h"

namespace gen_exported {

// A row's position is its parameter index, so moving or inserting one renumbers those after it; an
// added row also needs kNumParams raised.
const ParamRow kParamTable[kNumParams] = {
    {"AmpFadeInOut", 0, 1, 0.3, &State::AmpFadeInOut},
    {"AmpMainVolume", 0, 1, 0.75, &State::AmpMainVolume},
    {"FuelJetType", 0, 1, 0.25, &State::FuelJetType},
    {"FuelJetVelocity", 0, 1, 0.5, &State::FuelJetVelocity},
    {"FuelMassSpread", 0, 1, 0.5, &State::FuelMassSpread},
    {"HostBarStartPulse", 0, 1, 0, &State::HostBarStartPulse},
    {"HostTempoBpm", 0, 1000, 120, &State::HostTempoBpm},
    {"HostTransportIsRunning", 0, 1, 0, &State::HostTransportIsRunning},
    {"MidiChannelInput", 1, 1, 1, &State::MidiChannelInput},
    {"PresetBackward", 0, 1, 0, &State::PresetBackward},
    {"PresetForward", 0, 1, 0, &State::PresetForward},
    {"PresetLoad", 0, 1, 0, &State::PresetLoad},
    {"PresetSave", 0, 1, 0, &State::PresetSave},
    {"PresetSelector", -1, 10000, 0, &State::PresetSelector},
    {"SoundfieldAmt", 0, 1, 0, &State::SoundfieldAmt},
    {"SystemEnergyAmt", 0, 1, 0.3, &State::SystemEnergyAmt},
    {"Voice00_NoteGate", 0, 1, 0, &State::Voice00_NoteGate},
    {"Voice00_NoteNumber", 0, 127, 64, &State::Voice00_NoteNumber},
    {"Voice00_NoteRetrig", 0, 1, 0, &State::Voice00_NoteRetrig},
    {"Voice00_NoteVelocity", 0, 127, 64, &State::Voice00_NoteVelocity},
    {"VoiceModeMonoPoly", 0, 0, 0, &State::VoiceModeMonoPoly},
    {"VoiceRetrigOffOn", 1, 1, 1, &State::VoiceRetrigOffOn},
    {"zInitParams", 0, 1, 0, &State::zInitParams},
};

// Follows the row's member pointer: index 1 yields a reference to AmpMainVolume. The index is
// unchecked, and writes through the reference are not limited to the row's range.
double& State::StoredValue(int index) { return this->*kParamTable[index].Slot; }

}  // namespace gen_exported
