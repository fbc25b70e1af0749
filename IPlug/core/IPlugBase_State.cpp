// Parameter changes and the state chunk of IPlugBase. The state chunk is the plain values as
// little-endian doubles in index order with no header, so a project saved by any build with the
// same parameters reads back exactly.
#include <cmath>
#include <cstring>

#include "IPlugBase.h"

void IPlugBase::SetParameterFromGUI(int paramIdx, double normalized) {
  WDL_MutexLock lock(&InstanceMutex);
  IParam* param = GetParamAt(paramIdx);
  if (!param) return;
  param->SetNormalized(normalized);
  // The host hears the value the control sent, not one recomputed from the stored value.
  InformHostOfParamChange(paramIdx, normalized);
  // Raised only around OnParamChange: a host calling back from InformHostOfParamChange must not
  // be taken for the editor.
  OnParamChangeFromGUI(paramIdx);
}

void IPlugBase::NotifyParamChange(int paramIdx) {
  WDL_MutexLock lock(&InstanceMutex);
  OnParamValueSet(paramIdx);
  OnParamChange(paramIdx);
}

void IPlugBase::OnParamChangeFromGUI(int paramIdx) {
  WDL_MutexLock lock(&InstanceMutex);
  ParamChangeFromGUI = true;
  NotifyParamChange(paramIdx);
  ParamChangeFromGUI = false;
}

void IPlugBase::OnParamReset() {
  for (int i = 0; i < GetParamCount(); ++i) NotifyParamChange(i);
}

void IPlugBase::DirtyParameters() {
  WDL_MutexLock lock(&InstanceMutex);
  for (int i = 0; i < GetParamCount(); ++i) {
    InformHostOfParamChange(i, GetParamAt(i)->GetNormalized());
  }
}

bool IPlugBase::SerializeState(ByteChunk* chunk) { return SerializeParams(chunk); }

int IPlugBase::UnserializeState(ByteChunk* chunk, int startPos) {
  return UnserializeParams(chunk, startPos);
}

bool IPlugBase::SerializeParams(ByteChunk* chunk) {
  WDL_MutexLock lock(&InstanceMutex);
  for (int i = 0; i < GetParamCount(); ++i) {
    const double value = GetParamAt(i)->GetPlainValue();
    const int before = chunk->GetSize();
    // A failed append leaves the size as it was; any other size than before + 8 is a failure,
    // also when the chunk already held data.
    if (chunk->AppendValue(value) != before + static_cast<int>(sizeof(value))) return false;
  }
  return true;
}

int IPlugBase::UnserializeParams(ByteChunk* chunk, int startPos) {
  WDL_MutexLock lock(&InstanceMutex);
  int pos = startPos;
  if (startPos >= 0) {
    for (int i = 0; i < GetParamCount(); ++i) {
      double value = 0.0;
      pos = chunk->ReadValue(&value, pos);
      // A truncated project keeps the value it has instead of resetting it.
      if (pos < 0) break;
      GetParamAt(i)->SetPlainValue(value);
    }
  }
  for (int i = 0; i < GetParamCount(); ++i) NotifyParamChange(i);
  return pos;
}

bool IPlugBase::CompareState(const unsigned char* data, int startPos) {
  constexpr float kTolerance = 0.00001f;
  for (int i = 0; i < GetParamCount(); ++i) {
    double stored = 0.0;
    std::memcpy(&stored, data + sizeof(double) * (startPos + i), sizeof(stored));
    const float difference =
        static_cast<float>(GetParamAt(i)->GetPlainValue()) - static_cast<float>(stored);
    if (!(std::fabs(difference) < kTolerance)) return false;
  }
  return true;
}
