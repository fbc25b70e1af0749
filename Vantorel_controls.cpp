#include "Vantorel_controls.h"

#include "IGraphics.h"
#include "IPlugBase.h"
#include "Vantorel.h"

namespace {

// The first value a factory submenu item gives: the main menu's items come before.
constexpr int kFirstFactorySubmenuValue = 2;

}  // namespace

IPopupMenu_PresetSelector::IPopupMenu_PresetSelector(IPlugBase* plug, IRECT rect)
    : IControl(plug, rect) {
  FactoryMenu.AddItem("SFX - Beach Bonfire");
  FactoryMenu.AddItem("SFX - Firewall");
  FactoryMenu.AddItem("SFX - Frying Pan A");
  FactoryMenu.AddItem("SFX - Frying Pan B");
  FactoryMenu.AddItem("SFX - Jet Turbine");
  MainMenu.AddItem("< Presets Library >");
  MainMenu.AddItem("WLCM - The Hall Of Flame");
  MainMenu.AddItem("Factory > SFX", &FactoryMenu);
}

IPopupMenu_PresetSelector::~IPopupMenu_PresetSelector() = default;

void IPopupMenu_PresetSelector::OnMouseDown(int, int, IMouseMod*) {
  doPopupMenu();
  Redraw = true;
  SetDirty(true);
}

bool IPopupMenu_PresetSelector::Draw(IGraphics* graphics) {
  return graphics->FillIRect(&COLOR_TRANSPARENT, &Rect, nullptr);
}

void IPopupMenu_PresetSelector::doPopupMenu() {
  IGraphics* graphics = Plug ? Plug->GetGraphics() : nullptr;
  if (!graphics) return;
  // Modal: the back-end releases the instance mutex while the menu is open.
  const IPopupMenu* chosen = graphics->CreateIPopupMenu(&MainMenu, &Rect);
  double value;
  if (chosen == &MainMenu) {
    value = MainMenu.GetChosenIndex();
  } else if (chosen == &FactoryMenu) {
    value = FactoryMenu.GetChosenIndex() + kFirstFactorySubmenuValue;
  } else {
    return;
  }
  WDL_MutexLock lock(Plug->GetInstanceMutex());
  Plug->GetParamAt(Vantorel::kPresetSelector)->SetPlainValue(value);
  // The host is not told: the plug-in returns the selector to 0 once the preset is loaded.
  Plug->OnParamChangeFromGUI(Vantorel::kPresetSelector);
}
