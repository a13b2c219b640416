#include <QtGlobal>
#include <gtest/gtest.h>

// CTest gives every test case the environment tests/CMakeLists.txt names. In the
// sanitizer build a case run without it would let undefined behaviour pass with a
// warning and report the leaks of the system's own libraries that lsan.supp names.
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALVO_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KALVO_SANITIZED 1
#endif

TEST(TestEnvironment, everyCaseRunsWithTheSanitizersOptions)
{
#ifdef KALVO_SANITIZED
    EXPECT_TRUE(qgetenv("ASAN_OPTIONS").contains("halt_on_error=1")) << "run the case through CTest";
    EXPECT_TRUE(qgetenv("UBSAN_OPTIONS").contains("halt_on_error=1")) << "run the case through CTest";
    EXPECT_TRUE(qgetenv("LSAN_OPTIONS").contains("sanitizers/lsan.supp")) << "run the case through CTest";
#else
    GTEST_SKIP() << "not the sanitizer build";
#endif
}

}  // namespace
