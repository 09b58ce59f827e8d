#pragma once

#include "engine/reflect/type.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace verdel
{

// An extra tag spelling that say commands rewrite before writing. Listed process-wide while enabled.
class CustomTag : public engine::Component
{
public:
    void OnEnable() override;
    void OnDisable() override;

    const std::string& TagStartSymbol() const { return tagStartSymbol; }
    const std::string& TagEndSymbol() const { return tagEndSymbol; }
    const std::string& ReplaceTagStartWith() const { return replaceTagStartWith; }
    const std::string& ReplaceTagEndWith() const { return replaceTagEndWith; }

    // Every start symbol becomes its replacement; the end symbol only when it and its replacement are
    // both non-empty. In list order.
    static std::string ApplyAll(std::string text);
    static const std::vector<CustomTag*>& ActiveCustomTags();

    std::string tagStartSymbol;
    std::string tagEndSymbol;
    std::string replaceTagStartWith;
    std::string replaceTagEndWith;

    static void Describe(engine::Type<CustomTag>& type);
};

// Every occurrence of `from` (non-empty) replaced by `to`, left to right, without rescanning replacements.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);

} // namespace verdel
