#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/XvfbServer.h"

namespace test_support {

// Set by the first test of the process that draws with Mesa.
inline bool drewWithMesa = false;

}  // namespace test_support

// Mesa's software driver (unloaded at exit, so its frames cannot be named) and
// D-Bus under SDL keep allocations alive past exit; LeakSanitizer would blame
// them on us. Processes that drew a frame skip the leak check; headless tests
// keep it. Weak, so every file of a test binary may include this header.
extern "C" [[gnu::weak]] int __lsan_is_turned_off() { return test_support::drewWithMesa ? 1 : 0; }

namespace test_support {

// A fixture base that starts one private Xvfb display for its whole test
// suite (starting one per test would cost most of the run) and skips every
// test of the suite when there is none. Base is ::testing::Test or a
// ::testing::TestWithParam<T>.
template <class Base = ::testing::Test>
class XvfbSuite : public Base {
 public:
  static void SetUpTestSuite() {
    auto server = std::make_unique<XvfbServer>();
    if (server->Start(&error_)) xvfb_ = std::move(server);
  }
  static void TearDownTestSuite() { xvfb_.reset(); }

  static bool HasDisplay() { return xvfb_ != nullptr; }
  static const std::string& DisplayError() { return error_; }

 protected:
  // A subclass that overrides SetUp calls this first and returns when
  // IsSkipped().
  void SetUp() override {
    if (!xvfb_) GTEST_SKIP() << "no virtual display: " << error_;
    drewWithMesa = true;
  }

 private:
  static inline std::unique_ptr<XvfbServer> xvfb_;
  static inline std::string error_;
};

}  // namespace test_support
