#include "misfunc/misfunc.h"

#include <string>
#include <string_view>

#include "conversion/numeros.h"
#include "conversion/sexagesimal.h"

namespace {

constexpr char32_t Retroceso = 8;
constexpr char32_t TeclaQuitada = 0;

}  // namespace

bool SoloDigitos(std::string_view texto) {
  bool resultado = Elegir(EstaVacio(texto), false, true);
  for (char c : texto) {
    if (c < '0' || c > '9') {
      resultado = false;
      break;
    }
  }
  return resultado;
}

bool EstaVacio(std::string_view texto) {
  return texto.empty();
}

TEdit& CampoDe(TObject* sender) {
  return dynamic_cast<TEdit&>(*sender);
}

std::int32_t EnteroDe(const TEdit& campo) {
  const std::string texto = campo.Text();
  try {
    return EnteroDeCampo(texto);
  } catch (const ErrorConversion&) {
    // The text goes into the message inside a first-strong isolate, so that
    // nothing a paste holds (a right-to-left override, a mark) can move the
    // quotes, the words or the full stop around it.
    throw ErrorConversion(std::string(IsolateBegin) + texto + std::string(IsolateEnd));
  }
}

void FiltrarTecla(const TEdit& campo, char32_t& tecla) {
  // The one-character text of the key: past ASCII every byte of a code point
  // is 0x80 or more, so one such byte stands for the whole character.
  const char unico = tecla < 0x80 ? static_cast<char>(tecla) : '\x80';
  if (!SoloDigitos(std::string_view(&unico, 1)) && tecla != Retroceso) tecla = TeclaQuitada;
  if (EstaVacio(campo.Text())) tecla = U'0';
}

void ReglaSexagesimal(TEdit& campo) {
  if (EstaVacio(campo.Text())) campo.SetText("0");
  if (EnteroDe(campo) >= LimiteSexagesimal) {
    campo.SetText("00");
    campo.SelectAll();
  }
}

void ReglaLibre(TEdit& campo) {
  if (EstaVacio(campo.Text())) campo.SetText("0");
}

void NombrarCoordenada(std::initializer_list<TEdit*> campos, std::string_view grupo,
                       std::string_view coordenada) {
  static constexpr std::string_view partes[] = {"Grados", "Minutos", "Segundos", "Centésimas"};
  std::size_t i = 0;
  for (TEdit* campo : campos) {
    std::string nombre(partes[i++]);
    nombre += ", ";
    nombre += grupo;
    nombre += ", ";
    nombre += coordenada;
    campo->SetAccessibleName(nombre);
  }
}

void MostrarHemisferio(TLabel& etiqueta, Hemisferio hemisferio) {
  etiqueta.SetCaption(Texto(hemisferio));
  etiqueta.SetFontColor(hemisferio == Hemisferio::Este ? clRed : clBlue);
}
