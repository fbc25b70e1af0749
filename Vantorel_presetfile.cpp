#include "Vantorel_presetfile.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "IPlugPlatform.h"

namespace vantorel_presets {

const PresetElement kElements[kNumElements] = {
    {0, "AmpFadeInOut"},   {1, "AmpMainVolume"},  {2, "FuelJetType"},      {3, "FuelJetVelocity"},
    {4, "FuelMassSpread"}, {14, "SoundfieldAmt"}, {15, "SystemEnergyAmt"},
};

namespace {

// The version header stays "1.0.0": files written by every release of the plug-in carry it.
constexpr const char* kHeaders =
    "<Company>Tavo Audio</Company><Product>Vantorel</Product><Version>1.0.0</Version>";

// White space as the C locale knows it.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Whether p starts a hexadecimal number after its "0x": a digit, or a point and a digit.
bool StartsHexNumber(const char* p, const char* end) {
  if (end - p < 3 || p[0] != '0' || (p[1] != 'x' && p[1] != 'X')) return false;
  return IsHexDigit(p[2]) || (p[2] == '.' && end - p > 3 && IsHexDigit(p[3]));
}

// macOS: strtof's grammar at single precision (decimal, hexadecimal, infinities, NaN).
bool ReadMacNumber(const char* p, const char* end, float* out) {
  std::from_chars_result result;
  if (StartsHexNumber(p, end)) {
    result = std::from_chars(p + 2, end, *out, std::chars_format::hex);
  } else {
    result = std::from_chars(p, end, *out, std::chars_format::general);
  }
  return result.ec == std::errc() && result.ptr != p;
}

// Windows: decimal numbers only, read at double precision and rounded to single precision, where
// a number beyond the single range becomes an infinity.
bool ReadWindowsNumber(const char* p, const char* end, float* out) {
  const bool startsDecimal = IsDigit(*p) || (*p == '.' && end - p > 1 && IsDigit(p[1]));
  if (!startsDecimal) return false;
  double wide = 0;
  const std::from_chars_result result = std::from_chars(p, end, wide, std::chars_format::general);
  if (result.ec != std::errc()) return false;
  if (std::fabs(wide) > FLT_MAX) {
    const float infinity = std::numeric_limits<float>::infinity();
    *out = wide > 0 ? infinity : -infinity;
  } else {
    *out = static_cast<float>(wide);
  }
  return true;
}

// The value text of tag in line, or false when the opening or the closing tag is missing.
bool FindValueText(const std::string& line, const char* tag, std::string* text) {
  const std::string open = std::string("<") + tag + ">";
  const std::string close = std::string("</") + tag + ">";
  const size_t openAt = line.find(open);
  const size_t closeAt = line.find(close);
  if (openAt == std::string::npos || closeAt == std::string::npos) return false;
  const size_t begin = openAt + open.size();
  *text = closeAt < begin ? line.substr(begin) : line.substr(begin, closeAt - begin);
  return true;
}

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

constexpr size_t kLongNameBytes = 36;  // names this long or longer are shortened
constexpr size_t kShortNameBytes = 35;

}  // namespace

PresetDialect PlatformDialect() {
  return VANTOREL_WINDOWS ? PresetDialect::kWindows : PresetDialect::kMacOS;
}

std::string FormatValueText(double value) {
  char text[32];
  // to_chars in general notation is printf's %.6g in the C locale, whatever the host's locale.
  const std::to_chars_result result =
      std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 6);
  return std::string(text, result.ptr);
}

std::string FormatPresetFile(const double values[kNumElements]) {
  std::string file = kHeaders;
  for (int i = 0; i < kNumElements; ++i) {
    file += std::string("<") + kElements[i].Tag + ">";
    file += FormatValueText(values[i]);
    file += std::string("</") + kElements[i].Tag + ">";
  }
  return file;
}

std::string LastLine(const std::string& contents, PresetDialect dialect) {
  size_t end = contents.size();
  if (end > 0 && contents[end - 1] == '\n') --end;
  const size_t lineFeed = end == 0 ? std::string::npos : contents.rfind('\n', end - 1);
  const size_t begin = lineFeed == std::string::npos ? 0 : lineFeed + 1;
  std::string line = contents.substr(begin, end - begin);
  // Windows' text mode reads a carriage return and line feed as one line feed.
  const bool endedByLineFeed = end < contents.size();
  if (dialect == PresetDialect::kWindows && endedByLineFeed && !line.empty() &&
      line.back() == '\r') {
    line.pop_back();
  }
  return line;
}

bool ReadValueText(const char* text, PresetDialect dialect, double* value) {
  const char* p = text;
  const char* end = text + std::strlen(text);
  while (p < end && IsSpace(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  // from_chars takes no sign of its own here: a second sign is no number.
  if (p == end || *p == '+' || *p == '-') return false;
  float number = 0;
  const bool read = dialect == PresetDialect::kWindows ? ReadWindowsNumber(p, end, &number)
                                                       : ReadMacNumber(p, end, &number);
  // Not-a-number would pass every range test: it counts as no number.
  if (!read || std::isnan(number)) return false;
  *value = static_cast<double>(negative ? -number : number);
  return true;
}

PresetLine ParsePresetLine(const std::string& line, PresetDialect dialect) {
  PresetLine parsed;
  std::string text;
  for (int i = 0; i < kNumElements; ++i) {
    if (!FindValueText(line, kElements[i].Tag, &text)) continue;
    parsed.Found[i] = ReadValueText(text.c_str(), dialect, &parsed.Values[i]);
  }
  return parsed;
}

std::string DisplayName(const std::string& path, PresetDialect dialect) {
  const size_t separator = path.find_last_of("/\\");
  std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  if (name.size() < kLongNameBytes) return name;
  size_t cut = kShortNameBytes;
  // Windows' ANSI text has one byte per character: any byte boundary is a character boundary.
  if (dialect == PresetDialect::kMacOS) {
    while (cut > 0 && IsUtf8Continuation(name[cut])) --cut;
  }
  return name.substr(0, cut) + "...";
}

}  // namespace vantorel_presets
