#include "Log.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "IPlugPlatform.h"
#include "WDL_String.h"

namespace {
constexpr int kTimeTextSize = 32;
constexpr int kMinutesPerDay = 1440;

// Local minus UTC in minutes; the day of the year tells which side of midnight each is on.
int UTCOffsetMinutes(const std::tm& local, const std::tm& utc) {
  int offset = (local.tm_hour * 60 + local.tm_min) - (utc.tm_hour * 60 + utc.tm_min);
  const int dayDifference = local.tm_yday - utc.tm_yday;
  if (dayDifference == -1 || dayDifference == 1) {
    offset += kMinutesPerDay * dayDifference;
  } else if (dayDifference >= 2) {
    offset -= kMinutesPerDay;  // the local year is behind the UTC year
  } else if (dayDifference < -1) {
    offset += kMinutesPerDay;  // the local year is ahead of the UTC year
  }
  return offset;
}
}  // namespace

void Trace(const char*, int, const char*, ...) {}

void FormatTimeWithUTCOffset(const std::tm& local, const std::tm& utc, char* out, int outSize) {
  char text[kTimeTextSize];
  std::strftime(text, sizeof(text), "%Y%m%d %H:%M ", &local);
  const int offset = UTCOffsetMinutes(local, utc);
  const int magnitude = offset < 0 ? -offset : offset;
  const std::size_t used = std::strlen(text);
  std::snprintf(text + used, sizeof(text) - used, "%c%02d%02d", offset >= 0 ? '+' : '-',
                magnitude / 60, magnitude % 60);
  std::snprintf(out, static_cast<std::size_t>(outSize), "%s", text);
}

const char* CurrentTime() {
  static char s_text[kTimeTextSize];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  std::tm utc{};
#if VANTOREL_WINDOWS
  localtime_s(&local, &now);
  gmtime_s(&utc, &now);
#else
  localtime_r(&now, &local);
  gmtime_r(&now, &utc);
#endif
  FormatTimeWithUTCOffset(local, utc, s_text, kTimeTextSize);
  return s_text;
}

void CompileTimestamp(const char* date, const char* time, WDL_String* out) {
  out->Set("[");
  out->Append(date);
  out->SetLen(7);
  if (out->GetLength() >= 5) out->DeleteSub(4, 1);  // the blank after the month
  out->Append(" ");
  out->Append(time);
  out->SetLen(12);
  out->Append("]");
}

const char* AppendTimestamp(const char* date, const char* time, const char* text) {
  static WDL_String s_text;
  WDL_String stamp;
  CompileTimestamp(date, time, &stamp);
  s_text.Set(text);
  s_text.Append(" ");
  s_text.Append(stamp.Get());
  return s_text.Get();
}

Timer::Timer() : mLastClock(static_cast<int>(std::clock())) {}

bool Timer::Every(double seconds) {
  const int now = static_cast<int>(std::clock());
  if (static_cast<double>(now - mLastClock) > seconds * 1000000.0) {
    mLastClock = now;
    return true;
  }
  return false;
}

bool IsWhitespace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

void ToLower(char* dest, const char* src) {
  for (; *src; ++src, ++dest) {
    *dest = static_cast<char>(std::tolower(static_cast<unsigned char>(*src)));
  }
  *dest = 0;
}

const char* VSTOpcodeStr(int) { return ""; }
const char* AUSelectStr(int) { return ""; }
const char* AUPropertyStr(int) { return ""; }
const char* AUScopeStr(int) { return ""; }
