// What the Windows benchmarks share: a program started and timed from the
// moment before its CreateProcess, and the median of the rounds.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

struct Lanzado {
  PROCESS_INFORMATION proceso;
  LARGE_INTEGER antes;
};

// Ends the benchmark when the program cannot be started: a time without
// it would be no time.
inline Lanzado Lanzar(const wchar_t* programa, std::wstring linea, bool heredar) {
  STARTUPINFOW inicio{};
  inicio.cb = sizeof inicio;
  Lanzado l{};
  QueryPerformanceCounter(&l.antes);
  if (!CreateProcessW(programa, linea.data(), nullptr, nullptr, heredar, 0, nullptr, nullptr,
                      &inicio, &l.proceso)) {
    std::fprintf(stderr, "cannot start %ls\n", linea.c_str());
    std::exit(1);
  }
  return l;
}

inline double MsDesde(const LARGE_INTEGER& antes) {
  LARGE_INTEGER frecuencia, ahora;
  QueryPerformanceCounter(&ahora);
  QueryPerformanceFrequency(&frecuencia);
  return 1000.0 * static_cast<double>(ahora.QuadPart - antes.QuadPart) /
         static_cast<double>(frecuencia.QuadPart);
}

inline void Cerrar(const PROCESS_INFORMATION& p) {
  CloseHandle(p.hThread);
  CloseHandle(p.hProcess);
}

inline double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
