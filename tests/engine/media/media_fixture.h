#pragma once

#include "engine/media/audio_device.h"
#include "support/engine_fixture.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace media_tests
{

// A RIFF WAVE file of 8- or 16-bit PCM; 8-bit samples are taken from the high byte of the 16-bit ones.
inline std::string MakeWav(int rate, int channels, int bits, const std::vector<std::int16_t>& samples)
{
    std::string data;
    for (std::int16_t sample : samples)
    {
        if (bits == 8)
            data.push_back(static_cast<char>((sample >> 8) + 128));
        else
        {
            data.push_back(static_cast<char>(sample & 0xff));
            data.push_back(static_cast<char>((sample >> 8) & 0xff));
        }
    }
    auto u32 = [](std::uint32_t v)
    { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    int block = channels * bits / 8;
    return "RIFF" + u32(static_cast<std::uint32_t>(36 + data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) +
           u16(static_cast<std::uint16_t>(channels)) + u32(static_cast<std::uint32_t>(rate)) +
           u32(static_cast<std::uint32_t>(rate * block)) + u16(static_cast<std::uint16_t>(block)) +
           u16(static_cast<std::uint16_t>(bits)) + "data" + u32(static_cast<std::uint32_t>(data.size())) +
           data;
}

// `seconds` of a mono tone at 8 kHz.
inline std::string ToneWav(double seconds)
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(8000 * seconds));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>((i % 16 < 8) ? 8000 : -8000);
    return MakeWav(8000, 1, 16, samples);
}

// An engine, a fresh temporary folder, and a sound device chosen by the output drivers named ("null": a
// device that hears nothing yet keeps time; "none": no device). The sound library reads the choice once per
// process, so a test that finds another one in force skips.
class MediaTest : public testing_support::EngineTest
{
protected:
    void UseDrivers(const char* drivers)
    {
        setenv("ALSOFT_DRIVERS", drivers, 1);
        engine::AudioDevice::Close();
    }
    void SetUp() override
    {
        EngineTest::SetUp();
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() / ("qm-media-" + std::to_string(random()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        engine::AudioDevice::Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::filesystem::path Path(const std::string& name) const { return folder_ / name; }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }

private:
    std::filesystem::path folder_;
};

} // namespace media_tests
