#include "engine/media/audio_device.h"

#include "engine/base/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <string>

namespace engine
{
namespace
{
struct DeviceState
{
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool tried = false;
    unsigned generation = 1;
};

DeviceState& State()
{
    static DeviceState state;
    return state;
}
} // namespace

bool AudioDevice::Open()
{
    DeviceState& state = State();
    if (state.tried)
        return state.context != nullptr;
    state.tried = true;
    ++state.generation;
    state.device = alcOpenDevice(nullptr);
    if (state.device)
        state.context = alcCreateContext(state.device, nullptr);
    if (!state.context || !alcMakeContextCurrent(state.context))
    {
        if (state.context)
            alcDestroyContext(state.context);
        if (state.device)
            alcCloseDevice(state.device);
        state.context = nullptr;
        state.device = nullptr;
        Log::Info("No sound device could be opened; playing silently");
        return false;
    }
    alListener3f(AL_POSITION, 0, 0, 0);
    return true;
}

bool AudioDevice::IsSilent()
{
    return !Open();
}

void AudioDevice::Close()
{
    DeviceState& state = State();
    if (state.context)
    {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(state.context);
    }
    if (state.device)
        alcCloseDevice(state.device);
    state.context = nullptr;
    state.device = nullptr;
    state.tried = false;
    ++state.generation;
}

unsigned AudioDevice::Generation()
{
    return State().generation;
}

} // namespace engine
