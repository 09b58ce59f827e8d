/*
 * Silences std::cout by swapping its stream buffer, and undoes the swap on destroy.
 */
#include "core/logging/console_log.h"

#include <iostream>

namespace quillmere
{

void ConsoleLog::OnEnable()
{
    std::streambuf* previous = std::cout.rdbuf(&writer_);
    // Enabling twice must not save the sink itself as the buffer to restore.
    if (previous != &writer_)
        replaced_ = previous;
}

void ConsoleLog::OnDestroy()
{
    if (std::cout.rdbuf() == &writer_)
        std::cout.rdbuf(replaced_);
}

} // namespace quillmere
