// Diagnostics helpers: a trace hook that writes nothing, time stamps, a periodic timer and two
// character functions used by host identification.
#pragma once

#include <ctime>

class WDL_String;

// Trace hook; deliberately writes nothing, so tracing costs only its arguments. Any thread.
void Trace(const char* funcName, int line, const char* format, ...);

// Local date, time and UTC offset as "YYYYMMDD HH:MM +HHMM", in a process-wide buffer that every
// call overwrites. Main thread.
const char* CurrentTime();

// Formats a local time and the same instant in UTC as CurrentTime does, into out (at least 32
// characters). Any thread.
void FormatTimeWithUTCOffset(const std::tm& local, const std::tm& utc, char* out, int outSize);

// Short build stamp "[Mmmdd hh:mm]" from the compiler's date ("Mmm dd yyyy") and time texts.
void CompileTimestamp(const char* date, const char* time, WDL_String* out);

// text, a blank and the build stamp, in a function-static string. Main thread.
const char* AppendTimestamp(const char* date, const char* time, const char* text);

// Periodic check against the processor clock.
class Timer {
 public:
  // Starts counting now. Any thread.
  Timer();
  // True, restarting the count, when more than seconds have passed since the last start.
  bool Every(double seconds);

 private:
  int mLastClock;  // clock() reading of the last start, truncated
};

// True for tab, line feed, carriage return and blank only. Any thread.
bool IsWhitespace(char c);

// Writes src lower-cased into dest, which holds at least strlen(src) + 1 characters. Any thread.
void ToLower(char* dest, const char* src);

// Debug names of host opcodes, selectors, properties and scopes: always "". Any thread.
const char* VSTOpcodeStr(int code);
const char* AUSelectStr(int code);
const char* AUPropertyStr(int code);
const char* AUScopeStr(int code);
