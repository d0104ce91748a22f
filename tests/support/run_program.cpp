/*
 * Runs a built program, or a function, in a forked child inside a fresh temporary directory and
 * reports the outcome. run_program fills the directory with the given input files and then execs
 * the program. run_in_child calls the function instead. Both go through runForked, which sends the
 * child's output to files in a second directory and waits for the child. It then decodes the
 * status and collects each regular file in the work directory that is new or differs from its
 * input. TempDir removes both directories when it is destroyed, so all results are read into
 * RunResult before the functions return.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

std::string program_path(const std::string &name) { return std::string(VORLIX_BIN_DIR) + "/" + name; }

std::string test_data(const std::string &name) { return std::string(VORLIX_TEST_DATA_DIR) + "/" + name; }

std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

TempDir::TempDir() {
  std::string tmpl = (fs::temp_directory_path() / "vorlix-test-XXXXXX").string();
  // mkdtemp overwrites the XXXXXX in the buffer, so tmpl then holds the created directory's name.
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ec);
}

namespace {

int decodeStatus(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  // Follows the shell convention, so a child killed by signal 9 reports 137.
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return -1;
}

// Forks; the child runs body in `dir` with stdout and stderr sent to files.
RunResult runForked(const std::string &dir, const std::function<void()> &body,
                    const std::map<std::string, std::string> &inputs) {
  // Capture files live outside the work directory, so stdout and stderr never show up in
  // RunResult::files.
  TempDir capture;
  const std::string outPath = capture.file("stdout"), errPath = capture.file("stderr");
  // Flushing before fork keeps the parent's buffered output from being written a second time by
  // the child.
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // chdir runs only in the child, so the parent's working directory stays as it was. Any setup
    // failure exits with 127.
    if (out < 0 || err < 0 || chdir(dir.c_str()) != 0) _exit(127);
    dup2(out, 1);
    dup2(err, 2);
    body();
    std::fflush(stdout);
    std::fflush(stderr);
    // _exit skips the child's static destructors and atexit handlers, which is why the streams are
    // flushed by hand just before it.
    _exit(0);
  }
  int raw = 0;
  waitpid(pid, &raw, 0);
  RunResult r;
  r.status = decodeStatus(raw);
  r.out = read_file(outPath);
  r.err = read_file(errPath);
  for (const auto &entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::string rel = fs::relative(entry.path(), dir).string();
    std::string text = read_file(entry.path().string());
    auto in = inputs.find(rel);
    // An input file left byte-identical is omitted, so files lists only what the run created or
    // changed.
    if (in == inputs.end() || in->second != text) r.files[rel] = std::move(text);
  }
  return r;
}

}  // namespace

RunResult run_program(const std::string &name, const std::vector<std::string> &args,
                      const std::map<std::string, std::string> &inputs) {
  TempDir work;
  for (const auto &[file, text] : inputs) {
    // Input names may contain directories, such as dir/keep, so parent directories are created
    // first.
    fs::create_directories(fs::path(work.file(file)).parent_path());
    write_file(work.file(file), text);
  }
  const std::string path = program_path(name);
  return runForked(work.path(), [&] {
    std::vector<char *> argv;
    // argv[0] is the bare name, while execv is given the full path computed in the parent before
    // the fork.
    argv.push_back(const_cast<char *>(name.c_str()));
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    // Reached only when execv fails, which gives the same 127 as a failed child setup.
    _exit(127);
  }, inputs);
}

RunResult run_in_child(const std::function<void()> &fn) {
  TempDir work;
  return runForked(work.path(), fn, {});
}
