// The unit's description for the host: its editor (the view component list and the Cocoa view
// factory), the names of its buses, and its present preset (the preset array itself is made with
// the class info). Main thread, mutex held.
#include <CoreServices/CoreServices.h>

#include "AUCFText.h"
#include "IPlugAU.h"

namespace {

// The first system that loads Cocoa views from audio units: 10.5.0.
constexpr SInt32 kFirstCocoaViewSystem = 0x1050;

// The system version as hexadecimal digits (0x1068 for 10.6.8); 0 when the query fails.
SInt32 UserOSVersion() {
  SInt32 version = 0;
  return Gestalt(gestaltSystemVersion, &version) == noErr ? version : 0;
}

}  // namespace

ComponentResult IPlugAU::GetDescriptionProperty(AudioUnitPropertyID propID, AudioUnitScope scope,
                                                AudioUnitElement element, AUPropertyReply& reply) {
  switch (propID) {
    case kAudioUnitProperty_GetUIComponentList: {
      if (!GetGraphics()) return kAudioUnitErr_InvalidProperty;
      ComponentDescription view = {};
      view.componentType = kAudioUnitCarbonViewComponentType;
      view.componentSubType = static_cast<OSType>(UniqueID);
      view.componentManufacturer = static_cast<OSType>(MakerID);
      return reply.Answer(view);
    }
    case kAudioUnitProperty_FactoryPresets:
      return GetFactoryPresets(reply);
    case kAudioUnitProperty_CurrentPreset:
    case kAudioUnitProperty_PresentPreset: {
      if (const ComponentResult status = reply.Reserve(sizeof(AUPreset), true)) return status;
      if (reply.IsInfo()) return noErr;
      AUPreset preset = {};
      // The present preset hands the host a new name; the older current-preset property keeps
      // it the unit's, as the platform defines that property.
      const bool handedOver = propID == kAudioUnitProperty_PresentPreset;
      if (HostPresetName) {
        preset.presetNumber = -1;
        preset.presetName =
            handedOver ? static_cast<CFStringRef>(CFRetain(HostPresetName)) : HostPresetName;
      } else {
        preset.presetNumber = CurrentPresetIndex;
        preset.presetName = handedOver ? NewCFStringFromUTF8(GetPresetName(CurrentPresetIndex))
                                       : CurrentPresetNameKept();
      }
      reply.Write(preset);
      return noErr;
    }
    case kAudioUnitProperty_ElementName:
      return GetElementName(scope, element, reply);
    case kAudioUnitProperty_CocoaUI:
      return GetCocoaUI(reply);
    default:
      return kAudioUnitErr_InvalidProperty;
  }
}

CFStringRef IPlugAU::CurrentPresetNameKept() {
  CFStringRef name = NewCFStringFromUTF8(GetPresetName(CurrentPresetIndex));
  // Made again only when the name changed, so that a string a host holds without retaining it
  // stays valid as long as the name does. Without memory for a new one the old one is answered.
  if (!name) return KeptPresetName;
  if (KeptPresetName && CFEqual(KeptPresetName, name)) {
    CFRelease(name);
    return KeptPresetName;
  }
  if (KeptPresetName) CFRelease(KeptPresetName);
  KeptPresetName = name;
  return name;
}

ComponentResult IPlugAU::SetPresentPreset(const AUPreset& preset) {
  if (preset.presetNumber < 0) {
    // A preset of the host's own, as hosts set it after restoring its class info: the unit has
    // no number for it, only the name to report and to save with the project.
    if (!preset.presetName || CFGetTypeID(preset.presetName) != CFStringGetTypeID()) {
      return kAudioUnitErr_InvalidPropertyValue;
    }
    CFStringRef name = CFStringCreateCopy(kCFAllocatorDefault, preset.presetName);
    if (!name) return coreFoundationUnknownErr;
    ForgetHostPresetName();
    HostPresetName = name;
    return noErr;
  }
  if (!RestorePreset(preset.presetNumber)) return kAudioUnitErr_InvalidPropertyValue;
  ForgetHostPresetName();
  return noErr;
}

void IPlugAU::ForgetHostPresetName() {
  if (HostPresetName) CFRelease(HostPresetName);
  HostPresetName = nullptr;
}

ComponentResult IPlugAU::GetElementName(AudioUnitScope scope, AudioUnitElement element,
                                        AUPropertyReply& reply) {
  // Hosts only ever get the names; the info call declines.
  if (reply.IsInfo()) {
    reply.Reserve(sizeof(CFStringRef), false);
    return kAudioUnitErr_InvalidProperty;
  }
  const WDL_PtrList<WDL_String>* labels = nullptr;
  if (scope == kAudioUnitScope_Input) labels = &InputBusLabels;
  if (scope == kAudioUnitScope_Output) labels = &OutputBusLabels;
  if (!labels) return kAudioUnitErr_InvalidScope;
  if (element >= static_cast<AudioUnitElement>(labels->GetSize())) {
    return kAudioUnitErr_InvalidElement;
  }
  if (const ComponentResult status = reply.Reserve(sizeof(CFStringRef), false)) return status;
  const WDL_String* label = labels->Get(static_cast<int>(element));
  const CFStringRef name = NewCFStringFromUTF8(label ? label->Get() : "");
  reply.Write(name);
  return noErr;
}

ComponentResult IPlugAU::GetCocoaUI(AUPropertyReply& reply) {
  if (!GetGraphics() || UserOSVersion() < kFirstCocoaViewSystem) {
    return kAudioUnitErr_InvalidProperty;
  }
  CFStringRef identifier = NewCFStringFromUTF8(BundleID.Get());
  CFBundleRef bundle = identifier ? CFBundleGetBundleWithIdentifier(identifier) : nullptr;
  if (identifier) CFRelease(identifier);
  // Without its bundle the host could not load the view factory.
  if (!bundle) return kAudioUnitErr_InvalidProperty;
  if (const ComponentResult status = reply.Reserve(sizeof(AudioUnitCocoaViewInfo), false)) {
    return status;
  }
  if (reply.IsInfo()) return noErr;
  CFURLRef location = CFBundleCopyBundleURL(bundle);
  if (!location) return kAudioUnitErr_InvalidProperty;
  AudioUnitCocoaViewInfo info = {};
  info.mCocoaAUViewBundleLocation = location;
  info.mCocoaAUViewClass[0] = NewCFStringFromUTF8(ViewFactoryClassName.Get());
  reply.Write(info);
  return noErr;
}
