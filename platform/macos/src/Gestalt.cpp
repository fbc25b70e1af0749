// Gestalt: the system version the tests chose, 10.6.8 unless told otherwise.
#include <CarbonCore/Gestalt.h>
#include <MacStandIn/SystemQueries.h>

#include <mutex>

namespace {

// Answers the system version query from one mutex-guarded setting that tests can replace, and
// refuses other selectors.
struct SystemVersion {
  std::mutex mutex;
  // Read as hexadecimal digits, this is 10, 6 and 8.
  SInt32 version = 0x1068;
  bool available = true;
};

SystemVersion& Version() {
  static SystemVersion* version = new SystemVersion;
  return *version;
}

}  // namespace

extern "C" {

OSErr Gestalt(OSType selector, SInt32* response) {
  if (response == nullptr) return paramErr;
  if (selector != gestaltSystemVersion) return gestaltUndefSelectorErr;
  std::lock_guard<std::mutex> lock(Version().mutex);
  // Looks the same to the caller as an unknown selector; *response stays untouched.
  if (!Version().available) return gestaltUndefSelectorErr;
  *response = Version().version;
  return noErr;
}

void MacStandIn_SetSystemVersion(SInt32 version, Boolean available) {
  std::lock_guard<std::mutex> lock(Version().mutex);
  Version().version = version;
  Version().available = available != 0;
}

}  // extern "C"
