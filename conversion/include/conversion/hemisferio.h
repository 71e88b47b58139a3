// The side of Greenwich on which a converted longitude lies.  How a window
// shows it (its colour) is the window's business, not the calculations'.
#pragma once

#include <string_view>

enum class Hemisferio { Este, Oeste };

// "Este" or "Oeste".
std::string_view Texto(Hemisferio h);
