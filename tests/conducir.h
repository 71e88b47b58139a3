// Drives a form of the window layer as a user would, the same way on every
// platform: keys through the platform's own path to the field that has the
// focus, pastes, clicks, the error box answered as it appears.  The checks
// of the layer's contract are written against this alone, so that they run
// unchanged on each back end (conducir_qt.cpp, windows/conducir_win32.cpp).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ventana/ventana.h"

namespace conducir {

// Handles whatever the window system has queued.
void Procesar();
// Shows the form and waits until it is the active window.
bool Mostrar(TForm& forma);
bool Activa(const TForm& forma);

// The tab stop of the form that has the keyboard focus, if any has.
TControl* ConFoco(const TForm& forma);
// Gives the field the focus with nothing selected, the cursor at the end.
void Enfocar(TEdit& campo);
// The selection, as character positions [desde, hasta); the cursor alone is
// an empty one.
std::pair<int, int> Seleccion(const TEdit& campo);
void Seleccionar(TEdit& campo, int desde, int hasta);

// A key that types no text of its own, or that the platform types a control
// character for, with its modifiers.
enum class Tecla {
  Retroceso,
  Intro,
  Escape,
  Tab,
  Espacio,
  Inicio,
  Fin,
  Izquierda,
  Supr,
  Insertar,
  F1
};
enum Modificador { Ninguno = 0, Mayusculas = 1, Control = 2, Alt = 4 };
void Pulsar(Tecla tecla, int modificadores = Ninguno);
// Ctrl with a letter, 'a' to 'z'.
void ConControl(char letra);
// Each character of the UTF-8 text, typed as a plain key into the field
// with the focus.
void Teclear(std::string_view utf8);

void PonerPortapapeles(std::string_view utf8);
// Pastes into the field with the focus through its own context menu, as a
// mouse user does.
void PegarConMenu(TEdit& campo);

// A click of the mouse on the box.
void Clic(TCheckBox& casilla);

struct Caja {
  std::string titulo;
  std::string texto;
  bool iconoDeError;
  std::vector<std::string> botones;
};

// While it lives, answers every error box the moment it appears and records
// what it showed.  `alVer` runs before the answer, with the box still open.
class ContestadorDeCajas {
 public:
  explicit ContestadorDeCajas(std::function<void()> alVer = {});
  ~ContestadorDeCajas();
  ContestadorDeCajas(const ContestadorDeCajas&) = delete;
  ContestadorDeCajas& operator=(const ContestadorDeCajas&) = delete;
  const std::vector<Caja>& Cajas() const { return cajas_; }
  // The boxes seen so far, forgotten here.
  std::vector<Caja> Tomar() { return std::exchange(cajas_, {}); }
  // Records a box: for the platform's side of the answerer.
  void Visto(Caja caja);

 private:
  struct Impl;
  std::vector<Caja> cajas_;
  std::function<void()> alVer_;
  Impl* impl_;
};

}  // namespace conducir
