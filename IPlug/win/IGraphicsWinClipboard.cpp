// The clipboard's Unicode text, as UTF-8.
#include <vector>

#include "IGraphicsWin.h"
#include "WinClipboardText.h"

namespace {

// The UTF-16 text of a locked block of size bytes, up to its first terminator, as UTF-8.
bool SetFromUnicodeBlock(const wchar_t* block, SIZE_T size, WDL_String* text) {
  const SIZE_T capacity = size / sizeof(wchar_t);
  // The block's size bounds the scan, so text without a terminator is not read past its end; 7
  // bytes give 3 whole units.
  SIZE_T count = 0;
  while (count < capacity && block[count]) ++count;
  // WideCharToMultiByte fails on a zero length, so empty text is handled before it.
  if (count == 0) return text->Set("");
  const int chars = static_cast<int>(count);
  // With an explicit length no terminator is counted: a lone U+00E9 measures 2 bytes, and the
  // buffer's third, zeroed byte ends the string.
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, block, chars, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return false;
  std::vector<char> utf8(static_cast<size_t>(bytes) + 1, '\0');
  WideCharToMultiByte(CP_UTF8, 0, block, chars, utf8.data(), bytes, nullptr, nullptr);
  return text->Set(utf8.data());
}

}  // namespace

bool TextOfUnicodeBlock(HANDLE block, WDL_String* text) {
  if (!block) return false;
  const auto* characters = static_cast<const wchar_t*>(GlobalLock(block));
  if (!characters) return false;
  const bool read = SetFromUnicodeBlock(characters, GlobalSize(block), text);
  GlobalUnlock(block);
  return read;
}

bool IGraphicsWin::GetTextFromClipboard(WDL_String* text) {
  if (!text) return false;
  bool found = false;
  if (IsClipboardFormatAvailable(CF_UNICODETEXT) && OpenClipboard(PlugWindow)) {
    // The clipboard owns this handle, so the text is copied out before CloseClipboard and the
    // handle is not freed.
    found = TextOfUnicodeBlock(GetClipboardData(CF_UNICODETEXT), text);
    CloseClipboard();
  }
  if (!found) text->Set("");
  return found;
}
