#pragma once

#include "engine/media/audio_clip.h"
#include "engine/reflect/value_type.h"
#include "engine/render/sprite.h"

#include <memory>

// Story classes hold pictures and sounds as shared assets of the chunk's bundle; files name them by tag.
template <>
struct engine::ValueTraits<std::shared_ptr<engine::Sprite>>
{
    static ValueType Describe() { return ValueType::Opaque<std::shared_ptr<engine::Sprite>>("sprite"); }
};
template <>
struct engine::ValueTraits<std::shared_ptr<engine::AudioClip>>
{
    static ValueType Describe()
    {
        return ValueType::Opaque<std::shared_ptr<engine::AudioClip>>("audio clip");
    }
};
