// Encodes small PNG files in memory with libpng's write side, so that tests can make every
// colour type, bit depth, transparency and interlace variant they need.
#pragma once

#include <cstddef>
#include <vector>

namespace lice_testing {

struct PngImage {
  int width = 0;
  int height = 0;
  int colourType = 0;  // PNG_COLOR_TYPE_*
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<unsigned char> rows;          // height rows of packed samples, 16-bit big-endian
  std::vector<unsigned char> palette;       // r, g, b triples for PNG_COLOR_TYPE_PALETTE
  std::vector<unsigned char> paletteAlpha;  // tRNS of palette images
  bool hasTransparentColour = false;        // tRNS of grey and RGB images
  unsigned short transparentGrey = 0;
  unsigned short transparentRgb[3] = {0, 0, 0};
};

// The PNG file for the image; empty when libpng refuses it.
std::vector<unsigned char> EncodePng(const PngImage& image);

// Rewrites the CRC of the chunk whose data starts at dataOffset and is length bytes long, so that
// a test can change chunk contents and still pass the CRC check.
void FixChunkCrc(std::vector<unsigned char>* file, size_t dataOffset, size_t length);

}  // namespace lice_testing
