// The editor's small value types: rectangles, colours and their named constants, blends, mouse
// modifiers, text styles, bitmap handles and the file-prompt action. All are copied by value.
#pragma once

class LICE_IBitmap;
class LICE_IFont;

// Integer rectangle in editor pixels; right and bottom lie outside it.
struct IRECT {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;

  IRECT() = default;
  IRECT(int left, int top, int right, int bottom)
      : Left(left), Top(top), Right(right), Bottom(bottom) {}

  int W() const { return Right - Left; }
  int H() const { return Bottom - Top; }
  // Only (0, 0, 0, 0) is empty: the redraw and hit-test rules treat every other rectangle,
  // even one of no area, as a real one.
  bool Empty() const { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
  // Half-open: the right and bottom edges are outside.
  bool Contains(int x, int y) const {
    return !Empty() && x >= Left && x < Right && y >= Top && y < Bottom;
  }
  // Deliberately asymmetric: a shared right or bottom edge of this rectangle counts as
  // intersecting, which the redraw pass relies on.
  bool Intersects(const IRECT& other) const {
    return !Empty() && !other.Empty() && Right >= other.Left && Left < other.Right &&
           Bottom >= other.Top && Top < other.Bottom;
  }
  // The common part, or the empty rectangle when they do not intersect.
  IRECT Intersect(const IRECT& other) const;
  // The smallest rectangle holding both; an empty one contributes nothing.
  IRECT Union(const IRECT& other) const;

  bool operator==(const IRECT& other) const {
    return Left == other.Left && Top == other.Top && Right == other.Right && Bottom == other.Bottom;
  }
  bool operator!=(const IRECT& other) const { return !(*this == other); }
};

// A colour with straight alpha; every channel 0..255.
struct IColor {
  int A = 255, R = 0, G = 0, B = 0;

  constexpr IColor() = default;
  constexpr IColor(int a, int r, int g, int b) : A(a), R(r), G(g), B(b) {}

  bool operator==(const IColor& other) const {
    return A == other.A && R == other.R && G == other.G && B == other.B;
  }
  bool operator!=(const IColor& other) const { return !(*this == other); }
};

// Each translation unit has its own copy of the named colours (alpha, red, green, blue).
static const IColor COLOR_TRANSPARENT(0, 0, 0, 0);
static const IColor COLOR_BLACK(255, 0, 0, 0);
static const IColor COLOR_GRAY(255, 127, 127, 127);
static const IColor COLOR_WHITE(255, 255, 255, 255);
static const IColor COLOR_RED(255, 255, 0, 0);
static const IColor COLOR_GREEN(255, 0, 255, 0);
static const IColor COLOR_BLUE(255, 0, 0, 255);
static const IColor COLOR_YELLOW(255, 255, 255, 0);
static const IColor COLOR_ORANGE(255, 255, 127, 0);
static const IColor DEFAULT_TEXT_COLOR = COLOR_BLACK;
static const IColor DEFAULT_TEXT_ENTRY_BGCOLOR = COLOR_WHITE;
static const IColor DEFAULT_TEXT_ENTRY_FGCOLOR = COLOR_BLACK;

// How a drawing operation composites: a method and an overall opacity 0..1.
struct IChannelBlend {
  enum EBlendMethod : int {
    kBlendNone = 0,        // copy using the source alpha
    kBlendClobber = 1,     // opaque copy, alpha ignored
    kBlendAdd = 2,         // additive using the source alpha
    kBlendColorDodge = 3,  // colour dodge using the source alpha
  };

  EBlendMethod Method = kBlendNone;
  float Weight = 1.0f;

  IChannelBlend() = default;
  explicit IChannelBlend(EBlendMethod method, float weight = 1.0f)
      : Method(method), Weight(weight) {}
};

// Buttons and modifier keys of a mouse event, as the back-ends read them from the native event.
struct IMouseMod {
  bool L = false;  // left button
  bool R = false;  // right button (also a Command-click on macOS)
  bool S = false;  // shift
  bool C = false;  // control
  bool A = false;  // alt

  IMouseMod() = default;
  IMouseMod(bool left, bool right, bool shift = false, bool control = false, bool alt = false)
      : L(left), R(right), S(shift), C(control), A(alt) {}
};

// Size of IText's font name field, including the terminating zero.
constexpr int kFontNameSize = 32;

// A text style. The font is made on first use and shared through the process-wide font cache,
// keyed by size, orientation, style and face name.
struct IText {
  enum EStyle : int { kStyleNormal = 0, kStyleBold = 1, kStyleItalic = 2 };
  enum EAlign : int { kAlignNear = 0, kAlignCenter = 1, kAlignFar = 2 };
  enum EQuality : int {
    kQualityDefault = 0,
    kQualityNonAntiAliased = 1,
    kQualityAntiAliased = 2,
    kQualityClearType = 3,
  };

  char Font[kFontNameSize] = {};
  int Size = 0;  // pixels
  IColor Color = DEFAULT_TEXT_COLOR;
  IColor TextEntryBGColor = DEFAULT_TEXT_ENTRY_BGCOLOR;
  IColor TextEntryFGColor = DEFAULT_TEXT_ENTRY_FGCOLOR;
  int Style = kStyleNormal;
  int Align = kAlignCenter;
  int Orientation = 0;  // degrees
  int Quality = kQualityDefault;
  LICE_IFont* Cached = nullptr;  // owned by the font cache; null until first drawn

  // The platform's default style: "Monaco" 10 on macOS, "Verdana" 12 on Windows, black, centred.
  IText();
  // A style with every field given; a null colour or font name keeps the default. The font
  // name is cut to 31 characters.
  IText(int size, const IColor* color, const char* font, int style = kStyleNormal,
        int align = kAlignCenter, int orientation = 0, int quality = kQualityDefault,
        const IColor* textEntryBG = nullptr, const IColor* textEntryFG = nullptr);
};

// A decoded image as the editor draws it: a strip of FrameCount equal frames, stacked
// vertically unless FramesAreHorizontal. The pixels belong to the bitmap cache.
struct IBitmap {
  LICE_IBitmap* Bitmap = nullptr;
  int W = 0;  // of the whole image
  int H = 0;  // of the whole image
  int FrameCount = 1;
  bool FramesAreHorizontal = false;

  IBitmap() = default;
  IBitmap(LICE_IBitmap* bitmap, int w, int h, int frameCount = 1, bool framesAreHorizontal = false)
      : Bitmap(bitmap),
        W(w),
        H(h),
        FrameCount(frameCount),
        FramesAreHorizontal(framesAreHorizontal) {}

  // Frames in the strip; a count of 0 or less counts as one frame.
  int NFrames() const { return FrameCount > 0 ? FrameCount : 1; }
  // Size of one frame in pixels: frames side by side share the width, stacked frames the height.
  int FrameW() const { return FramesAreHorizontal ? W / NFrames() : W; }
  int FrameH() const { return FramesAreHorizontal ? H : H / NFrames(); }
};

// Which frame (counted from 1) of a strip of frameCount frames shows a normalised value:
// the value is rounded to the nearest of the frameCount steps and limited to the strip. A NaN
// value shows the first frame.
int FrameForValue(int frameCount, double value);

// What a file prompt asks for.
enum EFileAction : int { kFileOpen = 0, kFileSave = 1 };

// Which way a knob turns with the mouse: vertical (up increases) or, for any other value,
// horizontal (right increases).
enum EDirection : int { kVertical = 0, kHorizontal = 1 };

// The key numbers both window back-ends hand to IGraphics::OnKeyDown; other keys never reach
// the editor.
enum EKeyNumber : int {
  kKeySpace = 0,
  kKeyUpArrow = 1,
  kKeyDownArrow = 2,
  kKeyLeftArrow = 3,
  kKeyRightArrow = 4,
  kKeyDigit0 = 5,   // up to kKeyDigit0 + 9 for the digit 9
  kKeyAlphaA = 15,  // up to kKeyAlphaA + 25 for Z, in either case
  kKeyAlphaZ = 40,
};

// The key number of a typed character (space, a digit, a letter of either case); -1 for any
// other character, which back-ends do not pass on. Any thread.
int KeyNumberForCharacter(int character);
