// The system display profile: one profile object, opened and closed by its users.
#include <CarbonCore/MacErrors.h>
#include <ColorSync/ColorSync.h>
#include <MacStandIn/Graphics.h>

#include <atomic>

struct OpaqueCMProfileRef {
  int unused;
};

namespace {

OpaqueCMProfileRef displayProfile = {0};
std::atomic<bool> profileAvailable{true};

}  // namespace

extern "C" {

CMError CMGetSystemProfile(CMProfileRef* prof) {
  if (prof == nullptr) return CMError{paramErr};
  *prof = profileAvailable.load() ? &displayProfile : nullptr;
  return *prof != nullptr ? CMError{noErr} : CMError{cmProfileError};
}

CMError CMCloseProfile(CMProfileRef prof) {
  return prof == &displayProfile ? CMError{noErr} : CMError{paramErr};
}

void MacStandIn_SetSystemProfileAvailable(Boolean available) { profileAvailable = available != 0; }

}  // extern "C"
