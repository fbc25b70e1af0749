#include "WavWriter.h"

#include <cstdint>
#include <cstdio>

namespace vantorel_hosts {
namespace {

void PutU32(std::FILE* file, std::uint32_t value) {
  const unsigned char bytes[4] = {
      static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
      static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
  std::fwrite(bytes, 1, 4, file);
}

void PutU16(std::FILE* file, std::uint16_t value) {
  const unsigned char bytes[2] = {static_cast<unsigned char>(value),
                                  static_cast<unsigned char>(value >> 8)};
  std::fwrite(bytes, 1, 2, file);
}

}  // namespace

bool WriteStereoFloatWav(const std::string& path, int sampleRate,
                         const std::vector<float>& interleaved) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(interleaved.size() * sizeof(float));
  const std::uint16_t channels = 2, bits = 32, formatIeeeFloat = 3;
  // A float file carries the extended format chunk (no extra bytes) and a fact chunk with the
  // frame count, as readers of non-PCM WAV files expect.
  const std::uint32_t frames = static_cast<std::uint32_t>(interleaved.size() / channels);
  std::fwrite("RIFF", 1, 4, file);
  PutU32(file, 4 + (8 + 18) + (8 + 4) + 8 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, file);
  PutU32(file, 18);
  PutU16(file, formatIeeeFloat);
  PutU16(file, channels);
  PutU32(file, static_cast<std::uint32_t>(sampleRate));
  PutU32(file, static_cast<std::uint32_t>(sampleRate) * channels * bits / 8);
  PutU16(file, channels * bits / 8);
  PutU16(file, bits);
  PutU16(file, 0);
  std::fwrite("fact", 1, 4, file);
  PutU32(file, 4);
  PutU32(file, frames);
  std::fwrite("data", 1, 4, file);
  PutU32(file, dataBytes);
  // WAV is little-endian, like every platform this is built for.
  const size_t written = std::fwrite(interleaved.data(), sizeof(float), interleaved.size(), file);
  const bool closed = std::fclose(file) == 0;
  return written == interleaved.size() && closed;
}

}  // namespace vantorel_hosts
