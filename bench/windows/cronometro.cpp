// Console programs under Windows (or Wine), timed from CreateProcess to
// their end, each command line in turn, a pause between runs; then the
// median time of each, one line a command.  They inherit its standard
// handles.
// Usage: cronometro <rounds> <command line>...

#include <cstdio>
#include <string>
#include <vector>

#include "proceso.h"

namespace {

double Correr(const std::wstring& linea) {
  const Lanzado l = Lanzar(nullptr, linea, true);
  WaitForSingleObject(l.proceso.hProcess, INFINITE);
  const double ms = MsDesde(l.antes);
  Cerrar(l.proceso);
  return ms;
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
