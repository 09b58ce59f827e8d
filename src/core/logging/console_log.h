#pragma once

#include "engine/scene/component.h"

#include <streambuf>

namespace quillmere
{

// While enabled, the process's standard output stream (std::cout) writes into a sink that keeps nothing;
// the earlier buffer comes back when the component is destroyed.
class ConsoleLog : public engine::Component
{
public:
    // A writer that reports UTF-8 and discards everything written to it.
    class DebugLogWriter : public std::streambuf
    {
    public:
        static constexpr const char* Encoding = "UTF-8";

    protected:
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
        std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
    };

    void OnEnable() override;
    void OnDestroy() override;

private:
    DebugLogWriter writer_;
    std::streambuf* replaced_ = nullptr;
};

} // namespace quillmere
