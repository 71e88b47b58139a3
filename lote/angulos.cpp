#include "lote/angulos.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "conversion/sexagesimal.h"

namespace lote {

namespace {

std::string_view Recortar(std::string_view t) {
  // By hand: find_first_not_of's search through a set costs more than the
  // whole reading of a figure.
  std::size_t a = 0, b = t.size();
  while (a < b && (t[a] == ' ' || t[a] == '\t'))
    ++a;
  while (b > a && (t[b - 1] == ' ' || t[b - 1] == '\t'))
    --b;
  return t.substr(a, b - a);
}

bool EsDigito(char c) {
  return c >= '0' && c <= '9';
}

char Minuscula(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The acute vowels of UTF-8, Á É Í Ó Ú and á é í ó ú: C3 followed by 81, 89,
// 8D, 93, 9A, and 20 more; the index of the vowel, or -1.
int Aguda(std::string_view t, std::size_t i) {
  if (t[i] != '\xC3' || i + 1 >= t.size()) return -1;
  static constexpr unsigned char Agudas[] = {0x81, 0x89, 0x8D, 0x93, 0x9A};
  const auto b = static_cast<unsigned char>(t[i + 1]) & ~0x20u;
  const auto* it = std::find(std::begin(Agudas), std::end(Agudas), b);
  return it == std::end(Agudas) ? -1 : static_cast<int>(it - std::begin(Agudas));
}

// A word in lower case and without accents: "Sí", "SÍ" and "si" alike.
std::string Plegar(std::string_view t) {
  std::string palabra;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (const int v = Aguda(t, i); v >= 0) {
      palabra += "aeiou"[v];
      ++i;
      continue;
    }
    palabra += Minuscula(t[i]);
  }
  return palabra;
}

bool EsLetra(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The run of letters that starts at i, accented vowels among them: its
// length in bytes.
std::size_t LargoDePalabra(std::string_view t, std::size_t i) {
  std::size_t j = i;
  while (j < t.size()) {
    if (EsLetra(t[j])) {
      ++j;
    } else if (Aguda(t, j) >= 0) {
      j += 2;
    } else {
      break;
    }
  }
  return j - i;
}

// The hemispheres as a letter or as the word the BOE prints: their sign, or
// 0 for a word of neither.
struct Hemisferio {
  std::string_view palabra;
  Eje eje;
  int signo;
};
constexpr Hemisferio Hemisferios[] = {
    {"e", Eje::Longitud, 1},      {"este", Eje::Longitud, 1}, {"o", Eje::Longitud, -1},
    {"oeste", Eje::Longitud, -1}, {"w", Eje::Longitud, -1},   {"n", Eje::Latitud, 1},
    {"norte", Eje::Latitud, 1},   {"s", Eje::Latitud, -1},    {"sur", Eje::Latitud, -1},
};

// Digits with at most one decimal mark inside them: "16", "16.5", "16,5".
std::optional<double> LeerSinSigno(std::string_view t) {
  if (t.empty() || t.size() > 64 || !EsDigito(t.front()) || !EsDigito(t.back())) return {};
  // Nearly every figure of a file has fewer than 16 digits: their whole
  // number m is exact in a double, and so is 10^d for d up to 22, so that
  // m / 10^d is the correctly rounded value, what from_chars gives, with
  // no copy and no parse of its own.
  {
    static constexpr double Potencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t m = 0;
    std::size_t marca = t.npos;  // where the decimal mark is
    for (std::size_t i = 0; i < t.size(); ++i) {
      const auto cifra = static_cast<unsigned>(static_cast<unsigned char>(t[i]) - '0');
      if (cifra < 10) {
        m = m * 10 + cifra;
      } else if ((t[i] == '.' || t[i] == ',') && marca == t.npos) {
        marca = i;
      } else {
        return {};
      }
    }
    const std::size_t cifras = t.size() - (marca == t.npos ? 0 : 1);
    if (cifras <= 15)
      return static_cast<double>(m) / Potencias[marca == t.npos ? 0 : t.size() - 1 - marca];
  }
  std::array<char, 64> copia;
  bool marca = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c == '.' || c == ',') {
      if (marca) return {};
      marca = true;
      c = '.';
    } else if (!EsDigito(c)) {
      return {};
    }
    copia[i] = c;
  }
  double v = 0;
  const auto r = std::from_chars(copia.data(), copia.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != copia.data() + t.size()) return {};
  return v;
}

// What a character of a sexagesimal text is; `largo` is its length in bytes.
enum class Clase { Numero, Separador, Grados, Minutos, Segundos, Letra, Signo, Otro };

Clase Clasificar(std::string_view t, std::size_t i, std::size_t& largo) {
  largo = 1;
  const char c = t[i];
  if (EsDigito(c) || c == '.' || c == ',') return Clase::Numero;
  if (c == ' ' || c == '\t' || c == ':') return Clase::Separador;
  if (c == '\'') return Clase::Minutos;
  if (c == '"') return Clase::Segundos;
  if (c == '+' || c == '-') return Clase::Signo;
  if (EsLetra(c) || Aguda(t, i) >= 0) return largo = LargoDePalabra(t, i), Clase::Letra;
  const std::string_view resto = t.substr(i);
  // °, º and ˚ for degrees; ′ and ’ for minutes; ″ and ” for seconds.
  for (std::string_view s : {"\u00B0", "\u00BA", "\u02DA"}) {
    if (resto.starts_with(s)) return largo = s.size(), Clase::Grados;
  }
  for (std::string_view s : {"\u2032", "\u2019"}) {
    if (resto.starts_with(s)) return largo = s.size(), Clase::Minutos;
  }
  for (std::string_view s : {"\u2033", "\u201D"}) {
    if (resto.starts_with(s)) return largo = s.size(), Clase::Segundos;
  }
  return Clase::Otro;
}

Angulo Fallo(std::string mensaje) {
  return {0, std::move(mensaje)};
}

}  // namespace

namespace {

// A decimal number already trimmed.
std::optional<double> DecimalRecortado(std::string_view t) {
  double signo = 1;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    if (t.front() == '-') signo = -1;
    t.remove_prefix(1);
  }
  const std::optional<double> v = LeerSinSigno(t);
  if (!v) return {};
  return signo * *v;
}

}  // namespace

std::optional<double> LeerDecimal(std::string_view texto) {
  return DecimalRecortado(Recortar(texto));
}

Angulo LeerAngulo(std::string_view texto, Eje eje) {
  const std::string_view t = Recortar(texto);
  const double limite = eje == Eje::Longitud ? 180 : 90;
  const char* const nombre = eje == Eje::Longitud ? "la longitud" : "la latitud";
  if (t.empty()) return Fallo(std::string(nombre) + " está vacía");
  // The text quoted, for a message: written only when there is one.
  const auto citado = [t] { return "'" + std::string(t) + "'"; };

  if (const std::optional<double> v = DecimalRecortado(t)) {
    if (!(std::fabs(*v) <= limite)) {
      return Fallo(citado() + " pasa de " + (eje == Eje::Longitud ? "180°" : "90°"));
    }
    return {*v, {}};
  }

  // Sexagesimal: up to three numbers, in the places their marks give them or
  // else one after the other; a sign or a letter at either end.
  std::array<std::string_view, 3> partes;
  std::array<bool, 3> hay{};
  int siguiente = 0;  // the place an unmarked number takes
  double signo = 0;   // 0: none given
  bool letra = false;
  bool letraDetras = false;  // the letter came after a number: nothing may follow
  std::string_view numero;
  bool numeroAbierto = false;
  auto colocar = [&](int lugar) -> bool {
    if (!numeroAbierto) return lugar < 0;
    if (lugar < 0) lugar = siguiente;
    if (lugar < siguiente || lugar > 2) return false;
    partes[lugar] = numero;
    hay[lugar] = true;
    siguiente = lugar + 1;
    numeroAbierto = false;
    return true;
  };
  std::size_t i = 0;
  while (i < t.size()) {
    std::size_t largo = 1;
    const Clase clase = Clasificar(t, i, largo);
    if (clase == Clase::Numero) {
      if (letraDetras) return Fallo(citado() + ": el hemisferio va antes o después del número");
      if (!numeroAbierto) numero = t.substr(i, 0), numeroAbierto = true;
      numero = std::string_view(numero.data(), numero.size() + 1);
      ++i;
      continue;
    }
    // "40 ° 40 ’", as a text copied from a print may space it: a blank
    // between a number and its mark leaves the number to the mark.
    if (clase == Clase::Separador && t[i] != ':' && numeroAbierto) {
      std::size_t j = i;
      while (j < t.size() && (t[j] == ' ' || t[j] == '\t'))
        ++j;
      std::size_t l = 1;
      const Clase despues = j < t.size() ? Clasificar(t, j, l) : Clase::Otro;
      if (despues == Clase::Grados || despues == Clase::Minutos || despues == Clase::Segundos) {
        i = j;
        continue;
      }
    }
    const bool colocado = clase == Clase::Grados     ? colocar(0)
                          : clase == Clase::Minutos  ? colocar(1)
                          : clase == Clase::Segundos ? colocar(2)
                                                     : colocar(-1);
    if (!colocado)
      return Fallo(citado() + " no es un ángulo: grados, minutos y segundos, en orden");
    switch (clase) {
      case Clase::Separador:
      case Clase::Grados:
      case Clase::Minutos:
      case Clase::Segundos:
        break;
      case Clase::Signo:
        if (i != 0) return Fallo(citado() + " no es un ángulo: el signo va delante");
        signo = t[i] == '-' ? -1 : 1;
        break;
      case Clase::Letra: {
        // A letter or a word: "W", "o", "Oeste", "NORTE".
        const std::string palabra = Plegar(t.substr(i, largo));
        const auto* h = std::find_if(std::begin(Hemisferios), std::end(Hemisferios),
                                     [&](const Hemisferio& x) { return x.palabra == palabra; });
        const char* const validos =
            eje == Eje::Longitud ? "E, Este, O, Oeste o W" : "N, Norte, S o Sur";
        if (h == std::end(Hemisferios)) {
          return Fallo(citado() + ": «" + std::string(t.substr(i, largo)) +
                       "» no es un hemisferio (" + validos + ")");
        }
        if (h->eje != eje) {
          return Fallo(citado() + ": «" + std::string(t.substr(i, largo)) + "» es de una " +
                       (eje == Eje::Longitud ? "latitud" : "longitud") + "; " + nombre +
                       " va con " + validos);
        }
        if (letra) return Fallo(citado() + ": dos hemisferios");
        if (signo != 0) return Fallo(citado() + ": signo y hemisferio a la vez");
        letra = true;
        letraDetras = siguiente > 0;
        signo = h->signo;
        break;
      }
      case Clase::Numero:
      case Clase::Otro:
        return Fallo(citado() + " no es un ángulo");
    }
    i += largo;
  }
  if (!colocar(-1) || !hay[0]) {
    return Fallo(citado() + " no es un ángulo: grados, minutos y segundos, en orden");
  }
  double valores[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    if (!hay[k]) continue;
    const bool ultimo = k == siguiente - 1;
    const std::optional<double> v = LeerSinSigno(partes[k]);
    const bool entero = partes[k].find_first_of(".,") == std::string_view::npos;
    if (!v || (!ultimo && !entero)) {
      return Fallo(citado() + " no es un ángulo: solo la última parte lleva decimales");
    }
    valores[k] = *v;
  }
  if (valores[1] >= MinutosPorGrado || valores[2] >= SegundosPorMinuto) {
    return Fallo(citado() + ": minutos y segundos van de 0 a menos de 60");
  }
  const double magnitud =
      valores[0] + (valores[1] + valores[2] / SegundosPorMinuto) / MinutosPorGrado;
  if (!(magnitud <= limite)) {
    return Fallo(citado() + " pasa de " + (eje == Eje::Longitud ? "180°" : "90°"));
  }
  return {(signo < 0 ? -1 : 1) * magnitud, {}};
}

std::optional<bool> LeerEste(std::string_view texto) {
  if (texto == "1") return true;  // what most files hold
  if (texto == "0") return false;
  const std::string palabra = Plegar(Recortar(texto));
  for (std::string_view si : {"1", "si", "s", "true", "e", "este"}) {
    if (palabra == si) return true;
  }
  for (std::string_view no : {"0", "no", "n", "false", "o", "w", "oeste"}) {
    if (palabra == no) return false;
  }
  return {};
}

}  // namespace lote
