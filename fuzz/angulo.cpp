// The angle reader: any text gives a value within its axis's range or an
// error; and a sexagesimal text, in any of the spellings it takes, gives its
// decimal degrees, and the same as its text in decimal degrees, within
// 1e-12 degrees.

#include <cmath>
#include <cstdio>
#include <string>

#include "fuzz/comun.h"
#include "lote/angulos.h"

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
  char segundos[32];
  std::snprintf(segundos, sizeof segundos, "%u.%05u", cienmilesimas / 100000,
                cienmilesimas % 100000);
  std::string s = segundos;
  if ((forma & 4) != 0) s[s.find('.')] = ',';
  char sexagesimal[96];
  switch (forma >> 3 & 3) {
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
    default:
      std::snprintf(sexagesimal, sizeof sexagesimal, "%u\u00BA %u\u2032 %s\u2033 %c", grados,
                    minutos, s.c_str(), letra);
      break;
  }
  const double magnitud = grados + (minutos + cienmilesimas / 6'000'000.0) / 60;
  const lote::Angulo leido = lote::LeerAngulo(sexagesimal, eje);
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
