// Interfaces a host hands to a plug-in (its application context and its byte streams) and the
// connection point through which separate processor and controller objects talk.
#pragma once

#include "vst3_component.h"

namespace Steinberg {

// A host's byte stream for state. Main thread.
class IBStream : public FUnknown {
 public:
  enum IStreamSeekMode : int32 { kIBSeekSet = 0, kIBSeekCur = 1, kIBSeekEnd = 2 };

  // Reads at most numBytes; the count read into *numBytesRead when it is not null.
  virtual tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) = 0;
  virtual tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) = 0;
  virtual tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result) = 0;
  virtual tresult PLUGIN_API tell(int64* pos) = 0;

  static const TUID iid;
};

namespace Vst {

class IMessage;

// The host application, offered through the context given to initialize. Main thread.
class IHostApplication : public FUnknown {
 public:
  // The host's name, UTF-16 and terminated.
  virtual tresult PLUGIN_API getName(String128 name) = 0;
  // A host object (such as a message) of class cid as interface _iid.
  virtual tresult PLUGIN_API createInstance(TUID cid, TUID _iid, void** obj) = 0;

  static const TUID iid;
};

// Messages between a processor and a controller that are separate objects. Main thread.
class IConnectionPoint : public FUnknown {
 public:
  virtual tresult PLUGIN_API connect(IConnectionPoint* other) = 0;
  virtual tresult PLUGIN_API disconnect(IConnectionPoint* other) = 0;
  virtual tresult PLUGIN_API notify(IMessage* message) = 0;

  static const TUID iid;
};

}  // namespace Vst
}  // namespace Steinberg
