// Gives up the instance mutex for as long as a menu, dialog or alert waits for the user, so that
// the audio thread is never blocked by it, and takes it back as deep as the caller held it.
// Main thread.
#pragma once

#include "WDL_Mutex.h"

class ModalUnlock {
 public:
  // Releases every level of mutex this thread holds; a null mutex is ignored.
  explicit ModalUnlock(WDL_Mutex* mutex) : mMutex(mutex), mDepth(mutex ? mutex->HeldDepth() : 0) {
    for (int i = 0; i < mDepth; ++i) mMutex->Unlock();
  }
  ~ModalUnlock() {
    for (int i = 0; i < mDepth; ++i) mMutex->Lock();
  }
  ModalUnlock(const ModalUnlock&) = delete;
  ModalUnlock& operator=(const ModalUnlock&) = delete;

 private:
  WDL_Mutex* mMutex;
  int mDepth;
};
