#pragma once

#include <gtest/gtest.h>

// Stops the test when `value` (an optional, a pointer, a result) is empty. Unlike ASSERT_TRUE it is a plain
// branch, so the static analysis knows the value is present on the lines after it.
#define ASSERT_HAS_VALUE(value)                                                                              \
    if (value)                                                                                               \
    {                                                                                                        \
    }                                                                                                        \
    else                                                                                                     \
        FAIL() << #value " is empty"
