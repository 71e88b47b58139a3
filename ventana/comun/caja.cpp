#include "comun/caja.h"

#include <algorithm>
#include <vector>

#include "ventana/ventana.h"

namespace ventana::detail {

namespace {

constexpr std::string_view Puntos = "\u2026";
constexpr std::string_view DeIzquierdaADerecha = "\u200E";
// What is kept of the pasted text however wide the rest is.
constexpr int CaracteresQueQuedan = 8;

// Where each character of a UTF-8 text starts, and its end.
std::vector<std::size_t> Caracteres(std::string_view texto) {
  std::vector<std::size_t> inicios;
  for (std::size_t i = 0; i < texto.size(); ++i)
    if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) inicios.push_back(i);
  inicios.push_back(texto.size());
  return inicios;
}

// The text with its middle elided, as many characters of each end as fit
// in `ancho`; the text itself when it fits.
std::string EnMedio(std::string_view texto, int ancho, const MedidasDeLaCaja& m) {
  if (m.medir(texto) <= ancho) return std::string(texto);
  const std::vector<std::size_t> c = Caracteres(texto);
  const std::size_t n = c.size() - 1;
  const auto recorte = [&](std::size_t k) {
    return std::string(texto.substr(0, c[k])) + std::string(Puntos) +
           std::string(texto.substr(c[n - k]));
  };
  // The most characters of each end that fit: a binary search on how many.
  std::size_t bajo = 0, alto = n / 2;
  while (bajo < alto) {
    const std::size_t medio = (bajo + alto + 1) / 2;
    if (m.medir(recorte(medio)) <= ancho) {
      bajo = medio;
    } else {
      alto = medio - 1;
    }
  }
  return recorte(bajo);
}

char32_t Decodificar(std::string_view texto, std::size_t& i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(texto[k]); };
  const unsigned char c = b(i);
  int mas = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
  char32_t v = mas == 0 ? c : mas == 1 ? c & 0x1F : mas == 2 ? c & 0x0F : c & 0x07;
  ++i;
  for (; mas > 0 && i < texto.size() && (b(i) & 0xC0) == 0x80; --mas, ++i)
    v = (v << 6) | (b(i) & 0x3F);
  return v;
}

}  // namespace

std::string MensajeDeLaCaja(std::string_view mensaje, const MedidasDeLaCaja& m) {
  std::string texto(mensaje);
  if (m.medir(mensaje) > m.ancho) {
    const std::size_t inicio = mensaje.find(IsolateBegin);
    const std::size_t fin = mensaje.rfind(IsolateEnd);
    if (inicio == std::string_view::npos || fin == std::string_view::npos || fin < inicio) {
      texto = EnMedio(mensaje, m.ancho, m);
    } else {
      const std::string_view antes = mensaje.substr(0, inicio + IsolateBegin.size());
      const std::string_view despues = mensaje.substr(fin);
      const std::string_view dentro = mensaje.substr(antes.size(), fin - antes.size());
      const int cabe = std::max(m.ancho - m.medir(std::string(antes) + std::string(despues)),
                                m.caracter * CaracteresQueQuedan);
      texto = std::string(antes) + EnMedio(dentro, cabe, m) + std::string(despues);
    }
  }
  for (std::size_t i = 0; i < texto.size();) {
    if (m.direccional(Decodificar(texto, i))) return std::string(DeIzquierdaADerecha) + texto;
  }
  return texto;
}

}  // namespace ventana::detail
