// The Windows editor's popup menus under wine: identifiers and texts of the native menu tree,
// choices made in the real menu (driven by keys the menu's own loop reads), and the instance
// mutex given up while the menu is open.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "IPopupMenu.h"
#include "RecordingPlug.h"
#include "WDL_Mutex.h"
#include "WinEditorFixture.h"
#include "WinEditorTest.h"

using win_testing::Pump;
using win_testing::RecordingControl;
using win_testing::RecordingWinEditor;

namespace {

// The preset menu's shape: two items, then a sub-menu of five.
struct PresetShapedMenu {
  IPopupMenu top;
  IPopupMenu factory;
  PresetShapedMenu() {
    top.AddItem("Load...");
    top.AddItem("Save...");
    for (const char* name : {"Campfire", "Frying Pan", "Jet", "Torch", "Furnace"}) {
      factory.AddItem(name);
    }
    top.AddItem("Factory", &factory);
  }
};

// top: a, [one: x, [deeper: y, z]], b, [three: w]: identifiers 0-3, 4-5, 6-7 and 8.
struct NestedMenus {
  IPopupMenu top, one, deeper, three;
  NestedMenus() {
    deeper.AddItem("y");
    deeper.AddItem("z");
    one.AddItem("x");
    one.AddItem("deeper", &deeper);
    three.AddItem("w");
    top.AddItem("a");
    top.AddItem("one", &one);
    top.AddItem("b");
    top.AddItem("three", &three);
  }
};

// The identifiers and texts of a native menu, depth first, as "id:text" (sub-menus as
// "[text:...]", separators as "-").
std::string Describe(HMENU menu) {
  std::string out;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (i) out += ' ';
    char text[128] = {};
    GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
    const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
    if (HMENU sub = GetSubMenu(menu, i)) {
      out += std::string("[") + text + ":" + Describe(sub) + "]";
    } else if (state & MF_SEPARATOR) {
      out += "-";
    } else {
      out += std::to_string(GetMenuItemID(menu, i)) + ":" + text;
    }
  }
  return out;
}

class WinMenuTest : public win_testing::WinEditorTestBase {
 protected:
  void SetUp() override {
    MakeEditor(RecordingPlug::Config(), 200, 100);
    editor->AttachControl(new RecordingControl(plug.get(), IRECT(0, 0, 200, 100), 0x808080));
    plug->AttachGraphics(editor);
    Open();
  }
  // Shows menu at area with the instance mutex held (as the window's handlers hold it), after
  // queueing keys for the menu's loop to read.
  IPopupMenu* ChooseWithKeys(IPopupMenu* menu, std::vector<WPARAM> keys,
                             IRECT area = IRECT(10, 20, 60, 40)) {
    HWND window = static_cast<HWND>(editor->GetWindow());
    for (WPARAM key : keys) win_testing::PostKeyPress(window, key);
    WDL_MutexLock lock(plug->GetInstanceMutex());
    return editor->CreateIPopupMenu(menu, &area);
  }
};

// A native menu built from menu, described and destroyed; the counter's end in *end.
std::string Built(IPopupMenu* menu, int* end = nullptr) {
  int counter = 0;
  HMENU native = IGraphicsWin::BuildNativeMenu(menu, &counter);
  if (!native) return "null";
  std::string description = Describe(native);
  DestroyMenu(native);
  if (end) *end = counter;
  return description;
}

TEST(WinMenuIds, NestedMenusNumberTheirItemsDepthFirstInBlocks) {
  PresetShapedMenu preset;
  NestedMenus nested;
  IPopupMenu separated;
  separated.AddItem(new IPopupMenuItem("q", IPopupMenuItem::kSeparator));
  separated.AddSeparator();
  separated.AddItem("r");
  IPopupMenu emptySubmenu, holdsEmpty;
  holdsEmpty.AddItem("nothing", &emptySubmenu);
  holdsEmpty.AddItem("s");
  IPopupMenu empty;

  const struct {
    const char* name;
    IPopupMenu* menu;
    std::string shown;
    int end;
  } rows[] = {
      {"preset", &preset.top,
       "0:Load... 1:Save... [Factory:3:Campfire 4:Frying Pan 5:Jet 6:Torch 7:Furnace]", 8},
      {"nested", &nested.top, "0:a [one:4:x [deeper:6:y 7:z]] 2:b [three:8:w]", 9},
      {"separators", &separated, "- - 2:r", 3},
      {"empty sub-menu", &holdsEmpty, "[nothing:] 1:s", 2},
      {"empty", &empty, "", 0},
  };
  for (const auto& row : rows) {
    int end = -1;
    EXPECT_EQ(Built(row.menu, &end), row.shown) << row.name;
    EXPECT_EQ(end, row.end) << row.name;
  }
  EXPECT_EQ(Built(nullptr), "null");
}

TEST(WinMenuIds, TheChosenIdentifierFindsItsMenuAndIndex) {
  NestedMenus m;
  const struct {
    int id;
    IPopupMenu* menu;
    int index;
  } rows[] = {
      {0, &m.top, 0},    {2, &m.top, 2},    {3, &m.top, 3},   {4, &m.one, 0},   {5, &m.one, 1},
      {6, &m.deeper, 0}, {7, &m.deeper, 1}, {8, &m.three, 0}, {9, nullptr, -1}, {500, nullptr, -1},
  };
  for (const auto& row : rows) {
    int index = -1, offset = 0;
    EXPECT_EQ(IGraphicsWin::FindChosenMenu(row.id, &index, &offset, &m.top), row.menu) << row.id;
    if (row.menu) {
      EXPECT_EQ(index, row.index) << row.id;
    }
  }
}

TEST(WinMenuTexts, PrefixModesNumberEveryItemButSeparators) {
  const struct {
    int mode;
    std::string shown;
  } rows[] = {
      {0, "0:first - 2:third 3:4th 4:5th 5:6th 6:7th 7:8th 8:ninth 9:tenth"},
      {1,
       "0:1: first - 2:3: third 3:4: 4th 4:5: 5th 5:6: 6th 6:7: 7th 7:8: 8th 8:9: ninth "
       "9:10: tenth"},
      {2,
       "0:01: first - 2:03: third 3:04: 4th 4:05: 5th 5:06: 6th 6:07: 7th 7:08: 8th "
       "8:09: ninth 9:10: tenth"},
      {3,
       "0:001: first - 2:003: third 3:004: 4th 4:005: 5th 5:006: 6th 6:007: 7th 7:008: 8th "
       "8:009: ninth 9:010: tenth"},
  };
  for (const auto& row : rows) {
    IPopupMenu menu;
    menu.SetPrefix(row.mode);
    menu.AddItem("first");
    menu.AddSeparator();
    for (const char* text : {"third", "4th", "5th", "6th", "7th", "8th", "ninth", "tenth"}) {
      menu.AddItem(text);
    }
    EXPECT_EQ(Built(&menu), row.shown) << row.mode;
  }
  // A sub-menu's entry is numbered in its menu too.
  IPopupMenu top, sub;
  sub.AddItem("inner");
  top.SetPrefix(2);
  top.AddItem("outer", &sub);
  EXPECT_EQ(Built(&top), "[01: outer:1:inner]");
}

TEST(WinMenuTexts, ItemFlagsBecomeGrayedDisabledAndChecked) {
  IPopupMenu menu;
  menu.AddItem("plain");
  menu.AddItem("disabled", -1, IPopupMenuItem::kDisabled);
  menu.AddItem("title", -1, IPopupMenuItem::kTitle);
  menu.AddItem("checked", -1, IPopupMenuItem::kChecked);
  menu.AddItem("all", -1,
               IPopupMenuItem::kDisabled | IPopupMenuItem::kTitle | IPopupMenuItem::kChecked);
  int counter = 0;
  HMENU native = IGraphicsWin::BuildNativeMenu(&menu, &counter);
  ASSERT_NE(native, nullptr);
  const UINT states[] = {0, MF_GRAYED, MF_DISABLED, MF_CHECKED,
                         MF_GRAYED | MF_DISABLED | MF_CHECKED};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(GetMenuState(native, i, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED),
              states[i])
        << i;
  }
  DestroyMenu(native);
}

TEST_F(WinMenuTest, EveryChoiceOfThePresetMenuComesBackWithItsMenuAndIndex) {
  // The menu opens with no item selected: Down selects the first item, Up the last; Right opens
  // the selected sub-menu on its first item.
  const std::vector<WPARAM> toFactory = {VK_UP, VK_RIGHT};
  const struct {
    std::vector<WPARAM> keys;
    bool inFactory;
    int index;
  } rows[] = {
      {{VK_DOWN}, false, 0},  // identifier 0
      {{VK_DOWN, VK_DOWN}, false, 1},
      {{}, true, 0},
      {{VK_DOWN}, true, 1},
      {{VK_DOWN, VK_DOWN}, true, 2},
      {{VK_DOWN, VK_DOWN, VK_DOWN}, true, 3},
      {{VK_UP}, true, 4},
  };
  for (const auto& row : rows) {
    PresetShapedMenu menu;
    std::vector<WPARAM> keys = row.inFactory ? toFactory : std::vector<WPARAM>();
    keys.insert(keys.end(), row.keys.begin(), row.keys.end());
    keys.push_back(VK_RETURN);
    IPopupMenu* chosen = ChooseWithKeys(&menu.top, keys);
    IPopupMenu* expected = row.inFactory ? &menu.factory : &menu.top;
    IPopupMenu* other = row.inFactory ? &menu.top : &menu.factory;
    EXPECT_EQ(chosen, expected) << row.inFactory << " " << row.index;
    EXPECT_EQ(expected->GetChosenIndex(), row.index) << row.inFactory;
    EXPECT_EQ(other->GetChosenIndex(), -1) << row.inFactory << " " << row.index;
  }
}

TEST_F(WinMenuTest, EscapeChoosesNothingAndKeepsTheChosenIndices) {
  PresetShapedMenu menu;
  menu.top.SetChosenIndex(1);
  menu.factory.SetChosenIndex(3);
  EXPECT_EQ(ChooseWithKeys(&menu.top, {VK_ESCAPE}), nullptr);
  // Escape in the open sub-menu closes only it; the second leaves the menu.
  EXPECT_EQ(ChooseWithKeys(&menu.top, {VK_UP, VK_RIGHT, VK_DOWN, VK_ESCAPE, VK_ESCAPE}), nullptr);
  EXPECT_EQ(menu.top.GetChosenIndex(), 1);
  EXPECT_EQ(menu.factory.GetChosenIndex(), 3);
}

TEST_F(WinMenuTest, AfterTheMenuTheWholeEditorIsRepaintedWithoutErasing) {
  HWND window = static_cast<HWND>(editor->GetWindow());
  ValidateRect(window, nullptr);
  PresetShapedMenu menu;
  ChooseWithKeys(&menu.top, {VK_ESCAPE});
  RECT update = {};
  EXPECT_FALSE(GetUpdateRect(window, &update, FALSE) == 0);
  EXPECT_EQ(update.left, 0);
  EXPECT_EQ(update.top, 0);
  EXPECT_EQ(update.right, 200);
  EXPECT_EQ(update.bottom, 100);
}

TEST_F(WinMenuTest, WithoutAWindowNoMenuIsShown) {
  editor->CloseWindow();
  PresetShapedMenu menu;
  IRECT area(0, 0, 10, 10);
  EXPECT_EQ(editor->CreateIPopupMenu(&menu.top, &area), nullptr);
  EXPECT_EQ(menu.top.GetChosenIndex(), -1);
}

// While the menu is open: the menu's window, and whether another thread took the instance mutex.
struct WhileOpen {
  std::atomic<bool> taken{false};
  bool menuShown = false;
  bool takenWhileOpen = false;
  RECT menuRect = {};
  int ticks = 0;
  HWND editorWindow = nullptr;
};
WhileOpen* g_whileOpen = nullptr;

void CALLBACK WatchOpenMenu(HWND, UINT, UINT_PTR, DWORD) {
  WhileOpen& state = *g_whileOpen;
  ++state.ticks;
  HWND menuWindow = FindWindowA("#32768", nullptr);
  if (menuWindow && IsWindowVisible(menuWindow) && !state.menuShown) {
    state.menuShown = true;
    GetWindowRect(menuWindow, &state.menuRect);
  }
  if ((state.menuShown && state.taken) || state.ticks > 100) {
    state.takenWhileOpen = state.menuShown && state.taken;
    win_testing::PostKeyPress(state.editorWindow, VK_ESCAPE);
  }
}

TEST_F(WinMenuTest, TheInstanceMutexIsFreeWhileTheMenuIsOpenAndHeldAsDeepAfterwards) {
  WhileOpen state;
  state.editorWindow = static_cast<HWND>(editor->GetWindow());
  g_whileOpen = &state;
  WDL_Mutex* mutex = plug->GetInstanceMutex();
  PresetShapedMenu menu;
  IRECT area(10, 20, 60, 40);
  IPopupMenu* chosen = nullptr;
  std::thread audio;
  {
    WDL_MutexLock outer(mutex);
    WDL_MutexLock inner(mutex);  // the caller holds it twice
    // As a block the audio thread renders: it waits for the mutex, so it can only finish
    // while the menu has given it up.
    audio = std::thread([&] {
      WDL_MutexLock lock(mutex);
      state.taken = true;
    });
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, WatchOpenMenu);
    chosen = editor->CreateIPopupMenu(&menu.top, &area);
    KillTimer(nullptr, timer);
    EXPECT_EQ(mutex->HeldDepth(), 2);
  }
  audio.join();
  g_whileOpen = nullptr;
  EXPECT_TRUE(state.menuShown);
  EXPECT_TRUE(state.takenWhileOpen);
  EXPECT_EQ(chosen, nullptr);
  // The menu hangs from the area's bottom-left corner (the editor sits at the screen's origin).
  EXPECT_EQ(state.menuRect.left, 10);
  EXPECT_EQ(state.menuRect.top, 40);
}

}  // namespace
