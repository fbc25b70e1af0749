// Writes interleaved stereo 32-bit float samples as a WAV file (main thread).
#pragma once

#include <string>
#include <vector>

namespace vantorel_hosts {

// Writes frames of left/right pairs; returns false when the file cannot be written completely.
bool WriteStereoFloatWav(const std::string& path, int sampleRate,
                         const std::vector<float>& interleaved);

}  // namespace vantorel_hosts
