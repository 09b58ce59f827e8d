#pragma once

#include <string>

namespace quillmere
{

// The tag of the language the app currently shows (also the content language); the text folder's language
// service serves it.
class CurrentLanguage
{
public:
    virtual ~CurrentLanguage() = default;
    // Empty while no language is set yet.
    virtual std::string LanguageTag() const = 0;
};

} // namespace quillmere
