#pragma once

#include <string>

namespace verdel
{

// A text that a story shows and the localisation table keys by string id: say lines, menu options,
// character names, the texts of the write and set-text commands.
class ILocalizable
{
public:
    virtual ~ILocalizable() = default;
    virtual std::string GetStandardText() const = 0;
    virtual void SetStandardText(const std::string& text) = 0;
    virtual std::string GetDescription() const = 0;
    virtual std::string GetStringId() const = 0;
};

} // namespace verdel
