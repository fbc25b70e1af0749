/*
 * Turns C text into Core Foundation strings and back, with UTF-8 on the C side.
 */
#include "AUCFText.h"

CFStringRef NewCFStringFromUTF8(const char* text) {
  return CFStringCreateWithCString(nullptr, text ? text : "", kCFStringEncodingUTF8);
}

bool CopyCFStringUTF8(CFStringRef string, WDL_TypedBuf<char>* text) {
  const CFIndex length = string ? CFStringGetLength(string) : 0;
  const CFIndex size = CFStringGetMaximumSizeForEncoding(length, kCFStringEncodingUTF8) + 1;
  // The maximum is -1 when too large to express, making size 0 here.
  if (size <= 0 || size > 0x7fffffff || !text->Resize(static_cast<int>(size))) return false;
  text->Get()[0] = '\0';
  if (!string) return true;
  return CFStringGetCString(string, text->Get(), size, kCFStringEncodingUTF8);
}
