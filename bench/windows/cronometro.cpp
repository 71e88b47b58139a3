// Console programs under Windows (or Wine), timed from CreateProcess to
// their end, each command line in turn, a pause between runs; then the
// median time of each, one line a command.  They inherit its standard
// handles.
// Usage: cronometro <rounds> <command line>...

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double Correr(std::wstring linea) {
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
  CloseHandle(proceso.hThread);
  CloseHandle(proceso.hProcess);
  return 1000.0 * static_cast<double>(despues.QuadPart - antes.QuadPart) /
         static_cast<double>(frecuencia.QuadPart);
}

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  const int rondas = _wtoi(argv[1]);
  std::vector<std::vector<double>> ms(static_cast<std::size_t>(argc - 2));
  for (int r = 0; r < rondas; ++r) {
    for (int i = 2; i < argc; ++i) {
      ms[static_cast<std::size_t>(i - 2)].push_back(Correr(argv[i]));
      Sleep(200);
    }
  }
  for (const std::vector<double>& m : ms)
    std::printf("%.1f ms\n", Mediana(m));
  return 0;
}
