// The Mac back-end: bitmaps from the bundle, the copy to the screen, resizing, alerts, panels,
// URLs, paths and the cursor.
#import "CocoaEditorFixture.h"

#include <MacStandIn/MacStandIn.h>

#include <cstring>

#include "IPopupMenu.h"
#include "TestBundle.h"
#include "lice.h"

using cocoa_testing::MacEditor;
using cocoa_testing::ModalAnswers;
using cocoa_testing::kTestBundleID;

namespace {

// Puts the stand-ins' settings back however a test ends.
struct StandInSettings {
  ~StandInSettings() {
    MacStandIn_SetDeviceScale(1.0);
    MacStandIn_SetSystemVersion(0x1068, true);
    MacStandIn_SetSystemProfileAvailable(true);
    MacStandIn_SetAlertResponse(kCFUserNotificationDefaultResponse);
    MacStandIn_SetAlertHook(nullptr, nullptr);
    MacStandIn_SetCursorCallsFail(false);
  }
};

}  // namespace

TEST(IGraphicsMacBitmaps, ResourcesAreFoundByTheirFileNamesLastComponentWhenItIsAPng) {
  cocoa_testing::TestBundlePath();
  const struct {
    const char* bundle;
    const char* name;
    int width;  // 0: no bitmap
  } cases[] = {
      {kTestBundleID, "resources/img/ta_knob_0029.png", 1},
      {kTestBundleID, "ta_knob_0029.PNG", 1},
      {kTestBundleID, "red.Png", 3},
      {kTestBundleID, "resources/img/red.bmp", 0},
      {kTestBundleID, "red.png.bak", 0},
      {kTestBundleID, "red", 0},  // no extension: the whole name is not "png"
      {kTestBundleID, "missing.png", 0},
      {kTestBundleID, "broken.png", 0},  // in the bundle, but no PNG
      {"", "red.png", 0},                // no identifier set: no bundle
      {"com.tavoaudio.nobody", "red.png", 0},
      {kTestBundleID, nullptr, 0},
  };
  for (const auto& c : cases) {
    LICE_IBitmap* bitmap = LoadImgFromResourceOSX(c.bundle, c.name);
    EXPECT_EQ(bitmap ? bitmap->getWidth() : 0, c.width) << (c.name ? c.name : "null");
    delete bitmap;
  }
  LICE_IBitmap* knob = LoadImgFromResourceOSX(kTestBundleID, "ta_knob_0029.png");
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(knob->getHeight(), 29);
  EXPECT_EQ(LICE_GETG(LICE_GetPixel(knob, 0, 28)), 28u);
  delete knob;
}

TEST(IGraphicsMacBitmaps, TheEditorLoadsThroughItsBundleIdentifier) {
  cocoa_testing::TestBundlePath();
  MacEditor e;
  EXPECT_STREQ(e.graphics->GetBundleIdentifier(), "");
  LICE_IBitmap* none = e.graphics->OSLoadBitmap(1, "red.png");
  EXPECT_EQ(none, nullptr);
  e.graphics->SetBundleIdentifier(kTestBundleID);
  IBitmap red = e.graphics->LoadIBitmap(7001, "resources/img/red.png");
  ASSERT_NE(red.Bitmap, nullptr);
  EXPECT_EQ(red.W, 3);
  EXPECT_EQ(LICE_GETR(LICE_GetPixel(red.Bitmap, 2, 1)), 255u);
}

TEST(IGraphicsMacScreen, NormalScreensGetTheDrawBitmapAsItIs) {
  StandInSettings restore;
  MacEditor e(101, 40);
  e.Add(IRECT(0, 0, 101, 40));
  const UInt32 drawsBefore = MacStandIn_ImageDrawCount();
  e.Open();
  [e.view display];
  ASSERT_GT(MacStandIn_ImageDrawCount(), drawsBefore);
  MacStandInImageDraw draw;
  ASSERT_TRUE(MacStandIn_LastImageDraw(&draw));
  LICE_IBitmap* bitmap = e.graphics->GetDrawBitmap();
  EXPECT_EQ(draw.width, 101u);
  EXPECT_EQ(draw.height, 40u);
  EXPECT_EQ(draw.bytesPerRow, static_cast<size_t>(4 * bitmap->getRowSpan()));
  EXPECT_EQ(draw.bitsPerComponent, 8u);
  EXPECT_EQ(draw.bitsPerPixel, 32u);
  EXPECT_EQ(draw.bitmapInfo, static_cast<CGBitmapInfo>(kCGImageAlphaNoneSkipFirst));
  EXPECT_EQ(draw.data, bitmap->getBits());
  EXPECT_EQ(draw.rect.size.width, 101);
  EXPECT_EQ(draw.rect.size.height, 40);
}

TEST(IGraphicsMacScreen, HighResolutionScreensGetEveryPixelDoubledInRowsOfWholeQuads) {
  StandInSettings restore;
  MacStandIn_SetDeviceScale(2.0);
  MacEditor e(101, 40);
  LICE_IBitmap* bitmap = e.graphics->GetDrawBitmap();
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 101; ++x) LICE_PutPixel(bitmap, x, y, LICE_RGBA(x, y, 7, 255), 1.0f, 0);
  }
  e.Open();
  IRECT all(0, 0, 101, 40);
  [e.view lockFocus];
  ASSERT_TRUE(e.graphics->DrawScreen(&all));
  [e.view unlockFocus];
  MacStandInImageDraw draw;
  ASSERT_TRUE(MacStandIn_LastImageDraw(&draw));
  EXPECT_EQ(draw.width, 202u);
  EXPECT_EQ(draw.height, 80u);
  EXPECT_EQ(draw.bytesPerRow, 204u * 4);  // 202 pixels of image in rows of 204
  EXPECT_EQ(reinterpret_cast<uintptr_t>(draw.data) % 32, 0u);
  EXPECT_EQ(draw.rect.size.width, 101);  // drawn at the editor's size
  const auto* pixels = static_cast<const LICE_pixel*>(draw.data);
  for (int y : {0, 17, 39}) {
    for (int x : {0, 50, 100}) {
      const LICE_pixel source = LICE_RGBA(x, y, 7, 255);
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          EXPECT_EQ(pixels[(2 * y + dy) * 204 + 2 * x + dx], source) << x << "," << y;
        }
      }
    }
  }
}

TEST(IGraphicsMacScreen, TheColourSpaceComesFromTheDisplayProfileOnNewerSystemsOnly) {
  StandInSettings restore;
  const struct {
    SInt32 version;
    bool versionKnown;
    bool profile;
    bool fromProfile;
  } cases[] = {
      {0x1070, true, true, true},
      {0x1068, true, true, false},
      {0x1070, true, false, false},
      {0x1090, false, true, false},  // an unknown system counts as 10.4
  };
  const CFIndex liveBefore = MacStandIn_CFLiveObjectCount();
  for (const auto& c : cases) {
    MacStandIn_SetSystemVersion(c.version, c.versionKnown);
    MacStandIn_SetSystemProfileAvailable(c.profile);
    const UInt32 profileSpaces = MacStandIn_ProfileColorSpacesMade();
    const UInt32 deviceSpaces = MacStandIn_DeviceRGBColorSpacesMade();
    {
      MacEditor e(20, 20);
      e.Open();
      IRECT all(0, 0, 20, 20);
      [e.view lockFocus];
      e.graphics->DrawScreen(&all);
      e.graphics->DrawScreen(&all);  // made once, kept
      [e.view unlockFocus];
    }
    EXPECT_EQ(MacStandIn_ProfileColorSpacesMade() - profileSpaces, c.fromProfile ? 1u : 0u)
        << c.version;
    EXPECT_EQ(MacStandIn_DeviceRGBColorSpacesMade() - deviceSpaces, c.fromProfile ? 0u : 1u)
        << c.version;
  }
  // Images, providers and the kept colour space are all released with the editor.
  EXPECT_EQ(MacStandIn_CFLiveObjectCount(), liveBefore);
}

TEST(IGraphicsMacScreen, NothingIsDrawnWithoutAView) {
  MacEditor e(20, 20);
  IRECT all(0, 0, 20, 20);
  EXPECT_FALSE(e.graphics->DrawScreen(&all));
  e.Add(IRECT(0, 0, 20, 20));
  EXPECT_FALSE(e.graphics->Draw(&all));
}

TEST(IGraphicsMac, ResizingToTheCurrentSizeKeepsEverythingAndAnotherSizeResizesTheView) {
  MacEditor e(100, 80);
  e.Add(IRECT(0, 0, 10, 10));
  e.Open();
  e.graphics->Resize(100, 80);
  EXPECT_EQ(e.graphics->GetNControls(), 1);
  EXPECT_TRUE(e.plug.EventsOf(RecordingPlug::Call::kResizeGraphics).empty());
  e.graphics->Resize(120, 90);
  EXPECT_EQ(e.graphics->GetNControls(), 0);
  EXPECT_EQ([e.view frame].size.width, 120);
  EXPECT_EQ([e.view frame].size.height, 90);
  EXPECT_EQ(e.plug.EventsOf(RecordingPlug::Call::kResizeGraphics).size(), 1u);
}

TEST(IGraphicsMacAlerts, ButtonsByTypeAndAnswersByPosition) {
  StandInSettings restore;
  MacEditor e;
  const struct {
    int type;
    const char* defaultTitle;  // "" for the standard OK button
    const char* alternateTitle;
    const char* otherTitle;
    CFOptionFlags response;
    int result;
  } cases[] = {
      {4, "Yes", "No", nullptr, kCFUserNotificationDefaultResponse, 1},
      {4, "Yes", "No", nullptr, kCFUserNotificationAlternateResponse, 7},
      {1, "", "Cancel", nullptr, kCFUserNotificationDefaultResponse, 1},
      {1, "", "Cancel", nullptr, kCFUserNotificationAlternateResponse, 7},
      {3, "Yes", "No", "Cancel", kCFUserNotificationOtherResponse, 2},
      {0, "", nullptr, nullptr, kCFUserNotificationDefaultResponse, 1},
      {2, "", nullptr, nullptr, kCFUserNotificationCancelResponse, 0},
  };
  for (const auto& c : cases) {
    MacStandIn_SetAlertResponse(c.response);
    EXPECT_EQ(e.graphics->ShowMessageBox("text", "caption", c.type), c.result) << c.type;
    MacStandInAlert alert;
    ASSERT_TRUE(MacStandIn_LastAlert(&alert));
    EXPECT_EQ(alert.flags, static_cast<CFOptionFlags>(kCFUserNotificationNoteAlertLevel));
    EXPECT_EQ(alert.timeout, 0.0);
    EXPECT_STREQ(alert.header, "caption");
    EXPECT_STREQ(alert.message, "text");
    EXPECT_EQ(alert.hasDefaultButton != 0, *c.defaultTitle != 0) << c.type;
    EXPECT_STREQ(alert.defaultButton, c.defaultTitle);
    EXPECT_STREQ(alert.alternateButton, c.alternateTitle ? c.alternateTitle : "");
    EXPECT_EQ(alert.hasOtherButton != 0, c.otherTitle != nullptr) << c.type;
  }
}

TEST(IGraphicsMacAlerts, TextsAreUTF8AndMacRomanOnlyWhereTheBytesAreNotUTF8) {
  MacEditor e;
  e.graphics->ShowMessageBox("Caf\xC3\xA9 \xE2\x80\x94 ok", "Pr\xC3\xA9set", 0);
  MacStandInAlert alert;
  ASSERT_TRUE(MacStandIn_LastAlert(&alert));
  EXPECT_STREQ(alert.message, "Caf\xC3\xA9 \xE2\x80\x94 ok");
  EXPECT_STREQ(alert.header, "Pr\xC3\xA9set");
  e.graphics->ShowMessageBox("Caf\x8E", nullptr, 0);  // Mac Roman 0x8E is e acute
  ASSERT_TRUE(MacStandIn_LastAlert(&alert));
  EXPECT_STREQ(alert.message, "Caf\xC3\xA9");
  EXPECT_STREQ(alert.header, "");
  EXPECT_EQ(MacStandIn_CFLiveObjectCount(), 0);
}

TEST(IGraphicsMacURLs, OnlyAWebSchemeAtTheStartMakesAWebAddress) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  const struct {
    const char* text;
    int kind;  // 0 no URL, 1 web, 2 file
  } cases[] = {
      {"http://tavoaudio.com", 1},
      {"HTTPS://tavoaudio.com/x", 1},
      {"Http:relative", 1},
      {"/Users/x/file_http.txt", 2},
      {"manual-http.pdf", 2},
      {"httpd.conf", 2},
      {"", 0},
      {nullptr, 0},
  };
  for (const auto& c : cases) {
    NSURL* url = URLForText(c.text);
    const int kind = url == nil ? 0 : ([url isFileURL] ? 2 : 1);
    EXPECT_EQ(kind, c.kind) << (c.text ? c.text : "null");
  }
  [pool release];
  MacEditor e;
  EXPECT_FALSE(e.graphics->OpenURL("", nullptr, nullptr, nullptr));
  EXPECT_FALSE(e.graphics->OpenURL(nullptr, nullptr, nullptr, nullptr));
}

TEST(IGraphicsMacPanels, AClosedEditorAnswersAtOnceWithAnEmptyFile) {
  ModalAnswers answers;
  int panels = 0;
  answers.onPanel = [&](NSSavePanel*, NSString*, NSString*, NSArray*) -> NSString* {
    ++panels;
    return @"/tmp/x.vantorelpreset";
  };
  answers.Install();
  MacEditor e;
  WDL_String file("old"), folder("");
  char extensions[] = "vantorelpreset";
  e.graphics->PromptForFile(&file, kFileOpen, &folder, extensions);
  EXPECT_STREQ(file.Get(), "");
  EXPECT_STREQ(folder.Get(), "");
  EXPECT_EQ(panels, 0);
}

TEST(IGraphicsMacPanels, FolderAndFileResultsOfOpenAndSavePanels) {
  ModalAnswers answers;
  struct Seen {
    bool save;
    std::string folder, file, types;
    bool filesOnly;
  } seen = {};
  NSString* answer = nil;
  answers.onPanel = [&](NSSavePanel* panel, NSString* folder, NSString* file,
                        NSArray* types) -> NSString* {
    seen.save = ![panel isKindOfClass:[NSOpenPanel class]];
    seen.folder = [folder UTF8String];
    seen.file = [file UTF8String];
    NSArray* offered = seen.save ? [panel allowedFileTypes] : types;
    seen.types = [[offered componentsJoinedByString:@","] UTF8String];
    if (!seen.save) {
      NSOpenPanel* open = static_cast<NSOpenPanel*>(panel);
      seen.filesOnly = [open canChooseFiles] && ![open canChooseDirectories];
    } else {
      seen.filesOnly = ![panel allowsOtherFileTypes];
    }
    return answer;
  };
  answers.Install();
  MacEditor e;
  e.Open();
  char extensions[] = "vantorelpreset fxp";

  // Cancelled with no folder: the panel starts on the desktop, and the folder says so after.
  WDL_String file("Init"), folder("");
  e.graphics->PromptForFile(&file, kFileOpen, &folder, extensions);
  EXPECT_STREQ(file.Get(), "");
  EXPECT_STREQ(folder.Get(), "~/Desktop");
  EXPECT_FALSE(seen.save);
  EXPECT_EQ(seen.folder, "~/Desktop");
  EXPECT_EQ(seen.file, "Init");
  EXPECT_EQ(seen.types, "vantorelpreset,fxp");
  EXPECT_TRUE(seen.filesOnly);

  // A confirmed save: the full path, and its folder with a trailing slash.
  answer = @"/Users/x/My.vantorelpreset";
  WDL_String saveFile(""), saveFolder("/Users/x/");
  e.graphics->PromptForFile(&saveFile, kFileSave, &saveFolder, extensions);
  EXPECT_TRUE(seen.save);
  EXPECT_EQ(seen.folder, "/Users/x/");
  EXPECT_EQ(seen.file, "");
  EXPECT_EQ(seen.types, "vantorelpreset,fxp");
  EXPECT_TRUE(seen.filesOnly);
  EXPECT_STREQ(saveFile.Get(), "/Users/x/My.vantorelpreset");
  EXPECT_STREQ(saveFolder.Get(), "/Users/x/");

  // A cancelled save keeps the folder and empties the file.
  answer = nil;
  WDL_String again("My.vantorelpreset"), keep("/Presets/");
  e.graphics->PromptForFile(&again, kFileSave, &keep, extensions);
  EXPECT_STREQ(again.Get(), "");
  EXPECT_STREQ(keep.Get(), "/Presets/");

  IColor colour = COLOR_GREEN;
  EXPECT_FALSE(e.graphics->PromptForColor(&colour, nullptr));
  EXPECT_EQ(colour, COLOR_GREEN);
}

TEST(IGraphicsMacPaths, FoldersOfTheUserTheSystemAndTheBundle) {
  cocoa_testing::TestBundlePath();
  MacEditor e;
  const std::string home = [NSHomeDirectory() UTF8String];
  WDL_String path("unchanged");
  e.graphics->DesktopPath(&path);
  EXPECT_STREQ(path.Get(), (home + "/Desktop").c_str());
  e.graphics->SandboxSafeAppSupportPath(&path);
  EXPECT_STREQ(path.Get(), (home + "/Music").c_str());
  e.graphics->AppSupportPath(&path, false);
  EXPECT_NE(std::string(path.Get()).find("ApplicationSupport"), std::string::npos);
  EXPECT_NE(path.Get()[path.GetLength() - 1], '/');
  EXPECT_EQ(std::string(path.Get()).rfind(home, 0), 0u);  // the user's own
  WDL_String system("unchanged");
  e.graphics->AppSupportPath(&system, true);
  EXPECT_NE(std::string(system.Get()).find("ApplicationSupport"), std::string::npos);
  EXPECT_NE(std::string(system.Get()).rfind(home, 0), 0u);  // not under the home folder

  WDL_String plugin("unchanged");
  e.graphics->PluginPath(&plugin);  // no bundle identifier yet: unchanged
  EXPECT_STREQ(plugin.Get(), "unchanged");
  e.graphics->SetBundleIdentifier(kTestBundleID);
  e.graphics->PluginPath(&plugin);
  const std::string& bundle = cocoa_testing::TestBundlePath();
  EXPECT_STREQ(plugin.Get(), bundle.substr(0, bundle.rfind('/') + 1).c_str());
  WDL_String host("unchanged");
  e.graphics->HostPath(&host);  // the test bundle holds no executable
  EXPECT_STREQ(host.Get(), "unchanged");
}

TEST(IGraphicsMacCursor, HidingRemembersWhereTheCursorWasAndShowingPutsItBack) {
  StandInSettings restore;
  MacEditor e;
  e.graphics->HideMouseCursor();
  EXPECT_TRUE(MacStandIn_CursorHidden());
  e.graphics->HideMouseCursor();  // already hidden: nothing more
  const UInt32 moves = MacStandIn_CursorMoveCount();
  e.graphics->ShowMouseCursor();
  EXPECT_FALSE(MacStandIn_CursorHidden());
  EXPECT_EQ(MacStandIn_CursorMoveCount(), moves + 1);
  const NSPoint now = [NSEvent mouseLocation];
  const CGPoint put = MacStandIn_LastCursorMove();
  EXPECT_EQ(put.x, static_cast<int>(now.x));
  EXPECT_EQ(put.y, static_cast<int>([[NSScreen mainScreen] frame].size.height - now.y));
  e.graphics->ShowMouseCursor();  // shown: nothing more
  EXPECT_EQ(MacStandIn_CursorMoveCount(), moves + 1);

  // A failed hide leaves the cursor counted as shown.
  MacStandIn_SetCursorCallsFail(true);
  e.graphics->HideMouseCursor();
  MacStandIn_SetCursorCallsFail(false);
  e.graphics->ShowMouseCursor();
  EXPECT_EQ(MacStandIn_CursorMoveCount(), moves + 1);
}
