#include "engine/media/audio_device.h"

#include "engine/base/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <utility>

namespace engine
{
namespace
{
struct DeviceState
{
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool tried = false;
    bool quietened = false;
    unsigned generation = 1;
};

DeviceState& State()
{
    static DeviceState state;
    return state;
}

void IgnoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                     const char* /*format*/, ...)
{
}

// A machine without a sound card is normal for us (a server, a container), and the sound libraries would
// print a screenful about it at every start. The missing device is told by our own line alone: the sound
// library keeps its log to itself unless ALSOFT_LOGLEVEL asks for it, and the ALSA library it may load
// reports its errors to a handler that drops them. The ALSA library is reached at run time, as the sound
// library reaches it, so a machine without it needs nothing more.
void QuietenSoundLibraries()
{
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL))
    {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        if (auto* setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
            setHandler(&IgnoreAlsaError);
        // Kept loaded: the handler must stay in place for the sound library's own use of it.
    }
}
} // namespace

bool AudioDevice::Open()
{
    DeviceState& state = State();
    if (state.tried)
        return state.context != nullptr;
    state.tried = true;
    ++state.generation;
    if (!std::exchange(state.quietened, true))
        QuietenSoundLibraries();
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
