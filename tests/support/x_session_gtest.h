// Test support: what a window test does when it has no X session.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/x_session.h"

// Skips the test when the X tools are missing on a developer's machine; fails
// it under CI=true, where scripts/deps.sh has installed them.
#define ZOVOZI_REQUIRE_X_SESSION(session)                              \
  do {                                                                 \
    if (!(session).ok()) {                                             \
      if (::testsupport::running_in_ci()) FAIL() << (session).error(); \
      GTEST_SKIP() << (session).error();                               \
    }                                                                  \
  } while (0)

namespace testsupport {

// A fixture whose tests share one X server, started before the first of
// them and stopped after the last: session_ of a class derived from
// XSessionSuite<Base>.
template <typename Base = ::testing::Test>
class XSessionSuite : public Base {
 protected:
  static void SetUpTestSuite() {
    Base::SetUpTestSuite();
    session_ = new XSession();
  }
  static void TearDownTestSuite() {
    delete session_;
    session_ = nullptr;
    Base::TearDownTestSuite();
  }
  static inline XSession* session_ = nullptr;
};

}  // namespace testsupport
