#pragma once

#include "core/ports/persistent_objects.h"
#include "engine/scene/component.h"

namespace quillmere
{

// Marks its object to survive every later scene load; a full restart destroys it (see RestartCleaner).
class DontDestroyOnLoad : public engine::Component
{
public:
    void Awake() override;
};

// Marks its object to survive every scene load and also a full restart.
class PersistObject : public engine::Component
{
public:
    void Awake() override;
};

// Serves PersistentObjects: before a restart loads the first scene again, destroys every object that
// carries DontDestroyOnLoad (objects that carry only PersistObject stay).
class RestartCleaner final : public PersistentObjects
{
public:
    // Connects the one cleaner (idempotent).
    static void Connect();
    void DestroyAll() override;
};

} // namespace quillmere
