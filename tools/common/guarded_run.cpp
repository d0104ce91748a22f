#include "tools/common/guarded_run.h"

#include <cstdio>
#include <exception>
#include <ios>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// Prints "error: <what>" (then ": <detail>" when there is one) as one line
// and gives the status of a failed run.
int stop(const char *what, const char *detail) {
  std::string line = std::string("error: ") + what;
  if (detail != nullptr && *detail != '\0') line += std::string(": ") + detail;
  for (char &c : line)
    if (c == '\n' || c == '\r') c = ' ';
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  return 1;
}

}  // namespace

int run_guarded(ProgramBody body, int argc, char **argv) {
  try {
    return body(argc, argv);
  } catch (const std::bad_alloc &) {
    return stop("not enough memory", nullptr);
  } catch (const std::length_error &e) {
    return stop("size beyond reach", e.what());
  } catch (const std::ios_base::failure &e) {
    return stop("input or output failed", e.what());
  } catch (const std::exception &e) {
    return stop("unexpected failure", e.what());
  } catch (...) {
    return stop("unexpected failure", nullptr);
  }
}
