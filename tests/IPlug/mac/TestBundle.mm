#import "TestBundle.h"

#import <Foundation/Foundation.h>
#include <png.h>
#include <stdlib.h>

#include <fstream>
#include <vector>

#include "png_writer.h"

namespace cocoa_testing {

namespace {

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> Rgb(int w, int h, unsigned char (*pixel)(int x, int y, int c)) {
  lice_testing::PngImage image;
  image.width = w;
  image.height = h;
  image.colourType = PNG_COLOR_TYPE_RGB;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 3; ++c) image.rows.push_back(pixel(x, y, c));
    }
  }
  return lice_testing::EncodePng(image);
}

std::string MakeBundle() {
  char pattern[] = "/tmp/vantorel-test-bundle-XXXXXX";
  const std::string root = mkdtemp(pattern);
  const std::string bundle = root + "/Test.component";
  const std::string resources = bundle + "/Resources";
  [[NSFileManager defaultManager]
            createDirectoryAtPath:[NSString stringWithUTF8String:resources.c_str()]
      withIntermediateDirectories:YES
                       attributes:nil
                            error:NULL];
  std::ofstream(resources + "/Info-gnustep.plist")
      << "{ CFBundleIdentifier = \"" << kTestBundleID << "\"; }\n";
  WriteFile(resources + "/red.png",
            Rgb(3, 2, [](int, int, int c) -> unsigned char { return c == 0 ? 255 : 0; }));
  WriteFile(resources + "/ta_knob_0029.png", Rgb(1, 29, [](int, int y, int c) -> unsigned char {
              return c == 1 ? static_cast<unsigned char>(y) : 0;
            }));
  WriteFile(resources + "/broken.png", {'n', 'o', 't', ' ', 'p', 'n', 'g'});
  [NSBundle bundleWithPath:[NSString stringWithUTF8String:bundle.c_str()]];
  return bundle;
}

}  // namespace

const std::string& TestBundlePath() {
  static const std::string path = MakeBundle();
  return path;
}

}  // namespace cocoa_testing
