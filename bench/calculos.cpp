// What one recomputation costs in the calculations, against the bare
// standard conversions they are built on.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <string>

#include "conversion/datum.h"
#include "conversion/meridiano.h"
#include "conversion/numeros.h"

namespace {

void ConvertirDatumConSusTextos(benchmark::State& estado) {
  // Positional, in the member order of EntradaDatum: longitude 3 41 16.50 not east, latitude 40 24
  // 30.00, altitude 525.
  EntradaDatum entrada{3, 41, 16, 50, false, 40, 24, 30, 0, 525};
  for (auto _ : estado) {
    // Marking the input on every pass keeps the compiler from folding the conversion out of the
    // loop.
    benchmark::DoNotOptimize(entrada);
    // Always with "," as the separator, so the output path for the separator is fixed across runs.
    SalidaDatum salida = ConvertirDatum(entrada, ",");
    benchmark::DoNotOptimize(salida);
  }
}
BENCHMARK(ConvertirDatumConSusTextos);

void ConvertirMeridianoConSusTextos(benchmark::State& estado) {
  // Positional: 3 degrees, 41 minutes, 17 seconds, not east.
  EntradaMeridiano entrada{3, 41, 17, false};
  for (auto _ : estado) {
    benchmark::DoNotOptimize(entrada);
    SalidaMeridiano salida = ConvertirMeridiano(entrada, ",");
    benchmark::DoNotOptimize(salida);
  }
}
BENCHMARK(ConvertirMeridianoConSusTextos);

void TextoNumeroDeUnosSegundos(benchmark::State& estado) {
  // 3463 / 100.0 gives 34.63, a seconds value with hundredths.
  double segundos = 3463 / 100.0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(segundos);
    std::string texto = TextoNumero(segundos, ",");
    benchmark::DoNotOptimize(texto);
  }
}
BENCHMARK(TextoNumeroDeUnosSegundos);

// The baseline: the same value, same precision, into a std::string, with
// nothing of ours around it.
void ToCharsDeLosMismosSegundos(benchmark::State& estado) {
  double segundos = 3463 / 100.0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(segundos);
    char buffer[32];
    // General format at 15 significant digits; the buffer of 32 is ample for that.
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, segundos, std::chars_format::general, 15);
    std::string texto(buffer, r.ptr);
    benchmark::DoNotOptimize(texto);
  }
}
BENCHMARK(ToCharsDeLosMismosSegundos);

void EnteroDeCampoDeUnCampo(benchmark::State& estado) {
  // "525" is the altitude field's default text.
  std::string texto = "525";
  for (auto _ : estado) {
    benchmark::DoNotOptimize(texto);
    std::int32_t valor = EnteroDeCampo(texto);
    benchmark::DoNotOptimize(valor);
  }
}
BENCHMARK(EnteroDeCampoDeUnCampo);

void FromCharsDelMismoCampo(benchmark::State& estado) {
  std::string texto = "525";
  for (auto _ : estado) {
    benchmark::DoNotOptimize(texto);
    std::int32_t valor = 0;
    // The result of from_chars is not checked; "525" always fits an int32.
    std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    benchmark::DoNotOptimize(valor);
  }
}
BENCHMARK(FromCharsDelMismoCampo);

}  // namespace

// Supplies main, which runs every registered benchmark.
BENCHMARK_MAIN();
