// The preset file's rules: the one-line tagged text of the seven sound controls, how each
// platform reads it, and the name the preset bar shows for a file. Pure functions over texts: no
// file access, no locale, no lock. Any thread.
#pragma once

#include <string>

namespace vantorel_presets {

// One value element of a preset file: the parameter it holds and the tag around its value.
struct PresetElement {
  int ParamIdx;
  const char* Tag;
};

// The seven sound controls, in the order a file holds them.
constexpr int kNumElements = 7;
extern const PresetElement kElements[kNumElements];

// How a platform reads preset files and names them. macOS reads value texts with its
// single-precision conversion (which also knows hexadecimal numbers, infinities and not-a-number)
// and keeps a carriage return in the line; Windows reads decimal numbers at double precision,
// rounds them to single precision, and its text mode drops the carriage return of each line end.
// The paths its file dialog gives are UTF-8 on macOS and ANSI text (one byte per character, in
// the ANSI code page) on Windows.
enum class PresetDialect { kMacOS, kWindows };
// The dialect of this build's platform.
PresetDialect PlatformDialect();

// A value as a file writes it: six significant digits in general notation, a full stop as the
// decimal point whatever the locale (0.3, 0.75, 1, 1e-05).
std::string FormatValueText(double value);
// The whole file for values[i] of kElements[i]: the three headers, then the seven elements, with
// no line feed.
std::string FormatPresetFile(const double values[kNumElements]);

// The line a file's contents load from: the last one, lines ending at a line feed (not kept). A
// final line feed ends the last line rather than starting an empty one; no text gives "".
std::string LastLine(const std::string& contents, PresetDialect dialect);
// Reads a value text as the dialect does: leading white space skipped, the longest number at the
// start converted, the rest ignored. False when it starts with no number, the number is out of
// range or it is not a number.
bool ReadValueText(const char* text, PresetDialect dialect, double* value);

// The values one line holds: found[i] tells whether element i was there with a number.
struct PresetLine {
  bool Found[kNumElements] = {};
  double Values[kNumElements] = {};
};
// The first opening and the first closing tag of each element are looked for from the start of
// the line; the value runs between them, or to the end of the line when the closing tag begins
// before the opening tag ends. Headers and any other text around the elements are ignored.
PresetLine ParsePresetLine(const std::string& line, PresetDialect dialect);

// The preset bar's name for a file: the last part of path (after '/' or a backslash) without its
// extension; 36 bytes or longer, it is cut to at most 35 bytes, never inside a character of the
// dialect's path text (UTF-8 on macOS, ANSI on Windows), and "..." is appended.
std::string DisplayName(const std::string& path, PresetDialect dialect);

}  // namespace vantorel_presets
