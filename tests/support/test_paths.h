// Test support: where the tests find the program, its data and their artifacts.
#pragma once

#include <string>

namespace testsupport {

// The program under test: ZOVOZI_TEST_PROGRAM when set (the end-to-end tests
// run again against the Release binary that way), else this build's zovozi.
const std::string& program_path();
const std::string& data_dir();  // the bundled data folder (ZIVADUZ)
const std::string& test_data_dir();  // tests/data
const std::string& source_dir();  // the source tree (the README the tests follow)
const std::string& iges_checker_path();  // the OpenCASCADE IGES checker; empty when not built
const std::string& build_dir();  // this build's top folder; artifacts go under it
// build_dir()/artifacts, made on first use: pictures the tests keep for a look.
const std::string& artifacts_dir();
// "" in a run against this build's zovozi, ".release" in the run against
// the Release binary: both runs of one test program may run at once, so what
// a test keeps under a fixed name is kept under name + this.
const std::string& program_run_suffix();

}  // namespace testsupport
