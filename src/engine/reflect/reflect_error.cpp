/*
 * Composes the text of a read error again whenever an outer level puts its key or index before the
 * path.
 */
#include "engine/reflect/reflect_error.h"

namespace engine
{

ReadError::ReadError(std::string message) : message_(std::move(message))
{
    Compose();
}

void ReadError::PrependKey(std::string_view key)
{
    std::string segment(key);
    // Key "a" gives "a.b" before "b", but "a[2]" before "[2]".
    if (!path_.empty() && path_.front() != '[')
        segment += '.';
    path_.insert(0, segment);
    Compose();
}

void ReadError::PrependIndex(std::size_t index)
{
    std::string segment = "[" + std::to_string(index) + "]";
    if (!path_.empty() && path_.front() != '[')
        segment += '.';
    path_.insert(0, segment);
    Compose();
}

void ReadError::Compose()
{
    full_ = path_.empty() ? message_ : message_ + " (at " + path_ + ")";
}

} // namespace engine
