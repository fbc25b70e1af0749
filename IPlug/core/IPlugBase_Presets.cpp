// Host presets of IPlugBase: a fixed list of named state chunks made in the plug-in's
// constructor, restored by the host, and written as a bank for program and bank files.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Base64.h"
#include "IPlugBase.h"

namespace {
// Serves both as the stem of generated names and as the text searched for when counting them.
constexpr const char* kUserPresetName = "user preset";
constexpr const char* kEmptyPresetName = "Empty";
// Marks a value that no named pair has set; the current plain value replaces it.
constexpr double kUnsetPlaceholder = 9.999e-8;

// Append calls return the chunk's new size, so a failed one shows as growth other than `expected`.
// Callers read `before` in its own statement because the evaluation order of arguments is
// unspecified: a GetSize() inside the same call could already see the grown chunk.
bool AppendGrew(int before, int after, int expected) { return after == before + expected; }
}  // namespace

// Takes the lowest free index, so presets land in the order in which they are made. Null means
// that every slot is in use.
IPreset* GetNextUninitializedPreset(WDL_PtrList<IPreset>* presets) {
  for (int i = 0; i < presets->GetSize(); ++i) {
    IPreset* preset = presets->Get(i);
    if (!preset->Initialized) return preset;
  }
  return nullptr;
}

// Counts the names that contain the stem anywhere, so with two such names the result is "user
// preset 3". `out` needs room for kPresetNameSize characters.
void MakeDefaultUserPresetName(WDL_PtrList<IPreset>* presets, char* out) {
  int count = 0;
  for (int i = 0; i < presets->GetSize(); ++i) {
    if (std::strstr(presets->Get(i)->PresetName, kUserPresetName)) ++count;
  }
  std::snprintf(out, kPresetNameSize, "%s %d", kUserPresetName, count + 1);
}

// The slot is not reserved: until the caller sets Initialized, the next claim returns the same
// one.
IPreset* IPlugBase::ClaimPreset(const char* name) {
  IPreset* preset = GetNextUninitializedPreset(&Presets);
  if (!preset) return nullptr;
  CopyBounded(preset->PresetName, name, kPresetNameSize);
  // A slot left uninitialised by a failed write may still hold part of that write.
  preset->Chunk.RemoveAll();
  return preset;
}

void IPlugBase::MakeDefaultPreset(const char* name, int count) {
  for (int i = 0; i < count; ++i) {
    IPreset* preset = ClaimPreset(name ? name : kEmptyPresetName);
    if (!preset) return;
    preset->Initialized = SerializeState(&preset->Chunk);
  }
}

// Expects one value per parameter, in index order, of exactly the type read below: a literal 1 for
// a double parameter must be written 1.0.
void IPlugBase::MakePreset(const char* name, ...) {
  IPreset* preset = ClaimPreset(name);
  if (!preset) return;
  va_list args;
  va_start(args, name);
  bool complete = true;
  for (int i = 0; i < GetParamCount(); ++i) {
    const IParam::EValueKind kind = GetParamAt(i)->GetValueKind();
    // A bool passed through an ellipsis is promoted to int, so these kinds are read as int and
    // widened to the double that the chunk stores.
    const bool takesInt =
        kind == IParam::kTypeBool || kind == IParam::kTypeInt || kind == IParam::kTypeEnum;
    const double value = takesInt ? static_cast<double>(va_arg(args, int)) : va_arg(args, double);
    const int before = preset->Chunk.GetSize();
    if (complete) {
      complete = AppendGrew(before, preset->Chunk.AppendValue(value), sizeof(value));
    }
  }
  va_end(args);
  preset->Initialized = complete;
}

// Pairs may come in any order, and a later pair for the same index wins. The values are gathered
// first because the chunk must hold them in index order.
void IPlugBase::MakePresetFromNamedParams(const char* name, int count, ...) {
  IPreset* preset = ClaimPreset(name);
  if (!preset) return;
  const int nParams = GetParamCount();
  WDL_TypedBuf<double> values;
  if (!values.Resize(nParams)) return;
  for (int i = 0; i < nParams; ++i) values.Get()[i] = kUnsetPlaceholder;
  va_list args;
  va_start(args, count);
  for (int pair = 0; pair < count; ++pair) {
    const int idx = va_arg(args, int);
    const IParam* param = GetParamAt(idx);
    // The type of the value that follows depends on the parameter; without one it is unknown.
    if (!param) break;
    const IParam::EValueKind kind = param->GetValueKind();
    const bool takesInt =
        kind == IParam::kTypeBool || kind == IParam::kTypeInt || kind == IParam::kTypeEnum;
    values.Get()[idx] = takesInt ? static_cast<double>(va_arg(args, int)) : va_arg(args, double);
  }
  va_end(args);
  bool complete = true;
  for (int i = 0; i < nParams && complete; ++i) {
    double value = values.Get()[i];
    // Exact comparison works here because the placeholder was stored unchanged from the same
    // constant.
    if (value == kUnsetPlaceholder) value = GetParamAt(i)->GetPlainValue();
    const int before = preset->Chunk.GetSize();
    complete = AppendGrew(before, preset->Chunk.AppendValue(value), sizeof(value));
  }
  preset->Initialized = complete;
}

void IPlugBase::MakePresetFromChunk(const char* name, ByteChunk* chunk) {
  IPreset* preset = ClaimPreset(name);
  if (!preset) return;
  const int before = preset->Chunk.GetSize();
  preset->Initialized = AppendGrew(before, preset->Chunk.AppendChunk(chunk), chunk->GetSize());
}

// `size` is the decoded length, not that of the text. Zeroing the buffer first means bytes the
// decoder leaves unwritten are stored as 0. The slot is claimed last, so a failed allocation
// leaves it untouched.
void IPlugBase::MakePresetFromBlob(const char* name, const char* base64Text, int size) {
  if (size < 0) size = 0;
  WDL_TypedBuf<unsigned char> decoded;
  if (!decoded.Resize(size)) return;
  if (size > 0) std::memset(decoded.Get(), 0, static_cast<std::size_t>(size));
  DecodeBase64(base64Text, decoded.Get(), size);
  IPreset* preset = ClaimPreset(name);
  if (!preset) return;
  const int before = preset->Chunk.GetSize();
  preset->Initialized = AppendGrew(before, preset->Chunk.AppendBytes(decoded.Get(), size), size);
}

// Passing the full count is enough to fill the remaining slots, as MakeDefaultPreset returns once
// none is free.
void IPlugBase::EnsureDefaultPreset() { MakeDefaultPreset(kEmptyPresetName, GetPresetCount()); }

void IPlugBase::PruneUninitializedPresets() {
  // Runs backwards because a deletion moves later entries down; going forwards, deleting index 2
  // would bring entry 3 to index 2 and skip it.
  for (int i = Presets.GetSize() - 1; i >= 0; --i) {
    if (!Presets.Get(i)->Initialized) Presets.Delete(i, true);
  }
}

bool IPlugBase::RestorePreset(int idx) {
  IPreset* preset = Presets.Get(idx);
  if (!preset) return false;
  if (!preset->Initialized) {
    // Restoring an empty slot captures the current settings into it.
    char name[kPresetNameSize];
    MakeDefaultUserPresetName(&Presets, name);
    CopyBounded(preset->PresetName, name, kPresetNameSize);
    preset->Chunk.RemoveAll();
    if (!SerializeState(&preset->Chunk)) return false;
    preset->Initialized = true;
  } else if (UnserializeState(&preset->Chunk, 0) < 1) {
    return false;
  }
  CurrentPresetIndex = idx;
  PresetsChangedByHost();
  RedrawParamControls();
  return true;
}

bool IPlugBase::RestorePreset(const char* name) {
  if (!name || !name[0]) return false;
  // The match is exact and the first of several equal names is taken, even if restoring it fails.
  for (int i = 0; i < Presets.GetSize(); ++i) {
    if (std::strcmp(Presets.Get(i)->PresetName, name) == 0) return RestorePreset(i);
  }
  return false;
}

const char* IPlugBase::GetPresetName(int idx) const {
  const IPreset* preset = Presets.Get(idx);
  return preset ? preset->PresetName : "";
}

// Leaves Initialized alone; ApplyProgramFile sets it itself when this returns true. The name
// changes even if the capture failed.
bool IPlugBase::ModifyCurrentPreset(const char* name) {
  IPreset* preset = Presets.Get(CurrentPresetIndex);
  if (!preset) return false;
  preset->Chunk.RemoveAll();
  const bool stored = SerializeState(&preset->Chunk);
  if (name && name[0]) CopyBounded(preset->PresetName, name, kPresetNameSize);
  return stored;
}

// A record is the name with its int length, a flag byte and, if set, the state: "Lead" takes 4 + 4
// + 1 = 9 bytes before its state. No preset count is stored, so the reader relies on its own list
// having the same length.
bool IPlugBase::SerializePresets(ByteChunk* chunk) {
  for (int i = 0; i < Presets.GetSize(); ++i) {
    const IPreset* preset = Presets.Get(i);
    int before = chunk->GetSize();
    const int nameBytes = static_cast<int>(sizeof(int) + std::strlen(preset->PresetName));
    if (!AppendGrew(before, chunk->AppendString(preset->PresetName), nameBytes)) return false;
    before = chunk->GetSize();
    if (!AppendGrew(before, chunk->AppendValue(preset->Initialized), 1)) return false;
    if (preset->Initialized) {
      before = chunk->GetSize();
      const int stateBytes = preset->Chunk.GetSize();
      if (!AppendGrew(before, chunk->AppendChunk(&preset->Chunk), stateBytes)) return false;
    }
  }
  return true;
}

// Each state read passes through the live parameters, overwriting them. Returns the position after
// the last record, or a negative one when the data ended early.
int IPlugBase::UnserializePresets(ByteChunk* chunk, int startPos) {
  int pos = startPos;
  for (int i = 0; i < Presets.GetSize() && pos >= 0; ++i) {
    IPreset* preset = Presets.Get(i);
    WDL_String name;
    pos = chunk->ReadString(&name, pos);
    CopyBounded(preset->PresetName, name.Get(), kPresetNameSize);
    bool initialized = preset->Initialized;  // kept when the flag cannot be read
    bool flagRead = false;
    if (pos >= 0 && pos < chunk->GetSize()) {
      initialized = chunk->GetData()[pos] != 0;
      flagRead = true;
      ++pos;
    } else {
      pos = -1;
    }
    if (flagRead && !initialized) preset->Initialized = false;
    if (!initialized) continue;
    pos = UnserializeState(chunk, pos);
    if (pos > 0) {
      // The slot is re-captured from the live parameters just read; it counts as initialised
      // only once that capture is complete.
      preset->Chunk.RemoveAll();
      preset->Initialized = SerializeState(&preset->Chunk);
    }
  }
  // Brings the live values back from the last preset read to the current one; its result does not
  // affect the returned position.
  RestorePreset(CurrentPresetIndex);
  return pos;
}
