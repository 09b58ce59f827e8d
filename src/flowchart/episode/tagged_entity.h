#pragma once

#include <string>

namespace quillmere
{

// A story entity of "entities.json": registered by its entity tag, found by its class.
class TaggedEntity
{
public:
    virtual ~TaggedEntity() = default;
    virtual std::string TypeTag() const = 0;
    virtual std::string EntityTag() const = 0;
    virtual std::string SafeTag() const = 0;
};

} // namespace quillmere
