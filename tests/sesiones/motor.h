// Long randomized sessions of a real window on offscreen: seeded, so that a
// seed and a count of actions replay the same session exactly.  After every
// action the window must be in a state that follows from its fields.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "conversion/hemisferio.h"
#include "ventana/ventana.h"

namespace sesion {

struct Resultado {
  std::vector<std::string> textos;  // in the order of Ventana::salidas
  Hemisferio hemisferio;
};

// What the session needs to know of a window.
struct Ventana {
  TForm* forma;
  std::vector<TEdit*> entradas;       // in the order Convertir reads them
  std::vector<TEdit*> sexagesimales;  // those under the "60 or more" rule
  std::vector<TEdit*> salidas;
  TLabel* hemisferio;
  TCheckBox* casilla;
  // The conversion of valid field values, as the window should show it.
  std::function<Resultado(const std::vector<std::int32_t>&, bool alEste, const std::string&)>
      convertir;
};

struct Figuras {
  std::uint64_t acciones = 0;
  std::uint64_t cajas = 0;
  std::uint64_t fallos = 0;
};

// Runs `acciones` user actions; stops at the first fault, which it describes
// in `informe` with the seed and the actions that led to it.
Figuras Ejecutar(const Ventana& ventana, std::uint64_t semilla, std::uint64_t acciones,
                 std::ostream& informe);

// The common command line of the session programs:
//   --semilla N  --acciones N
// Prints the figures; returns the process exit code.
int Principal(int argc, char** argv, const char* nombre,
              const std::function<Ventana(TApplication&)>& crear);

}  // namespace sesion
