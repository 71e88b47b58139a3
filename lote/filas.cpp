#include "lote/filas.h"

namespace lote {

namespace {

Resultado Fallida(std::string error) {
  Resultado r;
  r.error = std::move(error);
  return r;
}

}  // namespace

Filas::Filas(const Formato& formato, const Destino* destino, const Lambert* lambert)
    : formato_(formato),
      destino_(destino),
      // On the way there, PROJ takes the whole block after the formula
      // (LlevarADestino), not each row.
      conversion_{.metodo = formato.metodo,
                  .destino = formato.sentido == Sentido::HaciaMadrid ? destino : nullptr,
                  .separador = formato.decimal,
                  .sentido = formato.sentido,
                  .lambert = lambert} {}

void Filas::Convertir(std::string_view texto, Convertido& hecho) {
  hecho.salida.clear();
  hecho.avisos.clear();
  hecho.filas = hecho.malas = 0;
  filas_.clear();
  resultados_.clear();
  const Cabecera& cabecera = formato_.cabecera;
  LectorCsv lector(texto, formato_.delimitador);
  Registro registro;
  while (lector.Siguiente(registro)) {
    if (registro.crudo.empty()) continue;
    // Each record is read in its own encoding unless one is forced: a
    // Spanish text in Windows-1252 is never valid UTF-8 (an accented letter
    // is a lone byte of C0 or more before plain ASCII), so each record
    // tells its own, and plain ASCII, nearly every record, reads the same
    // in both.
    const bool windows1252 =
        CodificacionDe(registro.crudo, formato_.codificacion) == Codificacion::Windows1252;
    const std::vector<std::string_view>* campos = &registro.campos;
    if (windows1252 && !EsAscii(registro.crudo)) {
      textos_.clear();
      for (std::string_view campo : registro.campos)
        textos_.push_back(Utf8De1252(campo));
      vistas_.assign(textos_.begin(), textos_.end());
      campos = &vistas_;
    }
    filas_.push_back({.crudo = registro.crudo,
                      .linea = registro.linea,
                      .campos = registro.campos.size(),
                      .fallo = registro.fallo,
                      .windows1252 = windows1252});
    switch (registro.fallo) {
      case Registro::Fallo::Ninguno:
        if (campos->size() != cabecera.campos) {
          resultados_.push_back(
              Fallida(ErrorDeCampos(campos->size(), cabecera.campos, formato_.delimitador)));
        } else {
          resultados_.push_back(ConvertirFila(cabecera, *campos, conversion_));
        }
        break;
      case Registro::Fallo::ComillaSinCerrar:
        resultados_.push_back(Fallida("comillas sin cerrar"));
        break;
      case Registro::Fallo::ComillaSuelta:
        resultados_.push_back(Fallida("texto tras unas comillas de cierre"));
        break;
    }
  }
  // A block ends with a line end but at the end of the input, where no
  // line is counted after it.
  hecho.lineas = lector.Linea() - 1;
  if (destino_ != nullptr && formato_.sentido == Sentido::HaciaGreenwich)
    LlevarADestino(resultados_, *destino_);
  for (std::size_t i = 0; i < filas_.size(); ++i)
    Escribir(filas_[i], resultados_[i], hecho);
  if (formato_.utf16) {
    utf16_.clear();
    Utf16DeUtf8(hecho.salida, *formato_.utf16, utf16_);
    hecho.salida.swap(utf16_);
  }
}

void Filas::Escribir(const Fila& fila, Resultado& r, Convertido& hecho) const {
  const char d = formato_.delimitador;
  const std::size_t columnas = formato_.cabecera.campos;
  std::string& salida = hecho.salida;
  ++hecho.filas;
  // Every row has the header's columns, so that the results stand under
  // their names: a row with fewer gains empty ones, a row with more loses
  // those past the header's (its error says so).
  std::size_t escritos = fila.campos;
  if (fila.fallo == Registro::Fallo::ComillaSinCerrar) {
    // Written as one quoted field, so that the output stays a valid file.
    EscribirCampo(salida, fila.crudo, d);
    escritos = 1;
  } else if (fila.campos > columnas) {
    salida += PrimerosCampos(fila.crudo, columnas, d);
    escritos = columnas;
  } else {
    salida += fila.crudo;
  }
  if (escritos < columnas) salida.append(columnas - escritos, d);
  if (!r.error.empty()) {
    ++hecho.malas;
    hecho.avisos.push_back({fila.linea, r.error});
    // The error column in the row's own encoding, its quoted text byte for
    // byte as the row has it.
    if (fila.windows1252) r.error = Windows1252DeUtf8(r.error);
  }
  if (formato_.sentido == Sentido::HaciaMadrid) {
    EscribirResultadoInverso(salida, r, d, formato_.decimal, fila.windows1252, formato_.lambert);
  } else {
    EscribirResultado(salida, r, d, formato_.decimal, formato_.proyectada, formato_.lambert);
  }
  salida += formato_.finDeLinea;
}

}  // namespace lote
