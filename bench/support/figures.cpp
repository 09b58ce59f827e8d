/*
 * Prints a figure by its name's explicit length, then flushes stdout at once.
 */
#include "support/figures.h"

#include <cstdio>

namespace bench
{

void Figure(std::string_view name, double value)
{
    std::printf("%.*s %.3f\n", static_cast<int>(name.size()), name.data(), value);
    std::fflush(stdout);
}

} // namespace bench
