/*
 * Checks that run_guarded turns exceptions escaping a program body into one "error:" line on
 * stdout with status 1, and passes the body's own return value through otherwise. Each body runs
 * in a child process, so the exit status and captured output can be compared.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "tools/common/guarded_run.h"

namespace {

// Runs `body` guarded in a child; the child's status is the guarded result.
RunResult runGuarded(ProgramBody body) {
  // The lambda runs in the child, so body is captured by value.
  return run_in_child([body] {
    char name[] = "program";
    char *argv[] = {name, nullptr};
    const int status = run_guarded(body, 1, argv);
    std::fflush(stdout);
    // _exit skips stream flushing at exit, hence the fflush first; the status becomes r.status.
    _exit(status);
  });
}

}  // namespace

TEST(GuardedRun, EscapingExceptionsEndWithOneLine) {
  struct Case {
    const char *what;
    ProgramBody body;
    std::string out;
    int status = 1;
  };
  const Case cases[] = {
      {"memory", [](int, char **) -> int {
         std::puts("reading in.obj");
         throw std::bad_alloc();
       },
       "reading in.obj\nerror: not enough memory\n"},
      {"container size", [](int, char **) -> int {
         std::vector<int> v;
         // Asking for more than max_size throws std::length_error, whose text ends the expected
         // line.
         v.reserve(v.max_size() + 1);
         return 0;
       },
       "error: size beyond reach: vector::reserve\n"},
      {"other exception, two lines of text", [](int, char **) -> int { throw std::runtime_error("first\nsecond"); },
       "error: unexpected failure: first second\n"},
      {"not an exception", [](int, char **) -> int { throw 42; }, "error: unexpected failure\n"},
      {"no exception", [](int, char **argv) -> int {
         std::printf("%s ends\n", argv[0]);
         return 3;
       },
       "program ends\n", 3},
  };
  for (const Case &c : cases) {
    RunResult r = runGuarded(c.body);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.out, c.out) << c.what;
    EXPECT_TRUE(r.err.empty()) << c.what << ": " << r.err;
  }
}

TEST(GuardedRun, FailedStreamEndsWithOneLine) {
  // Reading a directory through a stream throws from inside the library.
  RunResult r = runGuarded([](int, char **) -> int {
    std::ifstream in(".", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return 0;
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("error: input or output failed: ", 0), 0u) << r.out;
  // The only newline is the last character, so the message is exactly one line.
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
  EXPECT_TRUE(r.err.empty()) << r.err;
}
