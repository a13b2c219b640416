#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzz run on a broken promise, naming it: libFuzzer keeps the input that
// did it, and the replay of the corpus fails with the same message.
#define FUZZ_CHECK(condition)                                                            \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                \
        }                                                                                \
    } while (false)
