#pragma once

#include <filesystem>
#include <string>

namespace media_tests
{

// Writes a small video of `frames` grey frames (frame i has the grey level GreyOf(i)), 32 x 32 pixels, at
// `fps`, as Motion JPEG in an AVI file, with a mono 8 kHz tone beside it when `withSound` is set. Answers
// an error text, empty on success.
std::string WriteTestVideo(const std::filesystem::path& path, int frames, int fps, bool withSound);

inline int GreyOf(int frame)
{
    return 30 + frame * 35;
}

} // namespace media_tests
