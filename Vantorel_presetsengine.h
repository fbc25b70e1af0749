// The preset library: where it lies below the platform's base folder, which file each factory
// item is, and reading and writing preset files. The plug-in's preset commands
// (Vantorel::TAPreset...) are built from these. Main thread.
#pragma once

#include <string>

namespace vantorel_presets {

// The library's file extension (without a full stop) and the library folder below the base.
constexpr const char* kExtension = "vantorelpreset";
constexpr const char* kLibraryBelowBase = "/TavoAudio/Vantorel/Presets";
// The largest file that is read as a preset.
constexpr int kMaxFileBytes = 1 << 20;

// The factory items, numbered from 1: each one's file below the library folder.
constexpr int kFirstFactoryItem = 1;
constexpr int kLastFactoryItem = 6;
extern const char* const kFactoryItems[kLastFactoryItem];

// The factory item a PresetSelector value chooses: the value plus 0.5, truncated toward zero;
// 1 to 6 name items, anything else (and not-a-number, as 0) none.
int FactoryItemNumber(double presetSelector);
// The library folder below base, with every '/' a backslash when backslashes is set; empty when
// the base folder is unknown (empty), so that dialogs start where the system starts them.
std::string LibraryFolder(const std::string& base, bool backslashes);
// The file of factory item number below base; for a number that names no item, the library
// folder with a trailing '/', which loads nothing. Empty when the base is unknown.
std::string FactoryItemPath(const std::string& base, int number);

// The contents of the preset file at path: only a regular file of at most kMaxFileBytes is
// read. False when it is none or cannot be read.
bool ReadPresetFile(const std::string& path, std::string* contents);
// Makes the file at path hold text, replacing an existing preset only once the text is written
// whole (WriteBinaryFile); false when path is no new path or regular file, or the text cannot be
// written whole.
bool WritePresetFile(const std::string& path, const std::string& text);

}  // namespace vantorel_presets
