// The CSV reader on any bytes and any delimiter: it never crashes nor reads
// past the input; the text cut into blocks of any size, each read alone,
// reads as it reads whole; a text with no quote in it is split as the
// plain definition splits it, a line a record and a field between
// delimiters; a record's first fields, as PrimerosCampos gives them, read
// back as those fields; and fields the writer wrote read back as
// themselves.

#include "lote/csv.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/comun.h"
#include "lote/bloques.h"
#include "lote/codificacion.h"

namespace {

struct Leido {
  std::string crudo;
  std::vector<std::string> campos;
  std::uint64_t linea;
  bool crlf;
  lote::Registro::Fallo fallo;
};

std::vector<Leido> Leer(std::string_view texto, char d, std::uint64_t linea = 1) {
  std::vector<Leido> leidos;
  lote::LectorCsv lector(texto, d, linea);
  lote::Registro r;
  while (lector.Siguiente(r)) {
    leidos.push_back(
        {std::string(r.crudo), {r.campos.begin(), r.campos.end()}, r.linea, r.crlf, r.fallo});
  }
  return leidos;
}

// Through the block reader: the header, then each block read alone from
// the line it starts on.
std::vector<Leido> LeerEnBloques(std::string texto, char d, std::size_t bloque) {
  std::vector<Leido> leidos;
  if (texto.empty()) return leidos;
  std::FILE* f = fmemopen(texto.data(), texto.size(), "rb");
  fuzz::Exigir(f != nullptr);
  lote::LectorDeBloques bloques(f, "fuzz", bloque);
  std::string trozo;
  fuzz::Exigir(bloques.Cabecera(d, trozo));
  std::uint64_t linea = 1;
  do {
    for (Leido& l : Leer(trozo, d, linea))
      leidos.push_back(std::move(l));
    linea += static_cast<std::uint64_t>(std::count(trozo.begin(), trozo.end(), '\n'));
  } while (bloques.Siguiente(trozo));
  std::fclose(f);
  return leidos;
}

// A line a record, one CR before its line feed (or before the end) left
// out; its fields what lies between the delimiters.
std::vector<Leido> PartirSinComillas(std::string_view texto, char d) {
  std::vector<Leido> partes;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fin = texto.find('\n', inicio);
    if (fin == texto.npos) fin = texto.size();
    std::string_view linea = texto.substr(inicio, fin - inicio);
    const bool crlf = linea.ends_with('\r');
    if (crlf) linea.remove_suffix(1);
    Leido l{std::string(linea), {}, partes.size() + 1, crlf, lote::Registro::Fallo::Ninguno};
    std::size_t campo = 0;
    while (true) {
      const std::size_t delimitador = linea.find(d, campo);
      l.campos.emplace_back(linea.substr(campo, delimitador - campo));
      if (delimitador == linea.npos) break;
      campo = delimitador + 1;
    }
    partes.push_back(std::move(l));
    inicio = fin + 1;
  }
  return partes;
}

bool Iguales(const Leido& a, const Leido& b) {
  return a.crudo == b.crudo && a.campos == b.campos && a.linea == b.linea && a.crlf == b.crlf &&
         a.fallo == b.fallo;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  fuzz::Bytes bytes(datos, tamano);
  char d = static_cast<char>(bytes.Tomar<std::uint8_t>());
  // A quote or a line end cannot delimit fields.
  if (d == '"' || d == '\n' || d == '\r') d = ',';
  const std::size_t corte = bytes.Tomar<std::uint16_t>();
  // Small blocks, so that records straddle them as a large file's do.
  const std::size_t bloque = 1 + bytes.Tomar<std::uint8_t>() % 64;
  const std::size_t usados = std::min<std::size_t>(tamano, 4);
  const std::string texto(reinterpret_cast<const char*>(datos) + usados, tamano - usados);

  const std::vector<Leido> leidos = Leer(texto, d);
  // (A text with UTF-16's mark is read in UTF-16 by the block reader.)
  if (!lote::MarcaUtf16(texto)) {
    const std::vector<Leido> enBloques = LeerEnBloques(texto, d, bloque);
    fuzz::Exigir(enBloques.size() == leidos.size());
    for (std::size_t i = 0; i < leidos.size(); ++i)
      fuzz::Exigir(Iguales(enBloques[i], leidos[i]));
  }
  for (const Leido& l : leidos) {
    if (l.fallo == lote::Registro::Fallo::ComillaSinCerrar) continue;
    fuzz::Exigir(lote::PrimerosCampos(l.crudo, l.campos.size(), d) == l.crudo);
    for (std::size_t n = 1; n < l.campos.size(); ++n) {
      // Read back with an empty field after them, so that the end of the
      // text (a CR there is a line end's) does not touch the last of them.
      const std::string primeros = std::string(lote::PrimerosCampos(l.crudo, n, d)) + d + '\n';
      const std::vector<Leido> otra = Leer(primeros, d);
      std::vector<std::string> esperados(l.campos.begin(), l.campos.begin() + n);
      esperados.emplace_back();
      fuzz::Exigir(otra.size() == 1 && otra[0].campos == esperados);
    }
  }
  if (texto.find('"') == std::string::npos) {
    const std::vector<Leido> esperados = PartirSinComillas(texto, d);
    fuzz::Exigir(leidos.size() == esperados.size());
    for (std::size_t i = 0; i < leidos.size(); ++i)
      fuzz::Exigir(Iguales(leidos[i], esperados[i]));
  }

  // Two fields, whatever they hold, written and read back.
  const std::string_view a = std::string_view(texto).substr(0, corte % (texto.size() + 1));
  const std::string_view b = std::string_view(texto).substr(a.size());
  std::string escrito;
  lote::EscribirCampo(escrito, a, d);
  escrito += d;
  lote::EscribirCampo(escrito, b, d);
  escrito += '\n';
  const std::vector<Leido> vuelta = Leer(escrito, d);
  fuzz::Exigir(vuelta.size() == 1);
  fuzz::Exigir(vuelta[0].fallo == lote::Registro::Fallo::Ninguno);
  fuzz::Exigir(vuelta[0].campos == std::vector<std::string>{std::string(a), std::string(b)});
  return 0;
}
