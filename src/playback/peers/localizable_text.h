#pragma once

#include <string>

namespace quillmere
{

// A story object whose text the story localisation table can replace (a command or a character).
class LocalizableText
{
public:
    virtual ~LocalizableText() = default;
    virtual std::string GetStringId() const = 0;
    virtual void SetStandardText(const std::string& text) = 0;
};

} // namespace quillmere
