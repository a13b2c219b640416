#pragma once

// KALVO_ADDRESS_SANITIZER is 1 in a build with AddressSanitizer, whichever compiler
// made it: g++ says so with __SANITIZE_ADDRESS__, clang (the sanitizer build's) with
// __has_feature(address_sanitizer).
#if defined(__SANITIZE_ADDRESS__)
#define KALVO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALVO_ADDRESS_SANITIZER 1
#endif
#endif
