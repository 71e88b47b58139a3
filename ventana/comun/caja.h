// The error box's message as every back end shows it: shortened where it is
// too wide for the screen, and laid out left to right.  The rule is the
// layer's; the measuring, in the box's own font, and the reading of a
// character's direction are the back end's, passed in.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ventana::detail {

struct MedidasDeLaCaja {
  // How wide the message may be: two thirds of the screen's work area.
  int ancho = 0;
  // A UTF-8 text's width in the box's font.
  std::function<int(std::string_view)> medir;
  // The width of an average character of that font.
  int caracter = 0;
  // Whether a character is right-to-left or a directional control.
  std::function<bool(char32_t)> direccional;
};

// A message wider than medidas.ancho has the text between the contract's
// IsolateBegin and IsolateEnd (what the user pasted) elided in its middle,
// so that the rest, the end of the message above all, stays in sight; at
// least eight average characters of it are kept.  A message without those
// marks is elided in its own middle.  A message that holds right-to-left
// text or a directional control starts with a left-to-right mark: a box
// takes its paragraph's direction from the first strong character, and a
// mark in a paste would otherwise turn the whole message round.
std::string MensajeDeLaCaja(std::string_view mensaje, const MedidasDeLaCaja& medidas);

}  // namespace ventana::detail
