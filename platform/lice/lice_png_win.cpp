// PNG resources of a Windows module, decoded by the same libpng path as files and memory.
#include <windows.h>

#include "lice_png.h"

LICE_IBitmap* LICE_LoadPNGFromResource(HINSTANCE module, const char* resourceId,
                                       LICE_IBitmap* bmp) {
  if (!resourceId) return nullptr;
  HRSRC resource = FindResourceA(module, resourceId, "PNG");
  if (!resource) return nullptr;
  const DWORD size = SizeofResource(module, resource);
  HGLOBAL loaded = LoadResource(module, resource);
  // Resource memory belongs to the module and is never freed by its users.
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes || size == 0 || size > 0x7fffffff) return nullptr;
  return LICE_LoadPNGFromMemory(bytes, static_cast<int>(size), bmp);
}
