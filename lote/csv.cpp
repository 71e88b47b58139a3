#include "lote/csv.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace lote {

LectorCsv::LectorCsv(std::FILE* entrada, char delimitador, std::size_t bloque)
    : entrada_(entrada), delimitador_(delimitador), bloque_(bloque), buffer_(2 * bloque) {}

bool LectorCsv::Rellenar() {
  if (agotada_) return false;
  // What is left of the buffer moves to its start; the buffer grows only
  // for a record longer than what it can hold.
  if (inicio_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + inicio_, fin_ - inicio_);
    fin_ -= inicio_;
    inicio_ = 0;
  }
  if (buffer_.size() - fin_ < bloque_) buffer_.resize(buffer_.size() + bloque_);
  const std::size_t n = std::fread(buffer_.data() + fin_, 1, buffer_.size() - fin_, entrada_);
  if (n == 0) {
    if (std::ferror(entrada_)) throw std::system_error(errno, std::generic_category(), "lectura");
    agotada_ = true;
    return false;
  }
  fin_ += n;
  return true;
}

std::string_view LectorCsv::PrimeraLinea() {
  while (true) {
    const char* base = buffer_.data() + inicio_;
    const void* nl = std::memchr(base, '\n', fin_ - inicio_);
    if (nl != nullptr || !Rellenar()) {
      base = buffer_.data() + inicio_;
      const std::size_t largo =
          nl != nullptr
              ? static_cast<std::size_t>(
                    static_cast<const char*>(std::memchr(base, '\n', fin_ - inicio_)) - base)
              : fin_ - inicio_;
      return std::string_view(base, largo);
    }
  }
}

bool LectorCsv::Siguiente(Registro& registro) {
  while (true) {
    if (inicio_ == fin_ && !Rellenar()) return false;
    if (Analizar(registro, agotada_)) return true;
    if (!Rellenar() && inicio_ == fin_) return false;
  }
}

bool LectorCsv::Analizar(Registro& r, bool finDeEntrada) {
  const char* const base = buffer_.data() + inicio_;
  const char* const tope = buffer_.data() + fin_;
  const char d = delimitador_;
  r.campos.clear();
  r.fallo = Registro::Fallo::Ninguno;
  r.crlf = false;
  // Nearly every record is one whole line with no quote in it: its fields
  // are what lies between its delimiters.
  const auto* nl = static_cast<const char*>(std::memchr(base, '\n', tope - base));
  if (nl != nullptr && std::memchr(base, '"', nl - base) == nullptr) {
    const char* const finTexto = nl > base && nl[-1] == '\r' ? nl - 1 : nl;
    const char* campo = base;
    for (const char* q = base; q < finTexto; ++q) {
      if (*q != d) continue;
      r.campos.emplace_back(campo, static_cast<std::size_t>(q - campo));
      campo = q + 1;
    }
    r.campos.emplace_back(campo, static_cast<std::size_t>(finTexto - campo));
    r.crudo = std::string_view(base, static_cast<std::size_t>(finTexto - base));
    r.crlf = finTexto != nl;
    r.linea = linea_++;
    leidos_ += static_cast<std::uint64_t>(nl + 1 - base);
    inicio_ = static_cast<std::size_t>(nl + 1 - buffer_.data());
    return true;
  }
  valores_.clear();
  valores_.reserve(static_cast<std::size_t>(tope - base));
  // Values go into valores_, which never reallocates below its reserve, so
  // the views taken of it stay valid.
  std::uint64_t saltos = 0;
  const char* p = base;
  while (true) {
    const std::size_t comienzo = valores_.size();
    if (p < tope && *p == '"') {
      const char* q = p + 1;
      bool cerrada = false;
      while (q < tope) {
        if (*q == '"') {
          if (q + 1 < tope && q[1] == '"') {
            valores_ += '"';
            q += 2;
            continue;
          }
          if (q + 1 == tope && !finDeEntrada) break;  // "" may straddle the block
          cerrada = true;
          ++q;
          break;
        }
        if (*q == '\n') ++saltos;
        valores_ += *q++;
      }
      if (!cerrada) {
        const bool sinFin = finDeEntrada || static_cast<std::size_t>(q - base) > MaxComillas;
        if (!sinFin) return false;
        // Never closed: the record is its first line alone, and reading
        // goes on from the next one.
        const char* nl = static_cast<const char*>(std::memchr(base, '\n', tope - base));
        const char* finLinea = nl != nullptr ? nl : tope;
        const char* finTexto = finLinea > base && finLinea[-1] == '\r' ? finLinea - 1 : finLinea;
        r.crudo = std::string_view(base, static_cast<std::size_t>(finTexto - base));
        r.crlf = finTexto != finLinea;
        r.campos.clear();
        r.fallo = Registro::Fallo::ComillaSinCerrar;
        r.linea = linea_;
        linea_ += 1;
        const char* siguiente = nl != nullptr ? nl + 1 : tope;
        leidos_ += static_cast<std::uint64_t>(siguiente - base);
        inicio_ = static_cast<std::size_t>(siguiente - buffer_.data());
        return true;
      }
      r.campos.emplace_back(valores_.data() + comienzo, valores_.size() - comienzo);
      p = q;
      if (!finDeEntrada && (p == tope || (*p == '\r' && p + 1 == tope))) return false;
      const bool finDeLinea =
          p == tope || *p == '\n' || (*p == '\r' && (p + 1 == tope || p[1] == '\n'));
      if (*p != d && !finDeLinea) {
        r.fallo = Registro::Fallo::ComillaSuelta;
        // The rest of the field is taken as it is, up to the next delimiter.
        while (p < tope && *p != d && *p != '\n')
          ++p;
        if (p == tope && !finDeEntrada) return false;
      }
    } else {
      const char* q = p;
      while (q < tope && *q != d && *q != '\n')
        ++q;
      if (q == tope && !finDeEntrada) return false;
      const char* finValor = q;
      if (q < tope && *q == '\n' && q > p && q[-1] == '\r') --finValor;
      if (q == tope && q > p && q[-1] == '\r') --finValor;
      // An unquoted value is its own text: a view of the buffer, which stays
      // where it is until the next record is asked for.
      r.campos.emplace_back(p, static_cast<std::size_t>(finValor - p));
      p = q;
    }
    if (p < tope && *p == d) {
      ++p;
      continue;
    }
    // The end of the record: a line feed (CR LF after a quoted field, the
    // CR already left out of an unquoted one), or the end of the input.
    const char* finTexto = p;
    if (p < tope && *p == '\r') {
      r.crlf = true;
      ++p;
    } else if (p > base && p[-1] == '\r') {
      --finTexto;
      r.crlf = true;
    }
    if (p < tope && *p == '\n') ++p;
    r.crudo = std::string_view(base, static_cast<std::size_t>(finTexto - base));
    r.linea = linea_;
    linea_ += 1 + saltos;
    leidos_ += static_cast<std::uint64_t>(p - base);
    inicio_ = static_cast<std::size_t>(p - buffer_.data());
    return true;
  }
}

void EscribirCampo(std::string& salida, std::string_view campo, char delimitador) {
  const bool comillas = campo.find_first_of(std::string_view("\"\r\n", 3)) != campo.npos ||
                        campo.find(delimitador) != campo.npos;
  if (!comillas) {
    salida += campo;
    return;
  }
  salida += '"';
  for (char c : campo) {
    if (c == '"') salida += '"';
    salida += c;
  }
  salida += '"';
}

}  // namespace lote
