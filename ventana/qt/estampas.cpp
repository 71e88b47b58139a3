// A bitmap face's sizes as faces of one size each.  Qt reads a file's first
// size only (it takes fontconfig's first pixel size), so the window font's
// 10- and 12-point sizes would never be drawn; each copy keeps the whole file
// and lists one size in its bitmap location table, which is all FreeType
// reads the sizes from.  The copies live in memory: nothing is written out.

#include <cstdint>

#include "privado/qt.h"

namespace ventana::detail {
namespace {

// The sfnt table directory and the bitmap location table ('EBLC').
constexpr qsizetype Cabecera = 12;
constexpr qsizetype Entrada = 16;
constexpr qsizetype CabeceraEblc = 8;
constexpr qsizetype Tamano = 48;
// Within a size record: the horizontal line metrics' ascender and ppemY.
constexpr qsizetype Ascendente = 16;
constexpr qsizetype PixelesPorEme = 45;

std::uint32_t Leer32(const QByteArray& datos, qsizetype en) {
  const auto* p = reinterpret_cast<const unsigned char*>(datos.constData()) + en;
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint16_t Leer16(const QByteArray& datos, qsizetype en) {
  const auto* p = reinterpret_cast<const unsigned char*>(datos.constData()) + en;
  return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

void Escribir32(QByteArray& datos, qsizetype en, std::uint32_t valor) {
  for (int i = 0; i < 4; ++i)
    datos[en + i] = static_cast<char>(valor >> (24 - 8 * i) & 0xFF);
}

}  // namespace

std::vector<Estampa> SepararEstampas(const QByteArray& fuente) {
  if (fuente.size() < Cabecera) return {};
  const qsizetype tablas = Leer16(fuente, 4);
  if (Cabecera + tablas * Entrada > fuente.size()) return {};
  qsizetype eblc = -1;
  qsizetype largo = 0;
  for (qsizetype i = 0; i < tablas; ++i) {
    const qsizetype entrada = Cabecera + i * Entrada;
    if (fuente.mid(entrada, 4) != "EBLC") continue;
    eblc = Leer32(fuente, entrada + 8);
    largo = Leer32(fuente, entrada + 12);
  }
  if (eblc < 0 || largo < CabeceraEblc || eblc > fuente.size() - largo) return {};
  const qsizetype tamanos = Leer32(fuente, eblc + 4);
  if (tamanos > (largo - CabeceraEblc) / Tamano) return {};

  std::vector<Estampa> estampas;
  for (qsizetype i = 0; i < tamanos; ++i) {
    const qsizetype registro = eblc + CabeceraEblc + i * Tamano;
    Estampa estampa;
    // The size's ascent is the character height that a negative font height
    // names (11, 13 and 16 pixels for the 8-, 10- and 12-point sizes).
    estampa.altura = static_cast<signed char>(fuente[registro + Ascendente]);
    estampa.pixeles = static_cast<unsigned char>(fuente[registro + PixelesPorEme]);
    estampa.datos = fuente;
    // The size's record becomes the first and only one; the records point
    // into the table from its start, so the copy still finds its glyphs.
    estampa.datos.replace(eblc + CabeceraEblc, Tamano, fuente.mid(registro, Tamano));
    Escribir32(estampa.datos, eblc + 4, 1);
    estampas.push_back(std::move(estampa));
  }
  return estampas;
}

}  // namespace ventana::detail
