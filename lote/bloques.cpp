#include "lote/bloques.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "lote/csv.h"
#include "lote/lote.h"
#include "lote/sistema.h"

namespace lote {

LectorDeBloques::LectorDeBloques(std::FILE* entrada, std::string nombre, std::size_t bloque,
                                 bool enSuSitio)
    : entrada_(entrada), nombre_(std::move(nombre)), bloque_(std::max<std::size_t>(bloque, 1)) {
  // The mark is in the first two bytes; the rest of a block comes with it.
  Leer(crudo_, std::max<std::size_t>(bloque_, 2));
  utf16_ = MarcaUtf16(crudo_);
  if (!utf16_) {
    pendiente_.swap(crudo_);
    // UTF-16 is decoded in the file's order.
    if (enSuSitio) tamano_ = TamanoDe(entrada_);
    enSuSitio_ = tamano_ > 0;
    return;
  }
  crudo_.erase(0, Utf8DeUtf16(crudo_, *utf16_, agotada_, pendiente_));
}

void LectorDeBloques::Leer(std::string& destino, std::size_t cuanto) {
  if (agotada_) return;
  std::string& bytes = utf16_ ? crudo_ : destino;
  const std::size_t antes = bytes.size();
  bytes.resize(antes + cuanto);
  const std::size_t n = std::fread(bytes.data() + antes, 1, cuanto, entrada_);
  bytes.resize(antes + n);
  leidos_ += n;
  if (n < cuanto) {
    if (std::ferror(entrada_))
      throw std::system_error(errno, std::generic_category(), "lectura de " + nombre_);
    agotada_ = true;
  }
  if (utf16_) crudo_.erase(0, Utf8DeUtf16(crudo_, *utf16_, agotada_, destino));
}

std::optional<Codificacion> LectorDeBloques::CodificacionDeLosRegistros(
    std::optional<Codificacion> pedida) const {
  if (!utf16_) return pedida;
  if (pedida) {
    throw ErrorDeUso(std::string("la entrada está en UTF-16") +
                     (*utf16_ == Utf16::Le ? "LE" : "BE") +
                     ", como dice su marca de orden de bytes: sin --codificacion");
  }
  return Codificacion::Utf8;
}

std::string_view LectorDeBloques::PrimeraLinea() {
  // A line longer than what is there asks for as much again.
  while (pendiente_.find('\n') == std::string::npos && !agotada_)
    Leer(pendiente_, std::max(bloque_, pendiente_.size()));
  const std::string_view texto = pendiente_;
  return texto.substr(0, texto.find('\n'));
}

bool LectorDeBloques::Cabecera(char delimitador, std::string& texto) {
  delimitador_ = delimitador;
  std::size_t fin = 0;
  while ((fin = FinDeRegistros(pendiente_, delimitador_, agotada_)) == 0 && !agotada_)
    Leer(pendiente_, std::max(bloque_, pendiente_.size()));
  // What is left after what has been read is read in place, if anything
  // is.
  enSuSitio_ = enSuSitio_ && !agotada_ && leidos_ < tamano_;
  reservado_ = leidos_;
  if (pendiente_.empty()) return false;
  // FinDeRegistros gives the end of the last whole record: the first one's
  // is found from there.
  LectorCsv lector(std::string_view(pendiente_).substr(0, fin), delimitador_);
  Registro registro;
  lector.Siguiente(registro);
  const char* const despues = registro.crudo.data() + registro.crudo.size();
  std::size_t largo = static_cast<std::size_t>(despues - pendiente_.data());
  if (largo < fin && pendiente_[largo] == '\r') ++largo;
  if (largo < fin && pendiente_[largo] == '\n') ++largo;
  texto.assign(pendiente_, 0, largo);
  pendiente_.erase(0, largo);
  return true;
}

bool LectorDeBloques::Siguiente(std::string& texto) {
  texto.swap(pendiente_);
  pendiente_.clear();
  if (texto.size() < bloque_) Leer(texto, bloque_ - texto.size());
  std::size_t fin = 0;
  // A record longer than what is there asks for as much again, so that a
  // long one is scanned a few times, not once every block.
  while ((fin = FinDeRegistros(texto, delimitador_, agotada_)) == 0 && !agotada_)
    Leer(texto, std::max(bloque_, texto.size()));
  pendiente_.assign(texto, fin);
  texto.resize(fin);
  return !texto.empty();
}

std::uint64_t LectorDeBloques::Leidos() const {
  // In UTF-16 what is decoded and not given out is counted as read.
  return leidos_ - (utf16_ ? crudo_.size() : pendiente_.size());
}

bool LectorDeBloques::Reservar(Lugar& lugar) {
  if (reservado_ >= tamano_) return false;
  lugar = {reservado_,
           static_cast<std::size_t>(std::min<std::uint64_t>(bloque_, tamano_ - reservado_))};
  reservado_ += lugar.largo;
  return true;
}

void LectorDeBloques::LeerEn(std::uint64_t posicion, std::size_t cuanto,
                             std::string& destino) const {
  const std::size_t antes = destino.size();
  destino.resize(antes + cuanto);
  std::size_t n = 0;
  if (!lote::LeerEn(entrada_, posicion, destino.data() + antes, cuanto, n))
    throw std::system_error(errno, std::generic_category(), "lectura de " + nombre_);
  destino.resize(antes + n);
}

void LectorDeBloques::Cargar(const Lugar& lugar, std::string& texto) const {
  texto.resize(Hueco);
  LeerEn(lugar.posicion, lugar.largo, texto);
}

std::string_view LectorDeBloques::Cortar(const Lugar& lugar, std::string& texto) {
  if (agotada_) return {};
  // Of the piece, what no cut before has read on into.
  const std::size_t leido = texto.size() - Hueco;
  const std::uint64_t fin = lugar.posicion + leido;
  const std::size_t nuevo = fin > leidos_ ? static_cast<std::size_t>(fin - leidos_) : 0;
  leidos_ += nuevo;
  // A piece that comes short is where the file now ends.
  agotada_ = leido < lugar.largo || fin >= tamano_;
  // What the piece before left over goes just before.
  std::size_t inicio = texto.size() - nuevo;
  if (pendiente_.size() <= inicio) {
    inicio -= pendiente_.size();
    std::memcpy(texto.data() + inicio, pendiente_.data(), pendiente_.size());
  } else {
    texto.replace(0, inicio, pendiente_);
    inicio = 0;
  }
  std::size_t corte = 0;
  while ((corte = FinDeRegistros(std::string_view(texto).substr(inicio), delimitador_, agotada_)) ==
             0 &&
         !agotada_) {
    const std::size_t cuanto = static_cast<std::size_t>(
        std::min<std::uint64_t>(std::max(bloque_, texto.size() - inicio), tamano_ - leidos_));
    const std::size_t antes = texto.size();
    LeerEn(leidos_, cuanto, texto);
    leidos_ += texto.size() - antes;
    agotada_ = texto.size() - antes < cuanto || leidos_ >= tamano_;
  }
  pendiente_.assign(texto, inicio + corte);
  return std::string_view(texto).substr(inicio, corte);
}

bool LectorDeRegistros::Cabecera(char delimitador, Registro& registro) {
  delimitador_ = delimitador;
  if (!bloques_.Cabecera(delimitador, texto_)) return false;
  lector_.emplace(texto_, delimitador_);
  return lector_->Siguiente(registro);
}

bool LectorDeRegistros::Siguiente(Registro& registro) {
  while (!lector_ || !lector_->Siguiente(registro)) {
    // A block ends with its last record's line end: the next starts on
    // the line after.
    const std::uint64_t linea = lector_ ? lector_->Linea() : 1;
    if (!bloques_.Siguiente(texto_)) return false;
    lector_.emplace(texto_, delimitador_, linea);
  }
  return true;
}

}  // namespace lote
