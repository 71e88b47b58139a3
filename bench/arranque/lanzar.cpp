// Starts a program, with a library preloaded into it alone, and reports once
// it has ended the wall time from the start and its peak resident set:
// "<milliseconds> <KiB>".
// Usage: lanzar <library> <program> [arguments...]

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <library> <program> [arguments...]\n", argv[0]);
    return 2;
  }
  const auto inicio = std::chrono::steady_clock::now();
  const pid_t hijo = fork();
  if (hijo == 0) {
    setenv("LD_PRELOAD", argv[1], 1);
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  int estado = 0;
  rusage uso{};
  wait4(hijo, &estado, 0, &uso);
  const std::chrono::duration<double, std::milli> transcurrido =
      std::chrono::steady_clock::now() - inicio;
  std::printf("%.2f %ld\n", transcurrido.count(), uso.ru_maxrss);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : 1;
}
