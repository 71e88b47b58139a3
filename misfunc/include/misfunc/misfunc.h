// What the two windows share: the small helpers Elegir, SoloDigitos and
// EstaVacio; the input rules their edit fields follow (the key filter, the
// sexagesimal rule and the free rule) and the reading of a field as an
// integer; and how a window names its fields and shows the hemisphere.  The
// rules act on a field only through the layer's read, replace and
// select-all, and leave the recomputation to the window, which runs it after
// a rule returns.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "conversion/hemisferio.h"
#include "ventana/ventana.h"

// A copy of siVerdadero when condicion holds, of siFalso otherwise.
template <class T>
T Elegir(bool condicion, const T& siVerdadero, const T& siFalso) {
  return condicion ? siVerdadero : siFalso;
}

// True when texto is not empty and every character is an ASCII digit.
bool SoloDigitos(std::string_view texto);
bool EstaVacio(std::string_view texto);

// The field whose event ran a handler.
TEdit& CampoDe(TObject* sender);

// The field's text read as an integer; throws ErrorConversion naming the
// text, between the window layer's IsolateBegin and IsolateEnd, when it is
// not one.
std::int32_t EnteroDe(const TEdit& campo);

// The key filter: digits and Backspace pass; every other character (letters,
// signs, blanks, the clipboard's control characters) is dropped.  Then, in a
// field that is empty, whatever key is left becomes the digit 0, Backspace
// and a dropped key included.
void FiltrarTecla(const TEdit& campo, char32_t& tecla);

// The rule of a degree, minute or second field: an emptied field becomes
// "0"; a value of 60 or more becomes "00", all selected, so that the next
// digit replaces it.  Throws ErrorConversion for a text that is not an
// integer, before anything is recomputed.
void ReglaSexagesimal(TEdit& campo);

// The rule of the other numeric fields: an emptied field becomes "0".
void ReglaLibre(TEdit& campo);

// Names the degree, minute, second and (when given) hundredth fields of one
// coordinate for assistive technology, as "Grados, <grupo>, <coordenada>".
void NombrarCoordenada(std::initializer_list<TEdit*> campos, std::string_view grupo,
                       std::string_view coordenada);

// The hemisphere label: its text, and its colour, red for Este and blue for
// Oeste.
void MostrarHemisferio(TLabel& etiqueta, Hemisferio hemisferio);
