// The unit's settings as the host stores them with its project: the class-info dictionary of
// property 0 (the component's identity, the current preset's name and the state chunk), and the
// factory preset array of property 24. Main thread, under the instance mutex the dispatcher holds.
#include <climits>

#include "AUCFText.h"
#include "AUPresets/AUPresetUtilities.h"
#include "ByteChunk.h"
#include "IPlugAU.h"

namespace {

// Numbers, strings and data keyed by constant strings; a failed creation leaves the key out.
void AddNumber(CFMutableDictionaryRef dictionary, CFStringRef key, SInt32 value) {
  CFNumberRef number = CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &value);
  if (!number) return;
  CFDictionarySetValue(dictionary, key, number);
  CFRelease(number);
}

void AddText(CFMutableDictionaryRef dictionary, CFStringRef key, const char* text) {
  CFStringRef string = NewCFStringFromUTF8(text);
  if (!string) return;
  CFDictionarySetValue(dictionary, key, string);
  CFRelease(string);
}

void AddData(CFMutableDictionaryRef dictionary, CFStringRef key, const ByteChunk& chunk) {
  CFDataRef data = CFDataCreate(kCFAllocatorDefault, chunk.GetData(), chunk.GetSize());
  if (!data) return;
  CFDictionarySetValue(dictionary, key, data);
  CFRelease(data);
}

// The value of key when it is there and of the expected type; a value of another type counts as
// missing, so nothing is read through a wrongly typed object.
CFTypeRef ValueOfType(CFDictionaryRef dictionary, CFStringRef key, CFTypeID type) {
  const void* value = CFDictionaryGetValue(dictionary, key);
  return value && CFGetTypeID(value) == type ? value : nullptr;
}

bool ReadNumber(CFDictionaryRef dictionary, CFStringRef key, SInt32* value) {
  CFTypeRef number = ValueOfType(dictionary, key, CFNumberGetTypeID());
  if (!number) return false;
  CFNumberGetValue(static_cast<CFNumberRef>(number), kCFNumberSInt32Type, value);
  return true;
}

}  // namespace

ComponentResult IPlugAU::GetState(const void** out) {
  ComponentDescription description = {};
  const OSErr info = GetComponentInfo(reinterpret_cast<Component>(SelfInstance), &description,
                                      nullptr, nullptr, nullptr);
  if (info != noErr) return info;
  CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(
      kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  if (!dictionary) return coreFoundationUnknownErr;
  AddNumber(dictionary, CFSTR("version"), GetEffectVersion(false));
  AddNumber(dictionary, CFSTR("type"), static_cast<SInt32>(description.componentType));
  AddNumber(dictionary, CFSTR("subtype"), static_cast<SInt32>(description.componentSubType));
  AddNumber(dictionary, CFSTR("manufacturer"),
            static_cast<SInt32>(description.componentManufacturer));
  if (HostPresetName) {
    CFDictionarySetValue(dictionary, CFSTR("name"), HostPresetName);
  } else {
    AddText(dictionary, CFSTR("name"), GetPresetName(CurrentPresetIndex));
  }
  ByteChunk chunk;
  if (SerializeState(&chunk)) AddData(dictionary, CFSTR("data"), chunk);
  *out = dictionary;
  return noErr;
}

ComponentResult IPlugAU::SetState(const void* classInfo) {
  ComponentDescription description = {};
  const OSErr info = GetComponentInfo(reinterpret_cast<Component>(SelfInstance), &description,
                                      nullptr, nullptr, nullptr);
  if (info != noErr) return info;
  if (!classInfo || CFGetTypeID(classInfo) != CFDictionaryGetTypeID()) {
    return kAudioUnitErr_InvalidPropertyValue;
  }
  const auto dictionary = static_cast<CFDictionaryRef>(classInfo);

  SInt32 version = 0, type = 0, subtype = 0, manufacturer = 0;
  if (!ReadNumber(dictionary, CFSTR("version"), &version) ||
      !ReadNumber(dictionary, CFSTR("type"), &type) ||
      !ReadNumber(dictionary, CFSTR("subtype"), &subtype) ||
      !ReadNumber(dictionary, CFSTR("manufacturer"), &manufacturer)) {
    return kAudioUnitErr_InvalidPropertyValue;
  }
  WDL_TypedBuf<char> name;
  CFTypeRef nameString = ValueOfType(dictionary, CFSTR("name"), CFStringGetTypeID());
  if (!nameString || !CopyCFStringUTF8(static_cast<CFStringRef>(nameString), &name)) {
    return kAudioUnitErr_InvalidPropertyValue;
  }
  // A project of another unit is not ours to read.
  if (type != static_cast<SInt32>(description.componentType) ||
      subtype != static_cast<SInt32>(description.componentSubType) ||
      manufacturer != static_cast<SInt32>(description.componentManufacturer)) {
    return kAudioUnitErr_InvalidPropertyValue;
  }

  CFTypeRef dataObject = ValueOfType(dictionary, CFSTR("data"), CFDataGetTypeID());
  if (!dataObject) return kAudioUnitErr_InvalidPropertyValue;
  const auto data = static_cast<CFDataRef>(dataObject);
  const CFIndex length = CFDataGetLength(data);
  // Fewer bytes than one double per parameter cannot be this unit's state: nothing is taken from
  // it, rather than some parameters from the project and the rest from whatever was there.
  const CFIndex needed = static_cast<CFIndex>(sizeof(double)) * GetParamCount();
  if (length < needed || length > INT_MAX) return kAudioUnitErr_InvalidPropertyValue;
  ByteChunk chunk;
  if (chunk.AppendBytes(CFDataGetBytePtr(data), static_cast<int>(length)) != length) {
    return kAudioUnitErr_InvalidPropertyValue;
  }

  // The whole dictionary is usable: only now does anything change, the named preset first and
  // the project's own values over it.
  RestorePreset(name.Get());
  if (UnserializeState(&chunk, 0) == 0) return kAudioUnitErr_InvalidPropertyValue;
  ForgetHostPresetName();
  RedrawParamControls();
  return noErr;
}

ComponentResult IPlugAU::GetFactoryPresets(AUPropertyReply& reply) {
  if (const ComponentResult status = reply.Reserve(sizeof(CFArrayRef), false)) return status;
  if (reply.IsInfo()) return noErr;
  CFMutableArrayRef presets =
      CFArrayCreateMutable(kCFAllocatorDefault, GetPresetCount(), &kCFAUPresetArrayCallBacks);
  if (!presets) return coreFoundationUnknownErr;
  for (int i = 0; i < GetPresetCount(); ++i) {
    CFStringRef name = NewCFStringFromUTF8(GetPresetName(i));
    // A record that cannot be made leaves its preset out.
    if (CFAUPresetRef record = CFAUPresetCreate(kCFAllocatorDefault, i, name)) {
      CFArrayAppendValue(presets, record);
      CFAUPresetRelease(record);
    }
    if (name) CFRelease(name);
  }
  reply.Write(static_cast<CFArrayRef>(presets));
  return noErr;
}
