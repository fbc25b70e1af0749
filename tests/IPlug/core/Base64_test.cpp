/*
 * Checks that EncodeBase64 writes padded standard text and that DecodeBase64 turns it back into
 * the same bytes. Short inputs are compared with fixed texts and long ones by a round trip. A size
 * that cannot be encoded must be refused with the output string left as it was.
 */
#include "Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WDL_String.h"

namespace {
std::string Encode(const std::string& bytes) {
  // Starts with other text, so an encoder that appended, or skipped empty input, would be caught.
  WDL_String text("unchanged?");
  EXPECT_TRUE(EncodeBase64(reinterpret_cast<const unsigned char*>(bytes.data()),
                           static_cast<int>(bytes.size()), &text));
  return text.Get();
}
}  // namespace

TEST(Base64, EncodesTheStandardVectors) {
  const struct {
    const char* bytes;
    const char* text;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& c : cases) EXPECT_EQ(Encode(c.bytes), c.text) << c.bytes;
  // Every alphabet position, including the two that differ between alphabets.
  EXPECT_EQ(Encode(std::string("\x00\x10\x83\x10\x51\x87\x20\x92\x8b\x30\xd3\x8f\x41\x14\x93"
                               "\x51\x55\x97\x61\x96\x9b\x71\xd7\x9f\x82\x18\xa3\x92\x59\xa7"
                               "\xa2\x9a\xab\xb2\xdb\xaf\xc3\x1c\xb3\xd3\x5d\xb7\xe3\x9e\xbb"
                               "\xf3\xdf\xbf",
                               48)),
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
}

TEST(Base64, LongDataDecodesBackWhole) {
  // Far beyond any fixed text buffer: the text is sized from the data.
  std::vector<unsigned char> data(5000);
  // The i >> 8 term keeps the pattern from repeating every 256 bytes: item 0 is 0, item 256 is 1.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 37 + (i >> 8));
  // 765 is a multiple of three; 764 and 766 leave two bytes and one byte over, so both paddings
  // are met.
  for (int size : {0, 1, 2, 3, 764, 765, 766, 5000}) {
    WDL_String text;
    ASSERT_TRUE(EncodeBase64(data.data(), size, &text));
    EXPECT_EQ(text.GetLength(), (size + 2) / 3 * 4) << size;
    std::vector<unsigned char> decoded(size + 1, 0);
    DecodeBase64(text.Get(), decoded.data(), size + 1);
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + size, decoded.begin())) << size;
    EXPECT_EQ(decoded[size], 0) << "padding decodes to nothing, " << size;
  }
}

TEST(Base64, ImpossibleSizesAreRefused) {
  WDL_String text("kept");
  const unsigned char byte = 0;
  EXPECT_FALSE(EncodeBase64(&byte, -1, &text));
  // The text would need more characters than an int can count. Only one byte exists, so the
  // refusal must come before any reading.
  EXPECT_FALSE(EncodeBase64(&byte, 0x7fffffff, &text));
  EXPECT_STREQ(text.Get(), "kept");
}
