// The instrument's own editor control: the preset menu that lies, invisible, over the preset
// name bar. Main thread, under the instance mutex (released by the back-end while the menu is
// open), like every control.
#pragma once

#include "IControl.h"
#include "IPopupMenu.h"

class IPopupMenu_PresetSelector : public IControl {
 public:
  // The menu over rect; it stands for no parameter, yet a choice sets PresetSelector.
  IPopupMenu_PresetSelector(IPlugBase* plug, IRECT rect);
  ~IPopupMenu_PresetSelector() override;

  // Any button: shows the menu and applies the choice.
  void OnMouseDown(int x, int y, IMouseMod* mod) override;
  // Nothing visible: the name bar and its backdrop show through.
  bool Draw(IGraphics* graphics) override;

  // Shows the menu at the control; a choice becomes PresetSelector's value (an item of the main
  // menu its position, a factory item its position plus 2) and reaches OnParamChange as an
  // editor change, which loads it. Dismissing the menu changes nothing.
  void doPopupMenu();

  const IPopupMenu& GetMainMenu() const { return MainMenu; }
  const IPopupMenu& GetFactoryMenu() const { return FactoryMenu; }

 private:
  IPopupMenu MainMenu;
  IPopupMenu FactoryMenu;  // opened from the main menu's last item
};
