// The preset commands as the user gives them in the editor: saving and loading through the file
// dialogs, the factory items of the preset menu and the arrows, and what hosts, restores and
// re-initialisation may not do with the same parameters.
#include <MacStandIn/SystemQueries.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ByteChunk.h"
#include "FileSizeLimit.h"
#include "IFileSelectorControl.h"
#include "IKnobControl.h"
#include "ITextControl.h"
#include "InstrumentFixture.h"
#include "MacFolderRoot.h"
#include "PipeWriteProbe.h"
#include "ScratchFolder.h"
#include "Vantorel_presetfile.h"

using namespace instrument_test;
using test_support::ReadFile;
using test_support::ScratchFolder;
using test_support::WriteFile;

namespace {

// The sound controls in file order, with their defaults.
const int kSound[7] = {Vantorel::kAmpFadeInOut,   Vantorel::kAmpMainVolume,
                       Vantorel::kFuelJetType,    Vantorel::kFuelJetVelocity,
                       Vantorel::kFuelMassSpread, Vantorel::kSoundfieldAmt,
                       Vantorel::kSystemEnergyAmt};
// In the same order as kSound. They are full doubles, so the exact comparisons in ExpectSound tell
// an untouched 0.3 from one that a preset load brought in, which would be Single(0.3).
const double kDefaults[7] = {0.3, 0.75, 0.25, 0.5, 0.5, 0, 0.3};
const char* const kTitle = "< Presets Library >";

// The value a preset load leaves after its trip through a float: 0.3 becomes about 0.300000012,
// while 0.5, 0.125 and 0.875 come through unchanged. That is why the tests wrap only some of their
// expected numbers in it.
double Single(double value) { return static_cast<double>(static_cast<float>(value)); }

std::string Library() {
  return test_support::MacFolderRoot() + "/Users/Shared/TavoAudio/Vantorel/Presets";
}

// A preset file's text for seven values, as the plug-in writes it.
std::string PresetText(const double values[7]) {
  // The load tests build their input with the plug-in's own writer, so they rely on
  // SavingTheDefaultsWritesTheirOneLineFile, which checks the exact text that a save puts on disk.
  return vantorel_presets::FormatPresetFile(values);
}

// Walks the editor's controls and returns the first multi-frame knob bound to the parameter.
// Controls of other classes fail the cast and are passed over; nullptr means that no knob shows
// this parameter. The pointer is borrowed from the editor.
const IKnobMultiControl* KnobOf(const Vantorel& plug, int paramIdx) {
  IGraphics* editor = plug.GetGraphics();
  for (int i = 0; i < editor->GetNControls(); ++i) {
    auto* knob = dynamic_cast<const IKnobMultiControl*>(editor->GetControl(i));
    if (knob && knob->ParamIdx() == paramIdx) return knob;
  }
  return nullptr;
}

// Every sound control holds expected[i] in its parameter, in the engine and on its knob.
void ExpectSound(const Vantorel& plug, const double expected[7]) {
  // The comparisons are exact, with no tolerance. One number serves for parameter, engine and knob
  // alike, which needs parameters whose plain value and knob position agree, as they do over a
  // range of 0 to 1.
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(plug.GetParamAt(kSound[i])->GetNameForHost());
    EXPECT_EQ(Plain(plug, kSound[i]), expected[i]);
    EXPECT_EQ(Engine(plug, kSound[i]), expected[i]);
    // Guards the dereference below. A fatal failure here leaves only this helper, so the calling
    // test still runs its remaining checks.
    ASSERT_NE(KnobOf(plug, kSound[i]), nullptr);
    EXPECT_EQ(KnobOf(plug, kSound[i])->GetValue(), expected[i]);
  }
}

std::string NameBar(const Vantorel& plug) { return plug.GetPresetNameBar()->GetTextString(); }

// The selector is back at 0 after every preset command, in the parameter and the engine.
void ExpectSelectorAtZero(const Vantorel& plug) {
  EXPECT_EQ(Plain(plug, Vantorel::kPresetSelector), 0);
  EXPECT_EQ(Engine(plug, Vantorel::kPresetSelector), 0);
}

// Gives each test a fresh instrument with an open editor and a folder of its own. The folder is
// declared before the instrument and is therefore destroyed after it, so the files outlast the
// object that may use them.
class PresetCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    plug = MakeInstrument();
    EditorOf(*plug)->OpenWindow(nullptr);
  }
  void LoadThroughDialog(const std::string& path) {
    // The answer has to be queued before the click, because the click runs the whole command,
    // dialog included, before it returns.
    EditorOf(*plug)->QueueFileAnswer(path);
    ClickControl(*plug, kLoadImage);
  }
  void SaveThroughDialog(const std::string& path) {
    EditorOf(*plug)->QueueFileAnswer(path);
    ClickControl(*plug, kSaveImage);
  }

  ScratchFolder folder;
  std::unique_ptr<Vantorel> plug;
};

TEST_F(PresetCommands, SavingTheDefaultsWritesTheirOneLineFile) {
  // The space in the name is deliberate: the bar must show "My Fire", the file name without folder
  // and extension but otherwise unchanged.
  const std::string path = folder / "My Fire.vantorelpreset";
  SaveThroughDialog(path);
  EXPECT_EQ(ReadFile(path),
            "<Company>Tavo Audio</Company><Product>Vantorel</Product><Version>1.0.0</Version>"
            "<AmpFadeInOut>0.3</AmpFadeInOut><AmpMainVolume>0.75</AmpMainVolume>"
            "<FuelJetType>0.25</FuelJetType><FuelJetVelocity>0.5</FuelJetVelocity>"
            "<FuelMassSpread>0.5</FuelMassSpread><SoundfieldAmt>0</SoundfieldAmt>"
            "<SystemEnergyAmt>0.3</SystemEnergyAmt>");
  // The three headers take 80 bytes and the seven values 242, with no line feed at the end. A
  // later test uses 322 as a quick sign that the complete defaults were written.
  EXPECT_EQ(ReadFile(path).size(), 322u);
  EXPECT_EQ(NameBar(*plug), "My Fire");
  ExpectSelectorAtZero(*plug);
}

TEST_F(PresetCommands, ASavedPresetComesBackAtSinglePrecision) {
  // Each number tests a different side of the text form: too many digits (0.123456789 is cut to
  // 0.123457), whole numbers at both ends of the range, a value small enough to be written with an
  // exponent, and 0.3, which a float cannot hold exactly.
  const double chosen[7] = {0.123456789, 1, 0, 0.5, 0.000012345, 0.3, 0.98765};
  for (int i = 0; i < 7; ++i) plug->SetParameterFromGUI(kSound[i], chosen[i]);
  const std::string path = folder / "round trip.vantorelpreset";
  SaveThroughDialog(path);

  // A second instrument still holds the defaults, so the values found in it can only have come
  // from the file.
  auto other = MakeInstrument();
  EditorOf(*other)->OpenWindow(nullptr);
  EditorOf(*other)->QueueFileAnswer(path);
  ClickControl(*other, kLoadImage);
  // Six significant digits, read at single precision.
  const double expected[7] = {Single(0.123457), 1, 0, 0.5, Single(1.2345e-05), Single(0.3),
                              Single(0.98765)};
  ExpectSound(*other, expected);
  EXPECT_EQ(NameBar(*other), "round trip");
  // The host is told of nothing a preset load sets.
  for (const auto& event : other->EventsOf(RecordingPlug::Call::kInformHostOfParamChange)) {
    // Only the seven sound parameters are ruled out; an event for another parameter does not fail
    // the test.
    for (int p : kSound) EXPECT_NE(event.paramIdx, p);
  }
}

TEST_F(PresetCommands, ASaveThatFailsLeavesTheNameBarAsItWas) {
  // The parent folder does not exist, and the save must fail without creating it.
  SaveThroughDialog(folder / "no such folder/Fire.vantorelpreset");
  EXPECT_EQ(NameBar(*plug), kTitle);
  EXPECT_FALSE(std::filesystem::exists(folder / "no such folder"));
  SaveThroughDialog(folder.Path());  // a folder
  EXPECT_EQ(NameBar(*plug), kTitle);
  SaveThroughDialog("");  // cancelled
  EXPECT_EQ(NameBar(*plug), kTitle);
  // Saving to a name of no letters before its only full stop writes, and leaves the bar.
  SaveThroughDialog(folder / ".vantorelpreset");
  // The size shows that the file was really written, so the unchanged title below is not the
  // result of a failed save. Loading a file of the same name behaves differently: it empties the
  // bar, as the last case of FilesLoadWhatTheyHold shows.
  EXPECT_EQ(ReadFile(folder / ".vantorelpreset").size(), 322u);
  EXPECT_EQ(NameBar(*plug), kTitle);
}

// A pipe chosen in the save dialog would hold the save, and with it the instance mutex and the
// audio thread, until some reader came: it is no file to save to.
TEST_F(PresetCommands, SavingToAPipeReturnsAtOnceWithNothingWritten) {
  const std::string pipe = folder / "pipe.vantorelpreset";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const test_support::PipeWriteResult result =
      test_support::ProbePipeWrite(pipe, [&] { SaveThroughDialog(pipe); });
  EXPECT_TRUE(result.returned) << "the save waited for a reader of the pipe";
  EXPECT_EQ(result.reached, "");
  EXPECT_TRUE(result.stillAPipe);
  EXPECT_EQ(NameBar(*plug), kTitle) << "a save that could not be opened";
}

// A save that fails part way (at the file size limit here, as on a full disk) leaves the preset
// that was there byte for byte.
TEST_F(PresetCommands, ASaveThatFailsPartWayLeavesTheOldFile) {
  const std::string path = folder / "Fire.vantorelpreset";
  SaveThroughDialog(path);
  const std::string before = ReadFile(path);
  ASSERT_EQ(before.size(), 322u);
  plug->SetParameterFromGUI(Vantorel::kAmpMainVolume, 0.125);
  {
    test_support::FileSizeLimit limit(100);
    ASSERT_TRUE(limit.made);
    SaveThroughDialog(path);
  }
  EXPECT_EQ(ReadFile(path), before);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"Fire.vantorelpreset"}) << "nothing else left behind";
  // The same save, with room for it, replaces the file.
  SaveThroughDialog(path);
  EXPECT_NE(ReadFile(path).find("<AmpMainVolume>0.125</AmpMainVolume>"), std::string::npos);
}

// A double click on the load or save image is two presses of its selector: each opens its dialog,
// and nothing is loaded or saved without a confirmed one, also when the first press fell just
// beside the image and only the second reaches the selector.
TEST_F(PresetCommands, DoubleClicksOnTheSelectorsOpenTheirDialogs) {
  const std::string path = folder / "Last.vantorelpreset";
  SaveThroughDialog(path);
  LoadThroughDialog(path);
  const std::string saved = ReadFile(path);
  plug->SetParameterFromGUI(Vantorel::kAmpMainVolume, 0.125);
  const struct {
    const char* what;
    int image;
    EFileAction action;
  } cases[] = {{"save", kSaveImage, kFileSave}, {"load", kLoadImage, kFileOpen}};
  const auto& prompts = EditorOf(*plug)->FilePrompts();
  for (bool whole : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (whole ? ": double click" : ": second press only"));
      const size_t before = prompts.size();
      // Every dialog is cancelled.
      if (whole) {
        DoubleClickControl(*plug, c.image);
      } else {
        SecondPressOfDoubleClick(*plug, c.image);
      }
      EXPECT_EQ(prompts.size(), before + (whole ? 2 : 1));
      EXPECT_EQ(prompts.back().action, c.action);
      EXPECT_EQ(ReadFile(path), saved) << "the last file was not written again";
      EXPECT_EQ(Plain(*plug, Vantorel::kAmpMainVolume), 0.125) << "nor loaded again";
      EXPECT_EQ(Engine(*plug, Vantorel::kAmpMainVolume), 0.125);
    }
  }
  // The second press's dialog, confirmed, saves.
  const std::string other = folder / "Other.vantorelpreset";
  EditorOf(*plug)->QueueFileAnswer("");
  EditorOf(*plug)->QueueFileAnswer(other);
  DoubleClickControl(*plug, kSaveImage);
  EXPECT_NE(ReadFile(other).find("<AmpMainVolume>0.125</AmpMainVolume>"), std::string::npos);
  EXPECT_EQ(NameBar(*plug), "Other");
}

// Loads of whole, malformed and partial files, each into a fresh instrument at its defaults.
TEST(PresetLoads, FilesLoadWhatTheyHold) {
  // Each of the seven values differs from the default at its position, so a value that was skipped
  // or put in the wrong place shows up. The temporary vector lives until the end of this
  // statement, long enough for PresetText to read its data.
  const std::string line =
      PresetText(std::vector<double>{0.1, 0.2, 0.3, 0.4, 0.6, 0.7, 0.8}.data());
  const std::map<int, double> all = {{0, Single(0.1)}, {1, Single(0.2)}, {2, Single(0.3)},
                                     {3, Single(0.4)}, {4, Single(0.6)}, {5, Single(0.7)},
                                     {6, Single(0.8)}};
  // A case that loads nothing has an empty map and kTitle as its bar text. A case that loads only
  // some values still puts its file's name on the bar.
  struct Case {
    const char* what;
    std::string name;  // file name in the scratch folder; empty: the folder itself
    std::string contents;
    std::map<int, double> loaded;  // by position in the file; the rest keep their defaults
    const char* nameBar;
  };
  // Exactly one mebibyte of spaces. Appended to the valid line it takes the file over that size by
  // the length of the line, and the file must then be refused although its beginning would load.
  const std::string big(1 << 20, ' ');
  // Only the last line counts. One final line break is ignored, but two leave an empty last line
  // and nothing loads. Each value stands alone: text, nan or 1e39, which is above the largest
  // float of about 3.4e38, keeps the default while its neighbours load. Out-of-range numbers are
  // clamped, so 2 gives 1, -1 gives 0 and inf gives 1. Hexadecimal is read too: 0x0.8p0 is 0.5. A
  // closing tag counts even when it stands before the opening one, but a value without any closing
  // tag is skipped.
  const Case cases[] = {
      {"a whole line", "Whole.vantorelpreset", line, all, "Whole"},
      {"one line and its line feed", "Ended.vantorelpreset", line + "\n", all, "Ended"},
      {"carriage return and line feed", "Dos.vantorelpreset", line + "\r\n", all, "Dos"},
      {"two lines: the second",
       "Two.vantorelpreset",
       "<AmpFadeInOut>0.9</AmpFadeInOut>\n<AmpMainVolume>0.5</AmpMainVolume>",
       {{1, 0.5}},
       "Two"},
      {"an empty last line", "Blank.vantorelpreset", line + "\n\n", {}, kTitle},
      {"an empty file", "Empty.vantorelpreset", "", {}, kTitle},
      {"no headers",
       "Bare.vantorelpreset",
       "<FuelJetType>0.9</FuelJetType>",
       {{2, Single(0.9)}},
       "Bare"},
      {"letters for one value",
       "Letters.vantorelpreset",
       "<AmpFadeInOut>warm</AmpFadeInOut><AmpMainVolume>0.5</AmpMainVolume>",
       {{1, 0.5}},
       "Letters"},
      {"not a number",
       "NaN.vantorelpreset",
       "<AmpFadeInOut>nan</AmpFadeInOut><AmpMainVolume>0.5</AmpMainVolume>",
       {{1, 0.5}},
       "NaN"},
      {"leading spaces, a unit after it",
       "Units.vantorelpreset",
       "<SoundfieldAmt>  0.25 wide</SoundfieldAmt>",
       {{5, 0.25}},
       "Units"},
      {"beyond the range",
       "Loud.vantorelpreset",
       "<AmpMainVolume>2</AmpMainVolume><AmpFadeInOut>-1</AmpFadeInOut>"
       "<SystemEnergyAmt>inf</SystemEnergyAmt>",
       {{1, 1}, {0, 0}, {6, 1}},
       "Loud"},
      {"beyond single precision (out of range on macOS)",
       "Huge.vantorelpreset",
       "<AmpMainVolume>1e39</AmpMainVolume><FuelJetType>0x0.8p0</FuelJetType>",
       {{2, 0.5}},
       "Huge"},
      {"a closing tag before the opening one",
       "Swapped.vantorelpreset",
       "</FuelMassSpread><FuelMassSpread>0.125",
       {{4, 0.125}},
       "Swapped"},
      {"a missing closing tag",
       "Open.vantorelpreset",
       "<FuelMassSpread>0.125<SoundfieldAmt>1</SoundfieldAmt>",
       {{5, 1}},
       "Open"},
      {"more than a mebibyte", "Big.vantorelpreset", line + big, {}, kTitle},
      {"a folder", "", "", {}, kTitle},
      {"a name of no letters", ".vantorelpreset", line, all, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    // The case with an empty name hands the dialog the folder's own path, so the load is given
    // something that exists but is not a file.
    const std::string path = c.name.empty() ? folder.Path() : folder / c.name;
    if (!c.name.empty()) {
      // Stops the test at once, because a file that was never written would look like a load that
      // was rightly refused.
      ASSERT_TRUE(WriteFile(path, c.contents));
    }
    auto plug = MakeInstrument();
    EditorOf(*plug)->OpenWindow(nullptr);
    EditorOf(*plug)->QueueFileAnswer(path);
    ClickControl(*plug, kLoadImage);
    double expected[7];
    for (int i = 0; i < 7; ++i) {
      const auto found = c.loaded.find(i);
      // With only position 1 loaded as 0.5, for example, the expected row is 0.3, 0.5, 0.25, 0.5,
      // 0.5, 0, 0.3. Defaults stay full doubles, and loaded values are the single-precision ones
      // from the case.
      expected[i] = found == c.loaded.end() ? kDefaults[i] : found->second;
    }
    ExpectSound(*plug, expected);
    EXPECT_EQ(NameBar(*plug), c.nameBar);
    // Holds for refused files as well: a load that fails must not leave the selector away from 0.
    ExpectSelectorAtZero(*plug);
  }
}

// Factory items in a library of the test's own, where item n holds a volume of n / 10.
class FactoryItems : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order is the item numbering: position 0 is item 1, and the arrows and the menu must
    // reach the files by these names.
    const char* files[] = {"WLCM - The Hall Of Flame", "SFX - Beach Bonfire", "SFX - Firewall",
                           "SFX - Frying Pan A",       "SFX - Frying Pan B",  "SFX - Jet Turbine"};
    for (int n = 1; n <= 6; ++n) {
      std::vector<double> values(kDefaults, kDefaults + 7);
      // Only the volume differs between the files, from 0.1 for item 1 to 0.6 for item 6. None of
      // them equals the default of 0.75, so the volume alone tells which item was loaded, if any.
      values[1] = n / 10.0;
      ASSERT_TRUE(WriteFile(Library() + "/Factory/" + files[n - 1] + ".vantorelpreset",
                            PresetText(values.data())));
    }
    plug = MakeInstrument();
    EditorOf(*plug)->OpenWindow(nullptr);
  }
  // The library lies under the common folder root and not in a scratch folder, so nothing else
  // here removes it. Left in place, its files would be found by later tests that use the same
  // root.
  void TearDown() override { std::filesystem::remove_all(Library()); }

  // Item n loaded: its volume, its name on the bar.
  void ExpectItem(int n, const char* name) {
    EXPECT_EQ(Plain(*plug, Vantorel::kAmpMainVolume), Single(n / 10.0));
    EXPECT_EQ(NameBar(*plug), name);
  }
  // The path holds one position per menu level, counted from 0. {2, 1} opens the third entry's
  // submenu and takes its second item, which is item 3 of the library; an empty path dismisses the
  // menu without a choice.
  void Choose(std::vector<int> menuPath) {
    EditorOf(*plug)->QueueMenuAnswer(std::move(menuPath));
    ClickControl(*plug, kPresetMenu);
  }

  std::unique_ptr<Vantorel> plug;
};

TEST_F(FactoryItems, ArrowsAndMenuStepThroughTheLibrary) {
  struct Step {
    const char* what;
    int control;  // an arrow, or the preset menu
    std::vector<int> menuPath;
    float storedIndex;
    int loads;  // the item loaded, 0 for none
    const char* nameBar;
  };
  // The steps share one instrument and must run in this order, each starting from the index the
  // last one left. The index may go one place beyond either end, to -1 and to 7, and stays there
  // without loading or wrapping. Position 0 is the title and loads nothing either. Menu choices
  // move the same index: {1} gives 1 and {2, k} gives k + 2, so {2, 4} gives 6 and the next arrow
  // continues from the chosen item.
  const Step steps[] = {
      {"back from a new instance", kBackwardArrow, {}, -1, 0, kTitle},
      {"back again stays", kBackwardArrow, {}, -1, 0, kTitle},
      {"next to nothing", kForwardArrow, {}, 0, 0, kTitle},
      {"next to the first", kForwardArrow, {}, 1, 1, "WLCM - The Hall Of Flame"},
      {"next", kForwardArrow, {}, 2, 2, "SFX - Beach Bonfire"},
      {"next", kForwardArrow, {}, 3, 3, "SFX - Firewall"},
      {"next", kForwardArrow, {}, 4, 4, "SFX - Frying Pan A"},
      {"next", kForwardArrow, {}, 5, 5, "SFX - Frying Pan B"},
      {"next to the last", kForwardArrow, {}, 6, 6, "SFX - Jet Turbine"},
      {"past the last: no wrap", kForwardArrow, {}, 7, 0, "SFX - Jet Turbine"},
      {"back to the last again", kBackwardArrow, {}, 6, 6, "SFX - Jet Turbine"},
      {"the menu's firewall", kPresetMenu, {2, 1}, 3, 3, "SFX - Firewall"},
      {"next from the menu's choice", kForwardArrow, {}, 4, 4, "SFX - Frying Pan A"},
      {"the menu's welcome", kPresetMenu, {1}, 1, 1, "WLCM - The Hall Of Flame"},
      {"the welcome twice loads it twice", kPresetMenu, {1}, 1, 1, "WLCM - The Hall Of Flame"},
      {"the menu's library title", kPresetMenu, {0}, 0, 0, "WLCM - The Hall Of Flame"},
      {"the menu's jet turbine", kPresetMenu, {2, 4}, 6, 6, "SFX - Jet Turbine"},
      {"a dismissed menu", kPresetMenu, {}, 6, 0, "SFX - Jet Turbine"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // A knob moved by hand shows whether the step loaded anything; a held note whether the
    // command silenced the voice.
    plug->SetParameterFromGUI(Vantorel::kAmpMainVolume, 0.99);
    NoteOn(*plug, 60, 100);
    // The note waits in the MIDI queue until a block is rendered, so the gate is open only after
    // this call.
    RenderBlock(*plug, 16);
    if (step.control == kPresetMenu) {
      Choose(step.menuPath);
    } else {
      ClickControl(*plug, step.control);
    }
    EXPECT_EQ(plug->GetStoredFactoryIndex(), step.storedIndex);
    if (step.loads) {
      ExpectItem(step.loads, step.nameBar);
    } else {
      // No item holds 0.99, so finding it unchanged proves that no file was loaded.
      EXPECT_EQ(Plain(*plug, Vantorel::kAmpMainVolume), 0.99);
      EXPECT_EQ(NameBar(*plug), step.nameBar);
    }
    ExpectSelectorAtZero(*plug);
    const bool dismissed = step.control == kPresetMenu && step.menuPath.empty();
    // A command silences the voice even when it loads nothing, as at either end of the library.
    // Only a dismissed menu leaves the note sounding, since no command ran.
    EXPECT_EQ(Plain(*plug, Vantorel::kVoice00_NoteGate), dismissed ? 1 : 0);
    // The next step plays the same key again, so the voices are put back to their starting state
    // first.
    plug->TAInitVoicesStructures();
  }
}

TEST_F(FactoryItems, TheMenuShowsTheLibraryAndItsFactorySubmenu) {
  Choose({2, 2});
  const auto& shown = EditorOf(*plug)->ShownMenus();
  // The submenu belongs to the menu that was shown and does not count as a second one.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].labels,
            (std::vector<std::string>{kTitle, "WLCM - The Hall Of Flame", "Factory > SFX"}));
  EXPECT_EQ(shown[0].area, *plug->GetGraphics()->GetControl(kPresetMenu)->GetRECT());
  const IPopupMenu* factory = shown[0].menu->GetItem(2)->GetSubmenu();
  ASSERT_NE(factory, nullptr);
  // Five and not six, because the welcome item sits in the top menu. Submenu position 2 is
  // therefore library item 4.
  ASSERT_EQ(factory->GetItemCount(), 5);
  const char* items[] = {"SFX - Beach Bonfire", "SFX - Firewall", "SFX - Frying Pan A",
                         "SFX - Frying Pan B", "SFX - Jet Turbine"};
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(factory->GetItemText(i), items[i]);
  // The choice reached OnParamChange as an editor change of the selector with the value 4.
  ExpectItem(4, "SFX - Frying Pan A");
  EXPECT_EQ(plug->GetStoredFactoryIndex(), 4.0f);
  EXPECT_TRUE(plug->EventsOf(RecordingPlug::Call::kInformHostOfParamChange).empty())
      << "the host hears nothing of the menu";
}

TEST_F(FactoryItems, HostsRestoresAndReinitialisationTouchNoFile) {
  // Both selectors are given a usable path, so a command that ran by mistake would leave a trace:
  // a save would create this file, and a load would put Firewall's volume and name in place.
  const std::string saveTo = Library() + "/by the host.vantorelpreset";
  plug->GetSaveSelector()->SetLastSelectedFileFromPlug(saveTo.c_str());
  plug->GetLoadSelector()->SetLastSelectedFileFromPlug(
      (Library() + "/Factory/SFX - Firewall.vantorelpreset").c_str());
  const struct {
    int index;
    double value;
  } changes[] = {{Vantorel::kPresetBackward, 1},
                 {Vantorel::kPresetForward, 1},
                 {Vantorel::kPresetLoad, 1},
                 {Vantorel::kPresetSave, 1},
                 {Vantorel::kPresetSelector, 3}};
  for (const auto& change : changes) {
    plug->GetParamAt(change.index)->SetPlainValue(change.value);
    // Calling OnParamChange directly is how a host's change arrives. SetParameterFromGUI, used
    // elsewhere, marks the change as the editor's, and only such a change may run a preset
    // command.
    plug->OnParamChange(change.index);
    EXPECT_EQ(Engine(*plug, change.index), change.value) << "stored like any value";
  }
  ByteChunk state;
  // The state is taken while the four buttons stand at 1 and the selector at 3, so restoring it
  // sends those same values through the instrument again. The 184 below is the end of the state:
  // 23 parameters of 8 bytes.
  ASSERT_TRUE(plug->SerializeState(&state));
  ASSERT_EQ(plug->UnserializeState(&state, 0), 184);
  plug->OnParamReset();
  ASSERT_TRUE(plug->RestorePreset(0));

  EXPECT_FALSE(std::filesystem::exists(saveTo));
  EXPECT_EQ(Plain(*plug, Vantorel::kAmpMainVolume), 0.75) << "nothing was loaded";
  EXPECT_EQ(NameBar(*plug), kTitle);
  // The selector value 3 from the host and from the restored state never became the stored index.
  EXPECT_EQ(plug->GetStoredFactoryIndex(), 0.0f);
}

TEST_F(FactoryItems, OnlyTheArrowsPressLoads) {
  // The editor's change of an arrow to anything but 1 (its release sends 0) only reaches the
  // engine.
  for (int arrow : {Vantorel::kPresetBackward, Vantorel::kPresetForward}) {
    // Halfway is not a press: the value is passed to the engine, but the index does not move.
    plug->SetParameterFromGUI(arrow, 0.5);
    EXPECT_EQ(Engine(*plug, arrow), 0.5);
    plug->SetParameterFromGUI(arrow, 0);
  }
  EXPECT_EQ(plug->GetStoredFactoryIndex(), 0.0f);
  EXPECT_EQ(NameBar(*plug), kTitle);
  // One click is one step: the press sends 1, the release 0.
  ClickControl(*plug, kForwardArrow);
  // The index moves from 0 to 1 and not to 2, so the release did not count as a second step.
  EXPECT_EQ(plug->GetStoredFactoryIndex(), 1.0f);
  EXPECT_EQ(Engine(*plug, Vantorel::kPresetForward), 0);
}

TEST_F(FactoryItems, ResetKeepsTheStoredIndex) {
  ClickControl(*plug, kForwardArrow);
  ClickControl(*plug, kForwardArrow);
  // Reset returns the selector parameter to 0 but keeps the index of 2 reached by the two clicks.
  // The next click therefore loads item 3; had the index been cleared, it would load item 1.
  plug->Reset();
  ExpectSelectorAtZero(*plug);
  ClickControl(*plug, kForwardArrow);
  ExpectItem(3, "SFX - Firewall");
}

// The folder manager's root may lie anywhere: paths are not cut at any length.
TEST(PresetLibraryPlace, ALongBaseFolderStillHoldsTheLibrary) {
  std::string root = test_support::MacFolderRoot();
  // Six nested folders, each named with 200 copies of one letter from a to f, add 1206 characters
  // with their slashes. The length comes from depth because file systems commonly limit a single
  // name to 255 bytes.
  for (int i = 0; i < 6; ++i) root += "/" + std::string(200, 'a' + i);
  ASSERT_GT(root.size(), 1100u);
  // Set before the instrument is made, so that the selectors already get their folder from the
  // long root.
  MacStandIn_SetFolderRoot(root.c_str());
  const std::string library = root + "/Users/Shared/TavoAudio/Vantorel/Presets";
  std::vector<double> values(kDefaults, kDefaults + 7);
  // 0.875 differs from the default of 0.5 and is exact in a float, so it can be compared without
  // Single.
  values[3] = 0.875;
  ASSERT_TRUE(WriteFile(library + "/Factory/WLCM - The Hall Of Flame.vantorelpreset",
                        PresetText(values.data())));
  auto plug = MakeInstrument();
  EditorOf(*plug)->OpenWindow(nullptr);
  EXPECT_EQ(std::string(plug->GetLoadSelector()->GetFolder()), library);
  ClickControl(*plug, kForwardArrow);
  EXPECT_EQ(Plain(*plug, Vantorel::kFuelJetVelocity), 0.875);
  // The root is shared by the whole test program, so it is put back for the tests that follow.
  MacStandIn_SetFolderRoot(test_support::MacFolderRoot().c_str());
}

TEST(PresetLibraryPlace, WithoutABaseFolderFactoryItemsLoadNothing) {
  ScratchFolder folder;
  // A file where the root's folders should be: the shared folder can be neither found nor made.
  ASSERT_TRUE(WriteFile(folder / "root", "not a folder"));
  MacStandIn_SetFolderRoot((folder / "root").c_str());
  auto plug = MakeInstrument();
  EditorOf(*plug)->OpenWindow(nullptr);
  EXPECT_STREQ(plug->GetLoadSelector()->GetFolder(), "");
  EXPECT_STREQ(plug->GetSaveSelector()->GetFolder(), "");
  ClickControl(*plug, kForwardArrow);
  // The index still moves to 1 although there is no file to load; stepping does not depend on a
  // successful load.
  EXPECT_EQ(plug->GetStoredFactoryIndex(), 1.0f);
  WDL_String assigned;
  plug->GetLoadSelector()->GetLastSelectedFileForPlug(&assigned);
  // Without a base folder no path is built at all, so the load selector is not left holding a
  // partial one.
  EXPECT_STREQ(assigned.Get(), "");
  EXPECT_EQ(NameBar(*plug), kTitle);
  MacStandIn_SetFolderRoot(test_support::MacFolderRoot().c_str());
}

}  // namespace
