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
