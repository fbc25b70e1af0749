// Drives the instrument's editor as a user in front of its window does, for tools that open the
// instrument's Audio Unit in their own process: choosing a preset file with the load button, and
// taking a picture of the window. Main thread.
#pragma once

#include <AudioUnit/AudioUnit.h>

#include <string>

class Vantorel;

namespace vantorel_hosts {

// The instrument an in-process unit runs; null when it runs something else.
Vantorel* InstrumentOf(AudioUnit unit);
// Clicks the load button and chooses path in its dialog; false when the preset bar then shows
// another name than the file's (the file held nothing to load).
bool LoadPresetThroughEditor(Vantorel* plug, const std::string& path);
// Opens the window, lets its timer draw it once and writes what it shows as a PNG file.
bool WriteEditorPicture(Vantorel* plug, const std::string& path);

}  // namespace vantorel_hosts
