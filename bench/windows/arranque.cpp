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

#include <cstdio>
#include <string>
#include <vector>

#include "proceso.h"

namespace {

struct Medida {
  double ms;
  double mib;
};

Medida Arrancar(const std::wstring& programa) {
  const Lanzado l = Lanzar(programa.c_str(), L"\"" + programa + L"\"", false);
  WaitForInputIdle(l.proceso.hProcess, 30000);
  const double ms = MsDesde(l.antes);
  PROCESS_MEMORY_COUNTERS memoria{};
  GetProcessMemoryInfo(l.proceso.hProcess, &memoria, sizeof memoria);
  TerminateProcess(l.proceso.hProcess, 0);
  WaitForSingleObject(l.proceso.hProcess, 10000);
  Cerrar(l.proceso);
  return {ms, static_cast<double>(memoria.PeakWorkingSetSize) / (1024.0 * 1024.0)};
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
