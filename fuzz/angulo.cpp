// The angle reader: any text gives a value within its axis's range or an
// error; and a sexagesimal text, in any of the spellings it takes (the BOE's
// words and marks among them, and a Windows-1252 record's bytes decoded),
// gives its decimal degrees, and the same as its text in decimal degrees,
// within 1e-12 degrees.

#include <cmath>
#include <cstdio>
#include <string>

#include "fuzz/comun.h"
#include "lote/angulos.h"
#include "lote/codificacion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  fuzz::Bytes bytes(datos, tamano);
  const bool longitud = (bytes.Tomar<std::uint8_t>() & 1) != 0;
  const lote::Eje eje = longitud ? lote::Eje::Longitud : lote::Eje::Latitud;
  const double limite = longitud ? 180 : 90;

  // Any text.
  const std::string_view texto(reinterpret_cast<const char*>(datos), tamano);
  const lote::Angulo cualquiera = lote::LeerAngulo(texto, eje);
  if (cualquiera.error.empty())
    fuzz::Exigir(std::isfinite(cualquiera.grados) && std::fabs(cualquiera.grados) <= limite);

  // A sexagesimal text: degrees, minutes, and seconds to five decimals.
  const unsigned grados = bytes.Tomar<std::uint8_t>() % (static_cast<unsigned>(limite) + 1);
  const unsigned minutos = bytes.Tomar<std::uint8_t>() % 60;
  const std::uint32_t cienmilesimas = bytes.Tomar<std::uint32_t>() % 6'000'000;
  const std::uint8_t forma = bytes.Tomar<std::uint8_t>();
  const bool negativo = (forma & 1) != 0;
  const char* const letras = longitud ? (negativo ? "OW" : "EE") : (negativo ? "SS" : "NN");
  const char letra = letras[forma >> 1 & 1];
  // The hemisphere as the BOE writes it, in one of three cases.
  const char* const palabras[2][2][3] = {
      {{"Norte", "NORTE", "norte"}, {"Sur", "SUR", "sur"}},
      {{"Este", "ESTE", "este"}, {"Oeste", "OESTE", "oeste"}},
  };
  const char* const palabra = palabras[longitud][negativo][(forma >> 6) % 3];
  char segundos[32];
  std::snprintf(segundos, sizeof segundos, "%u.%05u", cienmilesimas / 100000,
                cienmilesimas % 100000);
  std::string s = segundos;
  if ((forma & 4) != 0) s[s.find('.')] = ',';
  char sexagesimal[96];
  std::string leible;
  switch (forma >> 3 & 7) {
    case 0:
      std::snprintf(sexagesimal, sizeof sexagesimal, "%u\u00B0%u'%s\"%c", grados, minutos,
                    s.c_str(), letra);
      break;
    case 1:
      std::snprintf(sexagesimal, sizeof sexagesimal, "%u %u %s %c", grados, minutos, s.c_str(),
                    letra);
      break;
    case 2:
      std::snprintf(sexagesimal, sizeof sexagesimal, "%c %u:%u:%s", letra, grados, minutos,
                    s.c_str());
      break;
    case 3:
      std::snprintf(sexagesimal, sizeof sexagesimal, "%u\u00BA %u\u2032 %s\u2033 %c", grados,
                    minutos, s.c_str(), letra);
      break;
    case 4:
      std::snprintf(sexagesimal, sizeof sexagesimal, "%u\u00B0 %u\u2019 %s\u201D %s", grados,
                    minutos, s.c_str(), palabra);
      break;
    case 5:
      std::snprintf(sexagesimal, sizeof sexagesimal, "%s %u\u00B0%u\u2032%s\u2033", palabra, grados,
                    minutos, s.c_str());
      break;
    case 6:
      // A Windows-1252 record: ° ’ ” are B0 92 94, decoded before reading.
      std::snprintf(sexagesimal, sizeof sexagesimal, "%u\xB0 %u\x92 %s\x94 %s", grados, minutos,
                    s.c_str(), palabra);
      leible = lote::Utf8De1252(sexagesimal);
      break;
    default:
      std::snprintf(sexagesimal, sizeof sexagesimal, "%u \u00B0 %u \u2019 %s \u201D %s", grados,
                    minutos, s.c_str(), palabra);
      break;
  }
  if (leible.empty()) leible = sexagesimal;
  const double magnitud = grados + (minutos + cienmilesimas / 6'000'000.0) / 60;
  const lote::Angulo leido = lote::LeerAngulo(leible, eje);
  if (magnitud > limite) {
    fuzz::Exigir(!leido.error.empty());
    return 0;
  }
  fuzz::Exigir(leido.error.empty());
  const double esperado = negativo ? -magnitud : magnitud;
  fuzz::Exigir(std::fabs(leido.grados - esperado) <= 1e-12);

  char decimal[64];
  std::snprintf(decimal, sizeof decimal, "%.15f", esperado);
  const lote::Angulo enDecimal = lote::LeerAngulo(decimal, eje);
  fuzz::Exigir(enDecimal.error.empty());
  fuzz::Exigir(std::fabs(enDecimal.grados - leido.grados) <= 1e-12);
  return 0;
}
