// Start-up of a Windows program to its first painted frame, beside a
// baseline, run in turn, a pause between runs: from CreateProcess to the
// moment its thread first waits for input with nothing left to do
// (WaitForInputIdle), its window shown and painted; then its working set.
// Prints the medians.
// Usage: arranque <program.exe> <baseline.exe> [rounds]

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

Medida Arrancar(const std::wstring& programa) {
  STARTUPINFOW inicio{};
  inicio.cb = sizeof inicio;
  PROCESS_INFORMATION proceso{};
  std::wstring linea = L"\"" + programa + L"\"";
  LARGE_INTEGER frecuencia, antes, despues;
  QueryPerformanceFrequency(&frecuencia);
  QueryPerformanceCounter(&antes);
  if (!CreateProcessW(programa.c_str(), linea.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &inicio, &proceso)) {
    std::fprintf(stderr, "cannot start %ls\n", programa.c_str());
    std::exit(1);
  }
  WaitForInputIdle(proceso.hProcess, 30000);
  QueryPerformanceCounter(&despues);
  PROCESS_MEMORY_COUNTERS memoria{};
  GetProcessMemoryInfo(proceso.hProcess, &memoria, sizeof memoria);
  TerminateProcess(proceso.hProcess, 0);
  WaitForSingleObject(proceso.hProcess, 10000);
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
  const int rondas = argc > 3 ? _wtoi(argv[3]) : 15;
  std::vector<double> ms[2], mib[2];
  for (int r = 0; r < rondas + 1; ++r) {
    for (int i = 0; i < 2; ++i) {
      const Medida m = Arrancar(argv[1 + i]);
      if (r > 0) {  // the first round warms the prefix's caches up
        ms[i].push_back(m.ms);
        mib[i].push_back(m.mib);
      }
      Sleep(500);
    }
  }
  const double a = Mediana(ms[0]), b = Mediana(ms[1]);
  std::printf("start-up to the first painted frame: %.1f ms, baseline %.1f ms, ratio %.2f\n", a, b,
              a / b);
  std::printf("peak working set: %.1f MiB, baseline %.1f MiB, ratio %.2f\n", Mediana(mib[0]),
              Mediana(mib[1]), Mediana(mib[0]) / Mediana(mib[1]));
  return 0;
}
