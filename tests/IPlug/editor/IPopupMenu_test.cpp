/*
 * Tests popup menus as plain data: where items land, how their labels are numbered, how check
 * marks behave, and what a menu remembers of a choice. No editor or window takes part. Two helpers
 * read a whole menu into a vector of strings, so a single comparison covers both the number of
 * items and their order. A menu only refers to its submenus, which is why the tests can put them
 * on the stack and share them between menus.
 */
#include "IPopupMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Texts(const IPopupMenu& menu) {
  std::vector<std::string> texts;
  for (int i = 0; i < menu.GetItemCount(); ++i) texts.push_back(menu.GetItemText(i));
  return texts;
}

// Unlike Texts, this includes the numbering prefix. GetItemLabel writes into a string supplied by
// the caller, so each item gets its own.
std::vector<std::string> Labels(const IPopupMenu& menu) {
  std::vector<std::string> labels;
  for (int i = 0; i < menu.GetItemCount(); ++i) {
    WDL_String label;
    menu.GetItemLabel(i, &label);
    labels.push_back(label.Get());
  }
  return labels;
}

using Strings = std::vector<std::string>;

TEST(IPopupMenu, StartsEmptyWithoutPrefixOrChoice) {
  IPopupMenu menu;
  EXPECT_EQ(menu.GetItemCount(), 0);
  EXPECT_EQ(menu.GetPrefixStyle(), 0);
  EXPECT_EQ(menu.GetChosenIndex(), -1);
}

struct PlacementCase {
  int index;
  Strings expected;
};

// An index of -1 appends, other negative indices insert at the front, and an index at or past the
// count appends. The same table is run through four ways of adding an item, so they cannot drift
// apart.
TEST(IPopupMenu, PlacementRuleForEveryAdder) {
  const PlacementCase cases[] = {
      {-1, {"a", "b", "x"}}, {0, {"x", "a", "b"}}, {1, {"a", "x", "b"}},
      {2, {"a", "b", "x"}},  {7, {"a", "b", "x"}}, {-5, {"x", "a", "b"}},
  };
  IPopupMenu sub;
  for (const PlacementCase& c : cases) {
    for (int adder = 0; adder < 4; ++adder) {
      IPopupMenu menu;
      menu.AddItem("a");
      menu.AddItem("b");
      IPopupMenuItem* item = nullptr;
      switch (adder) {
        case 0:
          // The literal 0 is an int and so selects the overload taking flags; it is not taken as a
          // null submenu.
          item = menu.AddItem("x", c.index, 0);
          break;
        case 1:
          item = menu.AddItem(new IPopupMenuItem("x"), c.index);
          break;
        case 2:
          item = menu.AddItem("x", c.index, &sub);
          break;
        default:
          item = menu.AddSeparator(c.index);
          break;
      }
      ASSERT_NE(item, nullptr);
      Strings expected = c.expected;
      // A separator has no text, so the x that marks the new item in the table becomes an empty
      // string.
      if (adder == 3) {
        for (std::string& text : expected) {
          if (text == "x") text = "";
        }
      }
      EXPECT_EQ(Texts(menu), expected) << "index " << c.index << ", adder " << adder;
    }
  }
}

TEST(IPopupMenu, ItemsKeepTextFlagsAndSubmenu) {
  IPopupMenu sub;
  IPopupMenu menu;
  IPopupMenuItem* plain = menu.AddItem("plain", -1, IPopupMenuItem::kDisabled);
  IPopupMenuItem* opener = menu.AddItem("opens", &sub);
  IPopupMenuItem* separator = menu.AddSeparator();
  // The cast selects the overload taking text, since a bare nullptr would also fit the one taking
  // an item pointer. A null text is stored as an empty one.
  IPopupMenuItem* unnamed = menu.AddItem(static_cast<const char*>(nullptr));
  EXPECT_EQ(plain->GetFlags(), IPopupMenuItem::kDisabled);
  EXPECT_FALSE(plain->GetEnabled());
  EXPECT_EQ(plain->GetSubmenu(), nullptr);
  EXPECT_EQ(opener->GetSubmenu(), &sub);
  EXPECT_EQ(opener->GetFlags(), 0);
  EXPECT_STREQ(opener->GetText(), "opens");
  EXPECT_EQ(separator->GetFlags(), IPopupMenuItem::kSeparator);
  EXPECT_STREQ(separator->GetText(), "");
  EXPECT_STREQ(unnamed->GetText(), "");
  EXPECT_EQ(menu.GetItem(3), unnamed);
  EXPECT_EQ(menu.GetItem(4), nullptr);
  EXPECT_EQ(menu.GetItem(-1), nullptr);
}

// An unknown style leaves the previous one in force and does not reset it to 0, so the check
// starts from a style other than 0.
TEST(IPopupMenu, SetPrefixIgnoresUnknownStyles) {
  IPopupMenu menu;
  menu.SetPrefix(2);
  EXPECT_EQ(menu.GetPrefixStyle(), 2);
  menu.SetPrefix(4);
  EXPECT_EQ(menu.GetPrefixStyle(), 2);
  menu.SetPrefix(-1);
  EXPECT_EQ(menu.GetPrefixStyle(), 2);
  menu.SetPrefix(0);
  EXPECT_EQ(menu.GetPrefixStyle(), 0);
}

// The style is the minimum number of digits. A separator shows no number but still uses one up, so
// the item after it is 3 and not 2.
TEST(IPopupMenu, LabelsNumberEveryItemOfTheirOwnMenu) {
  const Strings expected[] = {
      {"first", "", "second"},
      {"1: first", "", "3: second"},
      {"01: first", "", "03: second"},
      {"001: first", "", "003: second"},
  };
  for (int style = 0; style <= 3; ++style) {
    IPopupMenu menu;
    menu.SetPrefix(style);
    menu.AddItem("first");
    menu.AddSeparator();
    menu.AddItem("second");
    EXPECT_EQ(Labels(menu), expected[style]) << "style " << style;
  }
  // The submenu and its parent each apply their own style and count from 1: index 8 of the parent
  // reads 09, while the submenu's first item reads 1.
  IPopupMenu sub;
  sub.SetPrefix(1);
  sub.AddItem("inner");
  IPopupMenu main;
  main.SetPrefix(2);
  for (int i = 0; i < 8; ++i) main.AddItem("x");
  main.AddItem("ninth", &sub);
  WDL_String label;
  main.GetItemLabel(8, &label);
  EXPECT_STREQ(label.Get(), "09: ninth");
  sub.GetItemLabel(0, &label);
  EXPECT_STREQ(label.Get(), "1: inner");
  // An index outside the menu clears the label, so the text left by the previous call does not
  // survive.
  main.GetItemLabel(9, &label);
  EXPECT_STREQ(label.Get(), "");
}

// CheckItem returns whether the index names an item, not the resulting state: clearing a mark on a
// valid item also returns true.
TEST(IPopupMenu, CheckRules) {
  IPopupMenu menu;
  menu.AddItem("a");
  menu.AddItem("b");
  menu.AddItem("c");
  EXPECT_TRUE(menu.CheckItem(1, true));
  EXPECT_TRUE(menu.IsItemChecked(1));
  EXPECT_EQ(menu.GetItem(1)->GetFlags(), IPopupMenuItem::kChecked);
  EXPECT_FALSE(menu.CheckItem(3, true));
  EXPECT_FALSE(menu.CheckItem(-1, true));
  EXPECT_FALSE(menu.IsItemChecked(3));
  EXPECT_FALSE(menu.IsItemChecked(-1));

  menu.CheckItemAlone(2);
  EXPECT_FALSE(menu.IsItemChecked(0));
  EXPECT_FALSE(menu.IsItemChecked(1));
  EXPECT_TRUE(menu.IsItemChecked(2));
  // Item 0 is checked first so that there is a mark to lose. An index outside the menu matches no
  // item, and so every mark is removed.
  for (int outside : {-1, 3}) {
    menu.CheckItemAlone(0);
    menu.CheckItemAlone(outside);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(menu.IsItemChecked(i)) << outside;
  }

  // The fourth item makes index 3 valid, where the same index was refused above.
  IPopupMenuItem* item = menu.AddItem("d", -1, IPopupMenuItem::kDisabled);
  EXPECT_TRUE(menu.CheckItem(3, true));
  EXPECT_TRUE(menu.CheckItem(3, false));
  EXPECT_EQ(item->GetFlags(), IPopupMenuItem::kDisabled);  // other flags untouched
}

// The submenu is read after its parent has gone. If the parent deleted it, this would touch a
// destroyed stack object and destroy it a second time.
TEST(IPopupMenu, DestroyingAMenuLeavesItsSubmenusAlive) {
  IPopupMenu sub;
  sub.AddItem("inner one");
  sub.AddItem("inner two");
  {
    IPopupMenu main;
    main.AddItem("outer");
    main.AddItem("more", &sub);
  }
  EXPECT_EQ(Texts(sub), (Strings{"inner one", "inner two"}));
}

// The record is a position, not an item. Inserting b at the front moves a to position 1, yet the
// index stays 0 and now names b, so a caller should read the choice before changing the menu.
TEST(IPopupMenu, ChosenIndexIsKeptUntilTheNextChoice) {
  IPopupMenu menu;
  menu.AddItem("a");
  menu.SetChosenIndex(0);
  EXPECT_EQ(menu.GetChosenIndex(), 0);
  menu.AddItem("b", 0);  // items moving does not touch the recorded choice
  EXPECT_EQ(menu.GetChosenIndex(), 0);
}

}  // namespace
