#include "lote/csv.h"

#include <cstring>

namespace lote {

namespace {

// How a record lies in the text: the end of its own text (before its line
// end) and where the next one starts.
struct Recorrido {
  const char* finTexto = nullptr;
  const char* siguiente = nullptr;
  std::uint64_t saltos = 0;  // line feeds inside its quoted fields
  Registro::Fallo fallo = Registro::Fallo::Ninguno;
  bool crlf = false;
};

// The record that starts at `base`, with its fields when they are asked
// for; false when the text ends before the record does and more may come.
// The reader and the cutting of blocks both go through here, so that both
// find the same records.
template <bool ConCampos>
bool Recorrer(const char* const base, const char* const tope, const bool finDeEntrada, const char d,
              Recorrido& h, std::vector<std::string_view>* campos, std::string* valores) {
  h = Recorrido{};
  // Nearly every record is one whole line with no quote in it: its fields
  // are what lies between its delimiters.
  const auto* nl = static_cast<const char*>(std::memchr(base, '\n', tope - base));
  if (nl != nullptr && std::memchr(base, '"', nl - base) == nullptr) {
    const char* const finTexto = nl > base && nl[-1] == '\r' ? nl - 1 : nl;
    if constexpr (ConCampos) {
      const char* campo = base;
      for (const char* q = base; q < finTexto; ++q) {
        if (*q != d) continue;
        campos->emplace_back(campo, static_cast<std::size_t>(q - campo));
        campo = q + 1;
      }
      campos->emplace_back(campo, static_cast<std::size_t>(finTexto - campo));
    }
    h.finTexto = finTexto;
    h.siguiente = nl + 1;
    h.crlf = finTexto != nl;
    return true;
  }
  if constexpr (ConCampos) {
    valores->clear();
    // Values go into valores, which never reallocates below its reserve,
    // so the views taken of it stay valid.
    valores->reserve(static_cast<std::size_t>(tope - base));
  }
  const char* p = base;
  while (true) {
    if (p < tope && *p == '"') {
      [[maybe_unused]] const std::size_t comienzo = ConCampos ? valores->size() : 0;
      const char* q = p + 1;
      bool cerrada = false;
      while (q < tope) {
        // Past its limit a field is never closed, wherever its quote may
        // come: how far the text reaches does not change the record.
        if (static_cast<std::size_t>(q - base) > MaxComillas) break;
        if (*q == '"') {
          if (q + 1 < tope && q[1] == '"') {
            if constexpr (ConCampos) *valores += '"';
            q += 2;
            continue;
          }
          if (q + 1 == tope && !finDeEntrada) break;  // "" may straddle the text's end
          cerrada = true;
          ++q;
          break;
        }
        if (*q == '\n') ++h.saltos;
        if constexpr (ConCampos) *valores += *q;
        ++q;
      }
      if (!cerrada) {
        const bool sinFin = finDeEntrada || static_cast<std::size_t>(q - base) > MaxComillas;
        // Never closed: the record is its first line alone, and reading
        // goes on from the next one, once that line is there whole.
        if (!sinFin || (nl == nullptr && !finDeEntrada)) return false;
        const char* const finLinea = nl != nullptr ? nl : tope;
        h.finTexto = finLinea > base && finLinea[-1] == '\r' ? finLinea - 1 : finLinea;
        h.crlf = h.finTexto != finLinea;
        h.siguiente = nl != nullptr ? nl + 1 : tope;
        h.fallo = Registro::Fallo::ComillaSinCerrar;
        h.saltos = 0;
        if constexpr (ConCampos) campos->clear();
        return true;
      }
      if constexpr (ConCampos) {
        campos->emplace_back(valores->data() + comienzo, valores->size() - comienzo);
      }
      p = q;
      if (!finDeEntrada && (p == tope || (*p == '\r' && p + 1 == tope))) return false;
      const bool finDeLinea =
          p == tope || *p == '\n' || (*p == '\r' && (p + 1 == tope || p[1] == '\n'));
      if (!finDeLinea && *p != d) {
        h.fallo = Registro::Fallo::ComillaSuelta;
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
      if constexpr (ConCampos) {
        const char* finValor = q;
        if (q < tope && *q == '\n' && q > p && q[-1] == '\r') --finValor;
        if (q == tope && q > p && q[-1] == '\r') --finValor;
        // An unquoted value is its own text: a view of the text read.
        campos->emplace_back(p, static_cast<std::size_t>(finValor - p));
      }
      p = q;
    }
    if (p < tope && *p == d) {
      ++p;
      continue;
    }
    // The end of the record: a line feed (CR LF after a quoted field, the
    // CR already left out of an unquoted one), or the end of the input.
    h.finTexto = p;
    if (p < tope && *p == '\r') {
      h.crlf = true;
      ++p;
    } else if (p > base && p[-1] == '\r') {
      --h.finTexto;
      h.crlf = true;
    }
    if (p < tope && *p == '\n') ++p;
    h.siguiente = p;
    return true;
  }
}

}  // namespace

LectorCsv::LectorCsv(std::string_view texto, char delimitador, std::uint64_t linea)
    : texto_(texto), delimitador_(delimitador), linea_(linea) {}

bool LectorCsv::Siguiente(Registro& r) {
  if (inicio_ >= texto_.size()) return false;
  const char* const base = texto_.data() + inicio_;
  r.campos.clear();
  Recorrido h;
  // The text holds whole records: its end is the input's.
  Recorrer<true>(base, texto_.data() + texto_.size(), true, delimitador_, h, &r.campos, &valores_);
  r.crudo = std::string_view(base, static_cast<std::size_t>(h.finTexto - base));
  r.crlf = h.crlf;
  r.fallo = h.fallo;
  r.linea = linea_;
  linea_ += 1 + h.saltos;
  inicio_ = static_cast<std::size_t>(h.siguiente - texto_.data());
  return true;
}

std::size_t FinDeRegistros(std::string_view texto, char delimitador, bool finDeEntrada) {
  const char* const base = texto.data();
  const char* const tope = base + texto.size();
  const char* p = base;  // where a record starts
  while (p < tope) {
    const auto* comilla = static_cast<const char*>(std::memchr(p, '"', tope - p));
    if (comilla == nullptr) {
      // With no quote, every line is a record.
      if (finDeEntrada) return texto.size();
      const std::size_t nl = std::string_view(p, static_cast<std::size_t>(tope - p)).rfind('\n');
      return static_cast<std::size_t>(p - base) + (nl == std::string_view::npos ? 0 : nl + 1);
    }
    // The lines before the quote's are records too.
    const std::size_t antes =
        std::string_view(p, static_cast<std::size_t>(comilla - p)).rfind('\n');
    if (antes != std::string_view::npos) p += antes + 1;
    Recorrido h;
    if (!Recorrer<false>(p, tope, finDeEntrada, delimitador, h, nullptr, nullptr)) break;
    p = h.siguiente;
  }
  return static_cast<std::size_t>(p - base);
}

std::string_view PrimerosCampos(std::string_view crudo, std::size_t n, char delimitador) {
  std::size_t p = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (p < crudo.size() && crudo[p] == '"') {
      // A quoted field, to its closing quote; what may follow that quote
      // up to the delimiter belongs to it, as the reader takes it.
      std::size_t q = p + 1;
      while (q < crudo.size()) {
        if (crudo[q] != '"') {
          ++q;
        } else if (q + 1 < crudo.size() && crudo[q + 1] == '"') {
          q += 2;
        } else {
          ++q;
          break;
        }
      }
      p = q;
    }
    const std::size_t fin = crudo.find(delimitador, p);
    if (fin == std::string_view::npos) return crudo;
    if (i + 1 == n) return crudo.substr(0, fin);
    p = fin + 1;
  }
  return crudo.substr(0, 0);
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
