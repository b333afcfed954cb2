// Test support: the folders of this build, compiled into one object so that
// every other test object is the same in every build tree.
#include "tests/support/test_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace testsupport {

// Answers each path from a function-local static, filled on the first call and handed out by
// reference for the rest of the process. The folders are fixed by macros at compile time, while
// the program's path and the run suffix also read the environment, so a change to
// ZOVOZI_TEST_PROGRAM after their first call goes unnoticed.
const std::string& program_path() {
  static const std::string path = [] {
    const char* chosen = std::getenv("ZOVOZI_TEST_PROGRAM");
    // A variable set but empty counts as unset, the same test as in program_run_suffix(); the two
    // must agree.
    return std::string(chosen && *chosen ? chosen : ZOVOZI_BINARY);
  }();
  return path;
}

const std::string& data_dir() {
  static const std::string dir = ZOVOZI_DATA_DIR;
  return dir;
}

const std::string& test_data_dir() {
  static const std::string dir = ZOVOZI_TEST_DATA_DIR;
  return dir;
}

const std::string& source_dir() {
  static const std::string dir = ZOVOZI_SOURCE_DIR;
  return dir;
}

const std::string& iges_checker_path() {
#ifdef ZOVOZI_IGES_CHECKER
  static const std::string path = ZOVOZI_IGES_CHECKER;
#else
  static const std::string path;
#endif
  return path;
}

const std::string& build_dir() {
  static const std::string dir = ZOVOZI_BUILD_DIR;
  return dir;
}

const std::string& artifacts_dir() {
  static const std::string dir = [] {
    const std::string made = build_dir() + "/artifacts";
    std::error_code ignored;
    // A folder already there is no error; when making it fails, the path is returned all the same.
    std::filesystem::create_directories(made, ignored);
    return made;
  }();
  return dir;
}

const std::string& program_run_suffix() {
  static const std::string suffix = [] {
    const char* other_program = std::getenv("ZOVOZI_TEST_PROGRAM");
    return std::string(other_program != nullptr && *other_program != '\0' ? ".release" : "");
  }();
  return suffix;
}

}  // namespace testsupport
