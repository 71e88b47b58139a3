/*
 * ConvertirFilas reads and parses the header, fixes one Formato for every thread, and writes the
 * header with the result columns appended. It then hands the rest to Repartir as stages: read, and
 * for in-place input also load and cut; convert, write, and for in-place output also dump. Each
 * thread gets its own Destino, Lambert and Filas, made the first time it converts a block. The
 * write stage keeps the running input line, byte offset and counts, so each block's output
 * position follows from the sizes of the blocks written before it.
 */
#include "lote/pasada.h"

#include <cerrno>
#include <optional>
#include <system_error>
#include <vector>

#include "lote/csv.h"
#include "lote/filas.h"
#include "lote/reparto.h"
#include "lote/sistema.h"

namespace lote {

namespace {

// Reports the errno left by the failed write as a system_error.
[[noreturn]] void FalloDeEscritura() {
  throw std::system_error(errno, std::generic_category(), "escritura");
}

void Escribir(std::FILE* salida, std::string_view texto) {
  if (std::fwrite(texto.data(), 1, texto.size(), salida) != texto.size()) FalloDeEscritura();
}

// Writes at an absolute offset instead of the stream's current position; a failure throws like
// Escribir.
void EscribirAqui(std::FILE* salida, std::uint64_t posicion, std::string_view texto) {
  if (!EscribirEn(salida, posicion, texto)) FalloDeEscritura();
}

// A thread's PROJ and rows.
struct Hilo {
  // Null when conDestino is false; likewise lambert when f.lambert is false.
  std::unique_ptr<Destino> destino;
  std::unique_ptr<Lambert> lambert;
  std::optional<Filas> filas;
};

}  // namespace

Recuento ConvertirFilas(const Ajustes& o, LectorDeBloques& entrada, Escritura salida,
                        const Fabrica& fabrica, Informe& informe, std::size_t hilos) {
  const std::string_view primera = entrada.PrimeraLinea();
  if (primera.empty()) throw ErrorDeUso("la entrada está vacía: falta la cabecera");
  Formato f;
  // A delimiter of 0 in the settings means it is detected from the first line.
  f.delimitador = o.delimitador != 0 ? o.delimitador : DetectarDelimitador(primera);
  f.utf16 = entrada.EnUtf16();
  f.codificacion = entrada.CodificacionDeLosRegistros(o.codificacion);
  std::string texto;
  entrada.Cabecera(f.delimitador, texto);
  LectorCsv lector(texto, f.delimitador);
  Registro registro;
  lector.Siguiente(registro);
  if (registro.fallo != Registro::Fallo::Ninguno) throw ErrorDeUso("la cabecera no se puede leer");
  std::vector<std::string> nombres;
  // Views into the record's fields, replaced below by views into nombres, which must then outlive
  // their use.
  std::vector<std::string_view> vistas(registro.campos);
  // A header in Windows-1252 is read as its rows are.
  if (CodificacionDe(registro.crudo, f.codificacion) == Codificacion::Windows1252) {
    for (std::string_view campo : registro.campos)
      nombres.push_back(Utf8De1252(campo));
    vistas.assign(nombres.begin(), nombres.end());
  }
  const bool proyectada = o.proyeccion != nullptr;
  f.cabecera = AnalizarCabecera(vistas, o.sentido, proyectada);
  f.decimal = o.decimal;
  f.metodo = o.metodo;
  f.sentido = o.sentido;
  f.proyectada = proyectada;
  // Rows in EPSG:2062's metres; the way back writes them from ETRS89 and
  // WGS 84, whose PROJ is loaded anyway, and from ED50 when asked, since
  // there PROJ would halve the speed of a way back that otherwise needs
  // none.
  const bool vuelta = o.sentido == Sentido::HaciaMadrid;
  // EPSG:2062 columns are used when the header gives them, or on the way back unless the datum is
  // ED50 and they were not asked for.
  f.lambert =
      f.cabecera.forma == Forma::Lambert || (vuelta && (o.datum != Datum::Ed50 || o.lambert));
  f.finDeLinea = registro.crlf ? "\r\n" : "\n";

  // Only ED50 without a projection needs no Destino.
  const bool conDestino = o.datum != Datum::Ed50 || proyectada;
  // At least one slot even when hilos is 0, since thread 0 is prepared right away.
  std::vector<Hilo> porHilo(std::max<std::size_t>(hilos, 1));
  const auto preparar = [&](std::size_t hilo) {
    Hilo& h = porHilo[hilo];
    if (conDestino) h.destino = fabrica.destino(hilo);
    if (f.lambert) h.lambert = fabrica.lambert(hilo);
    h.filas.emplace(f, h.destino.get(), h.lambert.get());
  };
  preparar(0);

  std::string cabecera(registro.crudo);
  for (std::string_view nombre : ColumnasResultado(proyectada, o.sentido, f.lambert)) {
    cabecera += f.delimitador;
    cabecera += nombre;
  }
  cabecera += f.finDeLinea;
  if (f.utf16) {
    std::string utf16;
    Utf16DeUtf8(cabecera, *f.utf16, utf16);
    cabecera.swap(utf16);
  }
  // Written in place, the header too: the stream's own position is then
  // never used.
  std::uint64_t escritos = cabecera.size();
  if (salida.enSuSitio) {
    EscribirAqui(salida.fichero, 0, cabecera);
  } else {
    Escribir(salida.fichero, cabecera);
  }

  Recuento recuento;
  std::uint64_t linea = lector.Linea();  // where the block being written starts
  Etapas etapas;
  etapas.convertir = [&](std::size_t hilo, Bloque& b) {
    // A thread's PROJ objects and Filas are made on its first block only.
    if (!porHilo[hilo].filas) preparar(hilo);
    porHilo[hilo].filas->Convertir(b.registros, b.hecho);
  };
  etapas.escribir = [&](Bloque& b) {
    for (const Aviso& aviso : b.hecho.avisos)
      informe.ErrorDeFila(linea + aviso.linea - 1, aviso.texto);
    // The offset is recorded before escritos advances, for the dump stage to write at.
    b.posicion = escritos;
    escritos += b.hecho.salida.size();
    if (!salida.enSuSitio) Escribir(salida.fichero, b.hecho.salida);
    linea += b.hecho.lineas;
    recuento.filas += b.hecho.filas;
    recuento.malas += b.hecho.malas;
    informe.Avance(recuento.filas, b.leidos);
  };
  // In-place input is reserved, loaded and cut in separate stages, with the cut giving the
  // records.
  if (entrada.EnSuSitio()) {
    etapas.leer = [&](Bloque& b) { return entrada.Reservar(b.lugar); };
    etapas.cargar = [&](Bloque& b) { entrada.Cargar(b.lugar, b.texto); };
    etapas.cortar = [&](Bloque& b) {
      b.registros = entrada.Cortar(b.lugar, b.texto);
      b.leidos = entrada.Leidos();
    };
  } else {
    etapas.leer = [&](Bloque& b) {
      if (!entrada.Siguiente(b.texto)) return false;
      b.registros = b.texto;
      b.leidos = entrada.Leidos();
      return true;
    };
  }
  // Without in-place output there is no dump stage, and the write stage appends to the stream
  // instead.
  if (salida.enSuSitio) {
    etapas.volcar = [&](Bloque& b) { EscribirAqui(salida.fichero, b.posicion, b.hecho.salida); };
  }
  Repartir(hilos, etapas);
  return recuento;
}

}  // namespace lote
