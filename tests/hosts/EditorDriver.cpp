/*
 * Gets from an in-process Audio Unit to its instrument object, then works that object's headless
 * editor: a queued file name and a click load a preset, a tick and a pixel copy make a PNG.
 */
#include "EditorDriver.h"

#include <CarbonCore/Components.h>

#include <fstream>
#include <vector>

#include "ITextControl.h"
#include "InstrumentFixture.h"
#include "Vantorel_presetfile.h"
#include "lice.h"
#include "png_writer.h"

namespace vantorel_hosts {

Vantorel* InstrumentOf(AudioUnit unit) {
  // The storage must hold an IPlugAU pointer or null, as this cast checks nothing; only the
  // dynamic_cast tests the class.
  auto* plug = reinterpret_cast<IPlugAU*>(GetComponentInstanceStorage(unit));
  return dynamic_cast<Vantorel*>(plug);
}

bool LoadPresetThroughEditor(Vantorel* plug, const std::string& path) {
  IGraphicsHeadless* editor = instrument_test::EditorOf(*plug);
  if (!editor->GetWindow()) editor->OpenWindow(nullptr);
  // Queued before the click, so the answer is waiting when the load button asks for a file.
  editor->QueueFileAnswer(path);
  instrument_test::ClickControl(*plug, instrument_test::kLoadImage);
  return plug->GetPresetNameBar()->GetTextString() ==
         vantorel_presets::DisplayName(path, vantorel_presets::PlatformDialect());
}

bool WriteEditorPicture(Vantorel* plug, const std::string& path) {
  IGraphicsHeadless* editor = instrument_test::EditorOf(*plug);
  editor->OpenWindow(nullptr);
  editor->Tick();
  LICE_IBitmap* drawn = editor->GetDrawBitmap();
  if (!drawn) return false;
  lice_testing::PngImage image;
  image.width = drawn->getWidth();
  image.height = drawn->getHeight();
  image.colourType = 6;  // RGBA
  // Widened before multiplying, so the product is not computed in int; 500 by 480 pixels reserve
  // 960,000 bytes.
  image.rows.reserve(static_cast<size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const LICE_pixel p = LICE_GetPixel(drawn, x, y);
      image.rows.insert(
          image.rows.end(),
          {static_cast<unsigned char>(LICE_GETR(p)), static_cast<unsigned char>(LICE_GETG(p)),
           static_cast<unsigned char>(LICE_GETB(p)), static_cast<unsigned char>(LICE_GETA(p))});
    }
  }
  const std::vector<unsigned char> png = lice_testing::EncodePng(image);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A failed open also makes the write fail, so testing the stream once covers both.
  return !png.empty() && static_cast<bool>(file);
}

}  // namespace vantorel_hosts
