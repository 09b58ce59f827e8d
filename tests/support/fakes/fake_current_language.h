/*
 * Supplies the current language from a plain field, "en" until a test changes it.
 */
#pragma once

#include "core/ports/current_language.h"

namespace testing_support
{

class FakeCurrentLanguage final : public quillmere::CurrentLanguage
{
public:
    std::string tag = "en";
    std::string LanguageTag() const override { return tag; }
};

} // namespace testing_support
