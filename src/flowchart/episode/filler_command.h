#pragma once

#include "flowchart/runtime/command.h"

#include <cstddef>

namespace quillmere
{

// Stands in for a command whose tag no class answers: it only continues.
class FillerCommand : public verdel::Command
{
public:
    void OnEnter() override { Continue(); }
    static void Describe(engine::Type<FillerCommand>& type) { type.Base<verdel::Command>(); }
};

// Stands in for a command of a family that the app does not support (the script interpreter, the runtime's
// own save points, the second family of tweens): its tag reads as a filler, without an error line.
template <std::size_t Family>
class UnsupportedCommand : public FillerCommand
{
public:
    static void Describe(engine::Type<UnsupportedCommand>& type) { type.template Base<FillerCommand>(); }
};

} // namespace quillmere
