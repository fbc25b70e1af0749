// Program and bank files of IPlugBase, the 'CcnK' formats that hosts and preset managers
// exchange: big-endian fields, then either the plug-in's state chunk behind the framework header
// or every parameter's normalised value as a single. A file is checked whole before anything
// from it is applied, and no field is read past its end.
#include <climits>
#include <cmath>
#include <cstring>

#include "BigEndianFields.h"
#include "BinaryFile.h"
#include "IPlugBase.h"

namespace {
constexpr int32_t kChunkMagic = MakeFourCC("CcnK");
constexpr int32_t kProgramValuesMagic = MakeFourCC("FxCk");
constexpr int32_t kProgramChunkMagic = MakeFourCC("FPCh");
constexpr int32_t kBankValuesMagic = MakeFourCC("FxBk");
constexpr int32_t kBankChunkMagic = MakeFourCC("FBCh");
constexpr int32_t kProgramFormatVersion = 1;
constexpr int32_t kBankFormatVersion = 2;

constexpr int kProgramNameBytes = 28;  // zero-padded; a name that fills it has no terminator
constexpr int kProgramChunkPos = 60;   // the chunk after a program file's chunk length
constexpr int kBankReservedBytes = 124;
constexpr int kBankChunkPos = 160;  // the chunk after a bank file's chunk length

// Written in host byte order (little-endian on every target), so the bytes read t f f p.
constexpr int32_t kFrameworkMagic = MakeFourCC("pfft");
constexpr int32_t kFrameworkVersion = 0x10000;
constexpr int kFrameworkHeaderSize = 8;

// The fixed fields of a program file, and of every program record in a bank.
struct ProgramHeader {
  int32_t chunkMagic = 0;
  int32_t byteSize = 0;
  int32_t programMagic = 0;
  int32_t formatVersion = 0;
  int32_t uniqueID = 0;
  int32_t pluginVersion = 0;
  int32_t nParams = 0;
  char name[kProgramNameBytes + 1] = {};
};

void PutProgramHeader(BigEndianWriter* out, const ProgramHeader& header) {
  out->PutInt(header.chunkMagic);
  out->PutInt(header.byteSize);
  out->PutInt(header.programMagic);
  out->PutInt(header.formatVersion);
  out->PutInt(header.uniqueID);
  out->PutInt(header.pluginVersion);
  out->PutInt(header.nParams);
  out->PutBytes(header.name, kProgramNameBytes);
}

// False when the file ends inside the header.
bool GetProgramHeader(BigEndianReader* in, ProgramHeader* header) {
  header->chunkMagic = in->GetInt();
  header->byteSize = in->GetInt();
  header->programMagic = in->GetInt();
  header->formatVersion = in->GetInt();
  header->uniqueID = in->GetInt();
  header->pluginVersion = in->GetInt();
  header->nParams = in->GetInt();
  in->GetBytes(header->name, kProgramNameBytes);
  header->name[kProgramNameBytes] = 0;
  return in->Ok();
}

// Whether the chunk length field that the reader is at claims no more bytes than follow it.
bool ReadChunkLength(BigEndianReader* in) {
  const int32_t length = in->GetInt();
  return in->Ok() && length >= 0 && length <= in->Remaining();
}

// Whether count values of four bytes follow.
bool ValuesFollow(const BigEndianReader& in, int count) {
  return in.Ok() && count <= in.Remaining() / 4;
}

// A non-finite value is skipped; others are limited to 0..1 by SetNormalized.
void ApplyNormalized(IParam* param, float value) {
  if (std::isfinite(value)) param->SetNormalized(value);
}

// A chunk that a file's byte size field can still count.
bool FitsByteSize(const ByteChunk& chunk) { return chunk.GetSize() <= INT_MAX - kBankChunkPos; }
}  // namespace

void IPlugBase::InitChunkWithIPlugVer(ByteChunk* chunk) {
  chunk->RemoveAll();
  chunk->AppendValue(kFrameworkMagic);
  chunk->AppendValue(kFrameworkVersion);
}

int IPlugBase::GetIPlugVerFromChunk(ByteChunk* chunk, int* pos) {
  int32_t magic = 0;
  if (*pos < 0 || chunk->ReadValue(&magic, *pos) < 0 || magic != kFrameworkMagic) return 0;
  int32_t version = 0;
  if (chunk->ReadValue(&version, *pos + 4) < 0) {
    *pos = -1;
    return 0;
  }
  *pos += kFrameworkHeaderSize;
  return version;
}

// ---- Saving ----

bool IPlugBase::SaveProgramAsFXP(WDL_String* fileName) {
  if (!fileName || !fileName->GetLength()) return false;
  ByteChunk file;
  if (!BuildProgramFile(&file)) return false;
  return WriteBinaryFile(fileName->Get(), file.GetData(), file.GetSize());
}

bool IPlugBase::SaveBankAsFXB(WDL_String* fileName) {
  if (!fileName || !fileName->GetLength()) return false;
  ByteChunk file;
  if (!BuildBankFile(&file)) return false;
  return WriteBinaryFile(fileName->Get(), file.GetData(), file.GetSize());
}

bool IPlugBase::BuildProgramFile(ByteChunk* file) {
  WDL_MutexLock lock(&InstanceMutex);
  ProgramHeader header;
  header.chunkMagic = kChunkMagic;
  header.formatVersion = kProgramFormatVersion;
  header.uniqueID = UniqueID;
  header.pluginVersion = GetEffectVersion(true);
  header.nParams = GetParamCount();
  // At most 27 name bytes, so the field always ends in a zero.
  CopyBounded(header.name, GetPresetName(CurrentPresetIndex), kProgramNameBytes);
  BigEndianWriter out(file);
  if (DoesChunks) {
    ByteChunk state;
    InitChunkWithIPlugVer(&state);
    // The header's append fails only when memory runs out.
    if (state.GetSize() != kFrameworkHeaderSize || !SerializeState(&state) ||
        !FitsByteSize(state)) {
      return false;
    }
    header.byteSize = state.GetSize() + kProgramChunkPos;
    header.programMagic = kProgramChunkMagic;
    PutProgramHeader(&out, header);
    out.PutInt(state.GetSize());
    out.PutBytes(state.GetData(), state.GetSize());
  } else {
    header.programMagic = kProgramValuesMagic;
    PutProgramHeader(&out, header);
    for (int i = 0; i < GetParamCount(); ++i) {
      out.PutFloat(static_cast<float>(GetParamAt(i)->GetNormalized()));
    }
  }
  return out.Ok();
}

bool IPlugBase::BuildBankFile(ByteChunk* file) {
  WDL_MutexLock lock(&InstanceMutex);
  ByteChunk state;
  if (DoesChunks) {
    InitChunkWithIPlugVer(&state);
    // The header's append fails only when memory runs out.
    if (state.GetSize() != kFrameworkHeaderSize || !SerializePresets(&state) ||
        !FitsByteSize(state)) {
      return false;
    }
  }
  BigEndianWriter out(file);
  out.PutInt(kChunkMagic);
  out.PutInt(DoesChunks ? state.GetSize() + kBankChunkPos : 0);
  out.PutInt(DoesChunks ? kBankChunkMagic : kBankValuesMagic);
  out.PutInt(kBankFormatVersion);
  out.PutInt(UniqueID);
  out.PutInt(GetEffectVersion(true));
  out.PutInt(GetPresetCount());
  out.PutInt(CurrentPresetIndex);
  out.PutZeros(kBankReservedBytes);
  if (DoesChunks) {
    out.PutInt(state.GetSize());
    out.PutBytes(state.GetData(), state.GetSize());
    return out.Ok();
  }
  if (!out.Ok()) return false;
  for (int i = 0; i < GetPresetCount(); ++i) {
    if (!AppendProgramRecord(file, Presets.Get(i))) return false;
  }
  return true;
}

// A program record holds the preset's stored values, each normalised by its parameter; values
// beyond the end of the preset's chunk count as 0.
bool IPlugBase::AppendProgramRecord(ByteChunk* file, const IPreset* preset) {
  ProgramHeader header;
  header.chunkMagic = kChunkMagic;
  header.programMagic = kProgramValuesMagic;
  header.formatVersion = kProgramFormatVersion;
  header.uniqueID = UniqueID;
  header.pluginVersion = GetEffectVersion(true);
  header.nParams = GetParamCount();
  CopyBounded(header.name, preset->PresetName, kProgramNameBytes);
  BigEndianWriter out(file);
  PutProgramHeader(&out, header);
  int pos = 0;
  for (int i = 0; i < GetParamCount(); ++i) {
    double value = 0.0;
    if (pos >= 0) pos = preset->Chunk.ReadValue(&value, pos);
    if (pos < 0) value = 0.0;
    out.PutFloat(static_cast<float>(GetParamAt(i)->GetNormalized(value)));
  }
  return out.Ok();
}

// ---- Loading ----

bool IPlugBase::LoadProgramFromFXP(WDL_String* fileName) {
  ByteChunk file;
  if (!fileName || !ReadBinaryFile(fileName->Get(), &file)) return false;
  WDL_MutexLock lock(&InstanceMutex);
  return ApplyProgramFile(&file);
}

bool IPlugBase::LoadBankFromFXB(WDL_String* fileName) {
  ByteChunk file;
  if (!fileName || !ReadBinaryFile(fileName->Get(), &file)) return false;
  WDL_MutexLock lock(&InstanceMutex);
  return ApplyBankFile(&file);
}

bool IPlugBase::ApplyProgramFile(ByteChunk* file) {
  BigEndianReader in(*file, 0);
  ProgramHeader header;
  if (!GetProgramHeader(&in, &header)) return false;
  if (header.chunkMagic != kChunkMagic || header.formatVersion != kProgramFormatVersion ||
      header.uniqueID != UniqueID || header.nParams != GetParamCount()) {
    return false;
  }
  if (header.programMagic == kProgramChunkMagic && DoesChunks) {
    if (!ReadChunkLength(&in)) return false;
    // Chunks written without the framework header are read from right after the length.
    int pos = in.GetPos();
    GetIPlugVerFromChunk(file, &pos);
    if (!ApplyWholeChunk(file, pos, false)) return false;
  } else if (header.programMagic == kProgramValuesMagic) {
    if (!ValuesFollow(in, header.nParams)) return false;
    for (int i = 0; i < GetParamCount(); ++i) ApplyNormalized(GetParamAt(i), in.GetFloat());
  } else {
    return false;
  }
  // The current preset now holds the program, also a slot that held nothing before: restoring an
  // empty slot would capture the values under a made-up name instead of applying them.
  if (ModifyCurrentPreset(header.name)) Presets.Get(CurrentPresetIndex)->Initialized = true;
  RestorePresetOrRefresh(CurrentPresetIndex);
  InformHostOfProgramChange();
  return true;
}

bool IPlugBase::ApplyBankFile(ByteChunk* file) {
  BigEndianReader in(*file, 0);
  const int32_t chunkMagic = in.GetInt();
  in.Skip(4);  // byte size
  const int32_t bankMagic = in.GetInt();
  in.Skip(4);  // format version
  const int32_t uniqueID = in.GetInt();
  in.Skip(4);  // plug-in version
  const int32_t nPrograms = in.GetInt();
  const int32_t currentProgram = in.GetInt();
  in.Skip(kBankReservedBytes);
  if (!in.Ok() || chunkMagic != kChunkMagic || uniqueID != UniqueID) return false;
  if (bankMagic == kBankChunkMagic && DoesChunks) {
    if (!ReadChunkLength(&in)) return false;
    int pos = in.GetPos();
    GetIPlugVerFromChunk(file, &pos);
    if (!ApplyWholeChunk(file, pos, true)) return false;
    InformHostOfProgramChange();
    return true;
  }
  if (bankMagic != kBankValuesMagic) return false;
  bool applied = false;
  if (!ApplyBankRecords(file, in.GetPos(), nPrograms, &applied)) {
    // The records before the bad one stay applied, and the plug-in and the editor hear of them.
    if (applied) RefreshParams();
    return false;
  }
  RestorePresetOrRefresh(currentProgram);
  InformHostOfProgramChange();
  return true;
}

// A chunk that ends before the state (or the presets) it should hold would leave some values
// from the file and the rest as they were: what was there (the presets, and the live values,
// which need not be the current preset's) is put back, the plug-in and the editor hear of the
// values, and the load is refused.
bool IPlugBase::ApplyWholeChunk(ByteChunk* file, int pos, bool presets) {
  ByteChunk live;
  ByteChunk presetsBefore;
  if (!SerializeState(&live) || (presets && !SetPresetsAside(&presetsBefore))) return false;
  const int end = presets ? UnserializePresets(file, pos) : UnserializeState(file, pos);
  if (end >= 0) return true;
  if (presets) PutPresetsBack(presetsBefore);
  UnserializeState(&live, 0);
  RedrawParamControls();
  return false;
}

// Each preset's name, flag, chunk length and chunk, read back by PutPresetsBack. (A bank as
// SerializePresets writes it holds no chunk lengths: only UnserializeState knows them, and it
// applies every chunk it reads to the live values.)
bool IPlugBase::SetPresetsAside(ByteChunk* aside) {
  for (int i = 0; i < Presets.GetSize(); ++i) {
    const IPreset* preset = Presets.Get(i);
    const int size = aside->GetSize();
    const int nameBytes = static_cast<int>(sizeof(int) + std::strlen(preset->PresetName));
    const int chunkBytes = preset->Chunk.GetSize();
    aside->AppendString(preset->PresetName);
    aside->AppendValue(preset->Initialized);
    aside->AppendValue(chunkBytes);
    aside->AppendChunk(&preset->Chunk);
    const int recordBytes = nameBytes + static_cast<int>(sizeof(bool) + sizeof(int)) + chunkBytes;
    if (aside->GetSize() != size + recordBytes) return false;
  }
  return true;
}

void IPlugBase::PutPresetsBack(const ByteChunk& aside) {
  int pos = 0;
  for (int i = 0; i < Presets.GetSize() && pos >= 0; ++i) {
    IPreset* preset = Presets.Get(i);
    WDL_String name;
    pos = aside.ReadString(&name, pos);
    CopyBounded(preset->PresetName, name.Get(), kPresetNameSize);
    int chunkBytes = 0;
    pos = aside.ReadValue(&preset->Initialized, pos);
    pos = aside.ReadValue(&chunkBytes, pos);
    if (pos < 0 || preset->Chunk.SetSize(chunkBytes) != chunkBytes) return;
    if (chunkBytes > 0) pos = aside.ReadBytes(preset->Chunk.GetData(), chunkBytes, pos);
  }
}

// Records are applied one by one; a bad record stops the bank at once, with the records before it
// applied (*applied tells whether there were any). Records beyond the plug-in's presets are
// checked but stored nowhere.
bool IPlugBase::ApplyBankRecords(ByteChunk* file, int recordsPos, int nPrograms, bool* applied) {
  BigEndianReader in(*file, recordsPos);
  for (int i = 0; i < nPrograms; ++i) {
    ProgramHeader record;
    if (!GetProgramHeader(&in, &record)) return false;
    if (record.chunkMagic != kChunkMagic || record.programMagic != kProgramValuesMagic ||
        record.formatVersion != kProgramFormatVersion || record.nParams != GetParamCount() ||
        !ValuesFollow(in, record.nParams)) {
      return false;
    }
    const bool hasPreset = i < GetPresetCount();
    // The record sets every value, so preset i is its home even when its old state is unreadable.
    if (hasPreset && !RestorePreset(i)) CurrentPresetIndex = i;
    for (int p = 0; p < GetParamCount(); ++p) {
      const float value = in.GetFloat();
      if (hasPreset) ApplyNormalized(GetParamAt(p), value);
    }
    if (hasPreset) {
      ModifyCurrentPreset(record.name);
      *applied = true;
    }
  }
  return true;
}

void IPlugBase::RestorePresetOrRefresh(int idx) {
  // Restoring a slot that held nothing captures the live values into it rather than applying
  // them, so the plug-in would not hear of them.
  const IPreset* preset = Presets.Get(idx);
  const bool applies = preset && preset->Initialized;
  if (RestorePreset(idx) && applies) return;
  RefreshParams();
}

void IPlugBase::RefreshParams() {
  OnParamReset();
  RedrawParamControls();
}
