// The mouse cursor on the main display: hidden and shown with nesting, moved to a point. No
// pointer of its own is drawn here; the calls are recorded for tests.
#include <CoreGraphics/CGDirectDisplay.h>
#include <MacStandIn/Graphics.h>

#include <mutex>

namespace {

// Tracks cursor state for a single display without touching a real pointer. The hide, show and
// move calls share one mutex-guarded state and first check the failure switch and the display, so
// a refused call changes nothing. The query functions read back what the accepted calls left.
constexpr CGDirectDisplayID kMainDisplay = 1;

struct CursorState {
  std::mutex mutex;
  // Hides not yet matched by a show; never below zero. After two hides, one show leaves 1 and the
  // cursor still counts as hidden.
  int hideLevel = 0;
  bool fail = false;
  CGPoint lastMove = {0, 0};
  UInt32 moves = 0;
};

CursorState& Cursor() {
  static CursorState* state = new CursorState;
  return *state;
}

}  // namespace

extern "C" {

CGDirectDisplayID CGMainDisplayID(void) { return kMainDisplay; }

CGError CGDisplayHideCursor(CGDirectDisplayID display) {
  std::lock_guard<std::mutex> lock(Cursor().mutex);
  if (Cursor().fail || display != kMainDisplay) return kCGErrorFailure;
  ++Cursor().hideLevel;
  return kCGErrorSuccess;
}

CGError CGDisplayShowCursor(CGDirectDisplayID display) {
  std::lock_guard<std::mutex> lock(Cursor().mutex);
  if (Cursor().fail || display != kMainDisplay) return kCGErrorFailure;
  // An extra show succeeds but stays at zero, so it cannot cancel a later hide.
  if (Cursor().hideLevel > 0) --Cursor().hideLevel;
  return kCGErrorSuccess;
}

CGError CGDisplayMoveCursorToPoint(CGDirectDisplayID display, CGPoint point) {
  std::lock_guard<std::mutex> lock(Cursor().mutex);
  if (Cursor().fail || display != kMainDisplay) return kCGErrorFailure;
  Cursor().lastMove = point;
  // Counts moves to an unchanged point too, which lastMove alone would not reveal.
  ++Cursor().moves;
  return kCGErrorSuccess;
}

void MacStandIn_SetCursorCallsFail(Boolean fail) {
  std::lock_guard<std::mutex> lock(Cursor().mutex);
  Cursor().fail = fail != 0;
}

Boolean MacStandIn_CursorHidden(void) {
  std::lock_guard<std::mutex> lock(Cursor().mutex);
  return Cursor().hideLevel > 0;
}

CGPoint MacStandIn_LastCursorMove(void) {
  std::lock_guard<std::mutex> lock(Cursor().mutex);
  return Cursor().lastMove;
}

UInt32 MacStandIn_CursorMoveCount(void) {
  std::lock_guard<std::mutex> lock(Cursor().mutex);
  return Cursor().moves;
}

}  // extern "C"
