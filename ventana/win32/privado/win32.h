// The bridge between the window layer and the Win32 API: the native side of
// each control (its window), the conversions between UTF-8 and the UTF-16
// of the W functions, the fonts and colours, and the messages a form's
// window passes on to its controls.  Only the layer's own sources include
// it, and the tests that look behind the layer (target ventana_por_dentro).
#pragma once

// clang-format off
#include <windows.h>
// What needs windows.h first: the common controls, COM.
#include <commctrl.h>
#include <objbase.h>
// clang-format on

#include <string>
#include <string_view>
#include <vector>

#include "comun/despacho.h"
#include "utf16/utf16.h"
#include "ventana/ventana.h"

namespace ventana::detail {

// A control's window.  A window with no parent belongs to its peer; the
// others go with their parent's.
struct Peer {
  explicit Peer(HWND h) : hwnd(h) {}
  virtual ~Peer();
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // What a control does with the notifications its parent gets for it
  // (WM_COMMAND), and how it colours itself (WM_CTLCOLOR...).  Nothing by
  // default.
  virtual void Notificar(WORD /*codigo*/) {}
  virtual HBRUSH Colorear(HDC /*dc*/) { return nullptr; }
  virtual bool Dibujar(const DRAWITEMSTRUCT& /*dibujo*/) { return false; }

  // A control whose messages the layer sees first (Subclasificar): what it
  // does with one, passing it on to the control's own procedure with
  // Original.
  virtual LRESULT Atender(UINT mensaje, WPARAM w, LPARAM l) { return Original(mensaje, w, l); }
  LRESULT Original(UINT mensaje, WPARAM w, LPARAM l) {
    return CallWindowProcW(original, hwnd, mensaje, w, l);
  }

  HWND hwnd;
  WNDPROC original = nullptr;
  // What assistive technology is told of the control, told only once one
  // asks (WM_GETOBJECT): the services it goes through load COM, which a
  // start-up without a screen reader need not pay for.
  std::string nombreAccesible, descripcionAccesible;
  bool accesibleDicho = false;
};

// Puts the layer's procedure in front of the control's own, once: its
// messages go to the peer's Atender.  The peer is found in a table of the
// program's own, as the control is (ControlDe): under Wine a window
// property, and comctl32's subclassing, which keeps its chain in one, is a
// request to Wine's server at every message.
void Subclasificar(Peer& peer);

// --- Texts ----------------------------------------------------------------

// UTF-8 to UTF-16 and back, once, at the layer's edge.  A lone surrogate of
// a paste becomes U+FFFD.
inline std::wstring W(std::string_view utf8) {
  return utf16::DeUtf8(utf8);
}
inline std::string U(std::wstring_view texto) {
  return utf16::AUtf8(texto);
}
std::string TextoDe(HWND ventana);
void PonerTexto(HWND ventana, std::string_view utf8);

// --- Colours and fonts ----------------------------------------------------

COLORREF Resolver(TColor color);
// The background of the form a control is on (TForm::Props::Color), which
// every control without a colour of its own shows; the button face for a
// control on no form.
COLORREF ColorDelFormulario(const TControl& control);
// A brush of one colour, made once for the whole run.
HBRUSH Brocha(COLORREF color);

// The window font and its sizes: MS Sans Serif at the heights the forms
// name, Windows' own bitmap face; a close scalable face when the screen
// scales the window, where the bitmaps would stay small.  Made once, kept
// for the whole run.
HFONT FuenteDe(const TFont& font);

// Positions and sizes at 96 dots per inch, scaled to the screen's.
int Escalar(int pixeles);
RECT Rectangulo(const TBounds& bounds);

// The window of a control: a child of its parent's, in its place and with
// its text, or, for a control made with no parent (a test's), a hidden
// window of its own.
HWND CrearControl(const wchar_t* clase, std::string_view texto, DWORD estilo, DWORD extendido,
                  const TWinControl* padre, const TBounds& bounds);

// The window of a control's parent.
inline HWND HwndDe(const TWinControl* padre) {
  return padre != nullptr ? padre->Handle().hwnd : nullptr;
}
// The control a window belongs to, from a table of the program's own.
TControl* ControlDe(HWND ventana);
void Asociar(HWND ventana, TControl& control);
void Desasociar(HWND ventana, const TControl& control);

// Passes what a control's parent gets for it (commands, colours, drawing)
// to the control's peer: the form does, and so does a group box, whose own
// window procedure would drop them.
bool PasarAlControl(UINT mensaje, WPARAM w, LPARAM l, LRESULT& resultado);

// A 32 x 32 icon of an XPM picture, its None pixels transparent; nothing
// for a picture that cannot be read.
HICON CrearIcono(TXpm xpm);
// The icon the application was given (TApplication::SetIcon), if any.
HICON IconoDeLaAplicacion();

// The decimal separator of the user's regional settings.
std::string SeparadorDecimal();

// Gives a tab stop the keyboard focus, as Tab does: a field with its text
// all selected.
void Entrar(TControl& parada);

// Makes the tooltip window once the pointer first comes over a form.
void DespertarConsejos(HWND raiz);

// The accessible name and description of a control's window, for screen
// readers and UI Automation, as soon as one asks for them (WM_GETOBJECT,
// which the layer's procedure sees first).
void Accesible(Peer& peer);

}  // namespace ventana::detail

namespace ventana {

inline HWND Hwnd(const TControl& control) {
  return control.Handle().hwnd;
}

}  // namespace ventana
