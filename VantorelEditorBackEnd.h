// The editor back-end class the instrument's editor is made of, and the scale its layout is drawn
// at: the one place the build's choice shows. The macOS editor draws the layout as it is given;
// the Windows one doubles every size, coordinate and text size. The native build's windowless
// back-end draws either, from the bitmap set of its scale.
#pragma once

#include "IGraphics.h"

#if defined(VANTOREL_MAC_EDITOR)
#include "IGraphicsMac.h"

constexpr int kVantorelEditorScale = 1;

// The editor finds its bitmaps in the plug-in's bundle. Main thread.
template <class Plug>
IGraphics* MakeVantorelEditor(Plug* plug, int width, int height, int fps) {
  auto* graphics = new IGraphicsMac(plug, width, height, fps);
  graphics->SetBundleIdentifier(plug->GetBundleID());
  return graphics;
}

#elif defined(VANTOREL_WIN_EDITOR)
#include "IGraphicsWin.h"
#include "IPlugVST3_Module.h"

constexpr int kVantorelEditorScale = 2;

// The editor reads its bitmaps from the module's "PNG" resources, through the module handle
// recorded when the module was loaded. Main thread.
template <class Plug>
IGraphics* MakeVantorelEditor(Plug* plug, int width, int height, int fps) {
  auto* graphics = new IGraphicsWin(plug, width, height, fps);
  graphics->SetModuleHandle(static_cast<HINSTANCE>(gHInstance));
  return graphics;
}

#else
#include "IGraphicsHeadless.h"

#if !defined(VANTOREL_EDITOR_SCALE) || !defined(VANTOREL_EDITOR_RESOURCES)
#error "the windowless editor needs VANTOREL_EDITOR_SCALE and its bitmap folder"
#endif

constexpr int kVantorelEditorScale = VANTOREL_EDITOR_SCALE;

// The editor reads its bitmaps, by file name, from the folder of its scale's set. Main thread.
template <class Plug>
IGraphics* MakeVantorelEditor(Plug* plug, int width, int height, int fps) {
  return new IGraphicsHeadless(plug, width, height, fps, VANTOREL_EDITOR_RESOURCES);
}

#endif
