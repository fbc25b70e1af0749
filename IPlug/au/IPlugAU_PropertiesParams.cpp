// The parameter properties: the list of ids, each parameter's description for the host, its
// value texts, its name cut to a length, the names of parameter groups (clumps), and the
// conversions between values and display texts. Main thread, mutex held.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "AUCFText.h"
#include "IPlugAU.h"

namespace {

// The longest name a host may ask for with a desired length (the name field's room).
constexpr SInt32 kMaxNameLength = kParamTextSize - 1;

}  // namespace

// The list and the value strings are routed first because they judge the scope themselves: the
// list answers other scopes with no entries instead of an error. For the info and value-string
// rows element is the parameter's index; the remaining rows find their id in the host's record.
ComponentResult IPlugAU::GetParameterProperty(AudioUnitPropertyID propID, AudioUnitScope scope,
                                              AudioUnitElement element, AUPropertyReply& reply) {
  if (propID == kAudioUnitProperty_ParameterList) return GetParameterList(scope, reply);
  if (propID == kAudioUnitProperty_ParameterValueStrings) {
    return GetParameterValueStrings(scope, element, reply);
  }
  // The remaining rows describe one parameter of the global scope.
  if (scope != kAudioUnitScope_Global) return kAudioUnitErr_InvalidProperty;
  switch (propID) {
    case kAudioUnitProperty_ParameterInfo: {
      if (element >= static_cast<AudioUnitElement>(GetParamCount())) {
        return kAudioUnitErr_InvalidElement;
      }
      if (const ComponentResult status = reply.Reserve(sizeof(AudioUnitParameterInfo), false)) {
        return status;
      }
      if (reply.IsInfo()) return noErr;
      AudioUnitParameterInfo info;
      // Runs after the IsInfo exit because it creates strings that go out with the reply; on an
      // info call nobody would receive them.
      FillParameterInfo(static_cast<int>(element), &info);
      reply.Write(info);
      return noErr;
    }
    case kAudioUnitProperty_ParameterStringFromValue:
      return GetParameterStringFromValue(reply);
    case kAudioUnitProperty_ParameterIDName:
      return GetParameterIDName(reply);
    case kAudioUnitProperty_ParameterClumpName:
      return GetParameterClumpName(reply);
    case kAudioUnitProperty_ParameterValueFromString:
      return GetParameterValueFromString(reply);
    default:
      return kAudioUnitErr_InvalidProperty;
  }
}

ComponentResult IPlugAU::GetParameterList(AudioUnitScope scope, AUPropertyReply& reply) {
  // Other scopes hold no parameters: an empty list.
  const UInt32 count = scope == kAudioUnitScope_Global ? static_cast<UInt32>(GetParamCount()) : 0;
  const UInt32 bytes = count * static_cast<UInt32>(sizeof(AudioUnitParameterID));
  if (const ComponentResult status = reply.Reserve(bytes, false)) return status;
  if (reply.IsInfo()) return noErr;
  // An id is simply the parameter's index, which is why the other handlers can pass a checked id
  // straight to GetParamAt.
  for (UInt32 id = 0; id < count; ++id) reply.WriteElement<AudioUnitParameterID>(id, id);
  reply.SetSize(bytes);
  return noErr;
}

ComponentResult IPlugAU::GetParameterValueStrings(AudioUnitScope scope, AudioUnitElement element,
                                                  AUPropertyReply& reply) {
  if (scope != kAudioUnitScope_Global) return kAudioUnitErr_InvalidProperty;
  if (element >= static_cast<AudioUnitElement>(GetParamCount())) {
    return kAudioUnitErr_InvalidElement;
  }
  const IParam* param = GetParamAt(static_cast<int>(element));
  const int nTexts = param->GetNDisplayTexts();
  if (nTexts == 0) {
    reply.SetSize(0);
    return kAudioUnitErr_InvalidProperty;
  }
  if (const ComponentResult status = reply.Reserve(sizeof(CFArrayRef), false)) return status;
  if (reply.IsInfo()) return noErr;
  CFMutableArrayRef texts = CFArrayCreateMutable(nullptr, nTexts, &kCFTypeArrayCallBacks);
  if (!texts) return coreFoundationUnknownErr;
  // Hosts index the array by value: entry v is the text of value v.
  for (int value = 0; value < nTexts; ++value) {
    CFStringRef text = NewCFStringFromUTF8(param->GetDisplayText(value));
    if (!text) continue;
    CFArrayAppendValue(texts, text);
    // kCFTypeArrayCallBacks makes the array retain what is appended, so this gives up the creating
    // reference and leaves the text to the array; without it the texts would outlive the array and
    // leak.
    CFRelease(text);
  }
  const CFArrayRef result = texts;
  // The array goes out with its creating reference, which passes to the host, so it is not
  // released here.
  reply.Write(result);
  return noErr;
}

// Describes parameter idx, which the caller must have checked against the count. The record is
// zeroed first, so fields that no branch sets, such as the unit name of a parameter without a
// label, reach the host as 0.
void IPlugAU::FillParameterInfo(int idx, AudioUnitParameterInfo* info) {
  std::memset(info, 0, sizeof(*info));
  const IParam* param = GetParamAt(idx);
  // The last flag tells the host to release cfNameString, so the name below has to be a new string
  // on each call, not a shared one.
  info->flags = kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_HasCFNameString |
                kAudioUnitParameterFlag_CFNameRelease;
  if (param->IsAutomatable()) info->flags |= kAudioUnitParameterFlag_IsWritable;
  if (param->IsMetaParam()) info->flags |= kAudioUnitParameterFlag_IsElementMeta;

  const char* name = param->GetNameForHost();
  // strncpy adds no terminator when it cuts a long name; the last byte, left out of the count, is
  // still 0 from the memset. The uncut name goes into cfNameString.
  std::strncpy(info->name, name, sizeof(info->name) - 1);
  info->cfNameString = NewCFStringFromUTF8(name);

  switch (param->GetValueKind()) {
    case IParam::kTypeInt:
    case IParam::kTypeEnum:
      info->unit = kAudioUnitParameterUnit_Indexed;
      break;
    case IParam::kTypeBool:
      info->unit = kAudioUnitParameterUnit_Boolean;
      break;
    default: {
      // A label such as dB becomes a custom unit named by that text; with a null or empty label
      // the unit is generic.
      const char* label = param->GetLabelForHost();
      if (label && *label) {
        info->unit = kAudioUnitParameterUnit_CustomUnit;
        info->unitName = NewCFStringFromUTF8(label);
      } else {
        info->unit = kAudioUnitParameterUnit_Generic;
      }
      break;
    }
  }

  double minValue = 0.0, maxValue = 0.0;
  param->GetBounds(&minValue, &maxValue);
  info->minValue = static_cast<AudioUnitParameterValue>(minValue);
  info->maxValue = static_cast<AudioUnitParameterValue>(maxValue);
  // Hosts reset the parameter to this and check values against it: the default, whatever the
  // value is now.
  info->defaultValue = static_cast<AudioUnitParameterValue>(param->GetDefaultValue());

  // The clump id and its flag are set together: a parameter without a group keeps clump 0 and no
  // flag, so nothing points the host to a clump name.
  const char* group = param->GetParamGroupForHost();
  if (group && *group) {
    info->clumpID = ClumpOfGroup(group);
    info->flags |= kAudioUnitParameterFlag_HasClump;
  }
}

// The number returned must be the group's position in ParamGroups plus 1, since
// GetParameterClumpName looks up clump n at entry n - 1 and refuses 0.
UInt32 IPlugAU::ClumpOfGroup(const char* group) {
  return static_cast<UInt32>(AddParamGroup(group));
}

// The host's record is both question and answer. Here and in the three handlers that follow, it is
// read once Reserve has succeeded and the call is no info call, its out field is filled in, and
// the whole is written back, so the host's own fields return unchanged.
ComponentResult IPlugAU::GetParameterStringFromValue(AUPropertyReply& reply) {
  if (const ComponentResult status =
          reply.Reserve(sizeof(AudioUnitParameterStringFromValue), false)) {
    return status;
  }
  if (reply.IsInfo()) return noErr;
  auto request = reply.ReadRecord<AudioUnitParameterStringFromValue>();
  if (request.inParamID >= static_cast<AudioUnitParameterID>(GetParamCount())) {
    return kAudioUnitErr_InvalidElement;
  }
  if (!request.inValue) return kAudioUnitErr_InvalidPropertyValue;
  const IParam* param = GetParamAt(static_cast<int>(request.inParamID));
  // ValueTextBuffer belongs to the unit and is used again by later conversions, so the string is
  // made from it at once, while the mutex is held.
  param->GetDisplayForHost(*request.inValue, false, ValueTextBuffer, true);
  request.outString = NewCFStringFromUTF8(ValueTextBuffer);
  reply.Write(request);
  return noErr;
}

ComponentResult IPlugAU::GetParameterIDName(AUPropertyReply& reply) {
  if (const ComponentResult status = reply.Reserve(sizeof(AudioUnitParameterIDName), false)) {
    return status;
  }
  if (reply.IsInfo()) return noErr;
  auto request = reply.ReadRecord<AudioUnitParameterIDName>();
  if (request.inID >= static_cast<AudioUnitParameterID>(GetParamCount())) {
    return kAudioUnitErr_InvalidElement;
  }
  char name[kParamTextSize] = {};
  const char* fullName = GetParamAt(static_cast<int>(request.inID))->GetNameForHost();
  // At most sizeof(name) - 1 bytes go into a zeroed buffer, so a terminator remains however long
  // the full name is.
  std::memcpy(name, fullName, std::min(std::strlen(fullName), sizeof(name) - 1));
  const SInt32 desired = request.inDesiredLength;
  // The full-name constant is itself negative, so it is tested before negative lengths are turned
  // into 0. A desired length of 3 makes Cutoff into Cut.
  if (desired != kAudioUnitParameterName_Full) {
    const SInt32 length = desired < 0 ? 0 : (desired > kMaxNameLength ? kMaxNameLength : desired);
    name[length] = '\0';
  }
  request.outName = NewCFStringFromUTF8(name);
  reply.Write(request);
  return noErr;
}

ComponentResult IPlugAU::GetParameterClumpName(AUPropertyReply& reply) {
  if (const ComponentResult status = reply.Reserve(sizeof(AudioUnitParameterNameInfo), false)) {
    return status;
  }
  if (reply.IsInfo()) return noErr;
  auto request = reply.ReadRecord<AudioUnitParameterNameInfo>();
  // Clump 0 is the system's; the plug-in's groups are numbered from 1.
  if (request.inID == 0 || request.inID > static_cast<UInt32>(ParamGroups.GetSize())) {
    return kAudioUnitErr_PropertyNotInUse;
  }
  request.outName = NewCFStringFromUTF8(ParamGroups.Get(static_cast<int>(request.inID) - 1));
  reply.Write(request);
  return noErr;
}

// The way back from GetParameterStringFromValue: a parameter without display texts has its text
// parsed as a number, any other has it looked up.
ComponentResult IPlugAU::GetParameterValueFromString(AUPropertyReply& reply) {
  if (const ComponentResult status =
          reply.Reserve(sizeof(AudioUnitParameterValueFromString), false)) {
    return status;
  }
  if (reply.IsInfo()) return noErr;
  auto request = reply.ReadRecord<AudioUnitParameterValueFromString>();
  if (request.inParamID >= static_cast<AudioUnitParameterID>(GetParamCount())) {
    return kAudioUnitErr_InvalidElement;
  }
  if (!request.inString) return kAudioUnitErr_InvalidPropertyValue;
  WDL_TypedBuf<char> text;
  if (!CopyCFStringUTF8(request.inString, &text)) return kAudioUnitErr_InvalidPropertyValue;
  const IParam* param = GetParamAt(static_cast<int>(request.inParamID));
  if (param->GetNDisplayTexts() == 0) {
    // atof reads the leading number and ignores what follows, so -6.5 dB gives -6.5; a text with
    // no number at its start gives 0. Where the display is negated the sign is turned back: a
    // shown 12 means -12.
    const double value = std::atof(text.Get());
    request.outValue =
        static_cast<AudioUnitParameterValue>(param->IsDisplayNegated() ? -value : value);
  } else {
    // A text the parameter does not know leaves the host's value as it was.
    int value = 0;
    if (param->MapDisplayText(text.Get(), &value)) {
      request.outValue = static_cast<AudioUnitParameterValue>(value);
    }
  }
  reply.Write(request);
  return noErr;
}
