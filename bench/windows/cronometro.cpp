// Console programs under Windows (or Wine), timed from CreateProcess to
// their end, each command line in turn, a pause between runs; then the
// medians of the time and of the peak working set, one line a command.
// Usage: cronometro <rounds> <command line>...

// clang-format off
#include <windows.h>
// What needs windows.h first.
#include <psapi.h>
// clang-format on

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Medida {
  double ms;
  double mib;
};

Medida Correr(std::wstring linea) {
  STARTUPINFOW inicio{};
  inicio.cb = sizeof inicio;
  PROCESS_INFORMATION proceso{};
  LARGE_INTEGER frecuencia, antes, despues;
  QueryPerformanceFrequency(&frecuencia);
  QueryPerformanceCounter(&antes);
  if (!CreateProcessW(nullptr, linea.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &inicio,
                      &proceso)) {
    std::fprintf(stderr, "cannot start %ls\n", linea.c_str());
    std::exit(1);
  }
  WaitForSingleObject(proceso.hProcess, INFINITE);
  QueryPerformanceCounter(&despues);
  PROCESS_MEMORY_COUNTERS memoria{};
  GetProcessMemoryInfo(proceso.hProcess, &memoria, sizeof memoria);
  CloseHandle(proceso.hThread);
  CloseHandle(proceso.hProcess);
  return {1000.0 * static_cast<double>(despues.QuadPart - antes.QuadPart) /
              static_cast<double>(frecuencia.QuadPart),
          static_cast<double>(memoria.PeakWorkingSetSize) / (1024.0 * 1024.0)};
}

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  const int rondas = _wtoi(argv[1]);
  std::vector<std::vector<double>> ms(static_cast<std::size_t>(argc - 2)),
      mib(static_cast<std::size_t>(argc - 2));
  for (int r = 0; r < rondas; ++r) {
    for (int i = 2; i < argc; ++i) {
      const Medida m = Correr(argv[i]);
      ms[static_cast<std::size_t>(i - 2)].push_back(m.ms);
      mib[static_cast<std::size_t>(i - 2)].push_back(m.mib);
      Sleep(200);
    }
  }
  for (std::size_t i = 0; i < ms.size(); ++i)
    std::printf("%.1f ms %.1f MiB\n", Mediana(ms[i]), Mediana(mib[i]));
  return 0;
}
