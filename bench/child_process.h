#pragma once
// A measure run in a child process of its own, so that the peak memory it
// reports belongs to that measure alone.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

struct ChildUsage {
  int status;           // exit status, -1 when the child did not exit
  double cpuSeconds;    // user + system time: on a loaded machine the wall time also counts waiting for a core
  double peakMegabytes; // ru_maxrss
};

// Runs fn in a forked child (standard output flushed before and after) and
// waits for it.
inline ChildUsage runInChild(const std::function<void()> &fn) {
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    fn();
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  const auto seconds = [](const timeval &t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, seconds(usage.ru_utime) + seconds(usage.ru_stime),
          usage.ru_maxrss / 1024.0};
}
