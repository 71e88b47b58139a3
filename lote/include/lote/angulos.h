// The texts a coordinate file may hold besides the window's fields: angles in
// decimal or sexagesimal degrees, decimal numbers, and the east-of-Madrid box.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lote {

enum class Eje { Longitud, Latitud };

// An angle in degrees, or why the text is not one.
struct Angulo {
  double grados = 0;
  std::string error;  // empty when the text was read
};

// Reads an angle, with leading and trailing blanks ignored:
//  - decimal degrees, with '.' or ',' as decimal mark and an optional sign:
//    "-3.687", "40,4083";
//  - sexagesimal: degrees, then optionally minutes, then seconds, each
//    marked (°, º, ˚; ', ′, ’; ", ″, ”) or separated by blanks or ':', a
//    mark after its number or after blanks, only the last part with
//    decimals, and the hemisphere before or after, as a letter or as the
//    word the BOE prints, in any case and with or without accents: E or
//    Este (+), O, Oeste or W (-) for a longitude, N or Norte (+), S or Sur
//    (-) for a latitude: "3°41'16.50\"W", "3 41 16,5 O", "3:41:16.5 E",
//    "40°24'30\"N", "0° 10’ Oeste", "40° 40’ Norte".
// A sign and a hemisphere together, two hemispheres, another axis's
// hemisphere, minutes or seconds of 60 or more, a longitude beyond 180° or
// a latitude beyond 90° are errors, each said as such.  The text is UTF-8
// (a Windows-1252 record is decoded first: its ’ and ” are 0x92 and 0x94).
Angulo LeerAngulo(std::string_view texto, Eje eje);

// A decimal number, '.' or ',' as decimal mark, blanks around ignored;
// nothing when the text is not one.
std::optional<double> LeerDecimal(std::string_view texto);

// The east-of-Madrid box: true for 1, sí, s, true, Este, E; false for 0, no,
// n, false, Oeste, O, W; in any case, with or without accents ("Si",
// "SÍ"), blanks around ignored.  Nothing otherwise.  UTF-8.
std::optional<bool> LeerEste(std::string_view texto);

}  // namespace lote
