#pragma once
// Running built programs and library code in a child process for tests.

#include <functional>
#include <map>
#include <string>
#include <vector>

struct RunResult {
  std::string out;    // standard output
  std::string err;    // standard error
  int status = -1;    // exit status, or 128 + signal number
  std::map<std::string, std::string> files;  // files in the work directory that are new or changed
};

// Path of a built program.
std::string program_path(const std::string &name);
// Path of a file under tests/data.
std::string test_data(const std::string &name);
std::string read_file(const std::string &path);
void write_file(const std::string &path, const std::string &text);

// Runs program `name` (argv[0] is the bare name) with `args` in a fresh
// temporary directory holding `inputs` (file name -> contents).
RunResult run_program(const std::string &name, const std::vector<std::string> &args,
                      const std::map<std::string, std::string> &inputs = {});

// Runs fn in a forked child with its own working directory; the child exits
// with 0 when fn returns. Captures what it prints and its status.
RunResult run_in_child(const std::function<void()> &fn);

// A fresh temporary directory removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;
  const std::string &path() const { return path_; }
  std::string file(const std::string &name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
