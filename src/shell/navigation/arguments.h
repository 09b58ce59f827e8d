#pragma once

#include <any>
#include <cstddef>
#include <vector>

namespace quillmere
{

// What an open hands to the page or modal it opens: any values, read back by position and type.
using Arguments = std::vector<std::any>;

// The argument at `index` when it holds a T; null otherwise.
template <class T>
const T* ArgumentAt(const Arguments& arguments, std::size_t index)
{
    if (index >= arguments.size())
        return nullptr;
    return std::any_cast<T>(&arguments[index]);
}

} // namespace quillmere
