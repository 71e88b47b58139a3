// The error box's rule for a message too wide for the screen, and for one
// that holds right-to-left text, which both back ends apply (comun/caja.h):
// here with a font where every character is one unit wide.

#include "comun/caja.h"

#include <gtest/gtest.h>

#include <string>

#include "ventana/ventana.h"

namespace {

ventana::detail::MedidasDeLaCaja Medidas(int ancho) {
  return {.ancho = ancho,
          .medir =
              [](std::string_view texto) {
                int n = 0;
                for (const char c : texto)
                  n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                return n;
              },
          .caracter = 1,
          .direccional = [](char32_t c) { return c == U'\u202E' || c == U'\u05D0'; }};
}

std::string Pegado(std::string_view texto) {
  return std::string(IsolateBegin) + std::string(texto) + std::string(IsolateEnd);
}

TEST(Caja, UnMensajeDemasiadoAnchoSeAcortaPorEnMedioDeLoPegado) {
  const std::string abc = "abcdefghijklmnopqrstuvwxyz";
  const struct {
    const char* nombre;
    std::string mensaje;
    int ancho;
    std::string esperado;
  } casos[] = {
      {"que cabe", "'" + Pegado(abc) + "' no vale", 40, "'" + Pegado(abc) + "' no vale"},
      {"lo pegado, en su medio", "'" + Pegado(abc) + "' no vale", 27,
       "'" + Pegado("abcdefg\u2026tuvwxyz") + "' no vale"},
      // However wide the rest, eight characters' room for what was pasted.
      {"ocho caracteres al menos", "'" + Pegado(abc) + "' " + std::string(100, 'x'), 21,
       "'" + Pegado("abc\u2026xyz") + "' " + std::string(100, 'x')},
      {"sin marcas, todo el mensaje en su medio", abc, 9, "abcd\u2026wxyz"},
      {"una letra de cada extremo no cabe: solo los puntos", abc, 2, "\u2026"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EXPECT_EQ(ventana::detail::MensajeDeLaCaja(caso.mensaje, Medidas(caso.ancho)), caso.esperado);
  }
}

TEST(Caja, UnMensajeConTextoDeDerechaAIzquierdaEmpiezaDeIzquierdaADerecha) {
  const std::string lrm = "\u200E";
  EXPECT_EQ(ventana::detail::MensajeDeLaCaja("'" + Pegado("\u202E12") + "'", Medidas(100)),
            lrm + "'" + Pegado("\u202E12") + "'");
  EXPECT_EQ(ventana::detail::MensajeDeLaCaja("\u05D0", Medidas(100)), lrm + "\u05D0");
  EXPECT_EQ(ventana::detail::MensajeDeLaCaja("'" + Pegado("12") + "'", Medidas(100)),
            "'" + Pegado("12") + "'");
}

}  // namespace
