// Reads a generated sound back as mono float samples: MP3 through libmpg123
// with gapless decoding (the decoder SDL2_mixer plays the game's MP3s with),
// WAV as 16-bit PCM.
#pragma once

#include <string>
#include <vector>

namespace loud {

struct Decoded {
    std::vector<float> samples; // mono (channels averaged)
    int rate = 0;
};

// False with a reason in `error` when the file cannot be read or decoded.
bool decodeFile(const std::string& path, Decoded& out, std::string& error);
// The same for MP3 bytes in memory.
bool decodeMp3Bytes(const std::string& bytes, Decoded& out, std::string& error);

} // namespace loud
