#pragma once

#include <string>
#include <vector>

namespace testing_support
{

// Every test fails on an error line of the engine log that it did not announce. A test that provokes one
// says so first: `ExpectErrorLine("cannot be read")` accepts each error line that contains the text.
void ExpectErrorLine(std::string fragment);

// The lines of the current test so far, "level: text" each.
const std::vector<std::string>& LoggedLines();
bool Logged(const std::string& fragment);

} // namespace testing_support
