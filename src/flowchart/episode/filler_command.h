#pragma once

#include "flowchart/runtime/command.h"

namespace quillmere
{

// Stands in for a command whose tag no class answers: it only continues.
class FillerCommand : public verdel::Command
{
public:
    void OnEnter() override { Continue(); }
    static void Describe(engine::Type<FillerCommand>& type) { type.Base<verdel::Command>(); }
};

} // namespace quillmere
