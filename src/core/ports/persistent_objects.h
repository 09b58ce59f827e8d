#pragma once

namespace quillmere
{

// Throws away the objects kept across scene loads before the app starts again from its first scene; the
// shell serves it.
class PersistentObjects
{
public:
    virtual ~PersistentObjects() = default;
    virtual void DestroyAll() = 0;
};

} // namespace quillmere
