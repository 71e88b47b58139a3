#include "misfunc/misfunc.h"

#include <string>

#include "conversion/numeros.h"
#include "conversion/sexagesimal.h"

namespace {

constexpr char32_t Retroceso = 8;
constexpr char32_t TeclaQuitada = 0;

// The one-character text of a code point, in UTF-8.
std::string TextoDe(char32_t c) {
  std::string texto;
  if (c < 0x80) {
    texto += static_cast<char>(c);
  } else if (c < 0x800) {
    texto += static_cast<char>(0xC0 | (c >> 6));
    texto += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    texto += static_cast<char>(0xE0 | (c >> 12));
    texto += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    texto += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    texto += static_cast<char>(0xF0 | (c >> 18));
    texto += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    texto += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    texto += static_cast<char>(0x80 | (c & 0x3F));
  }
  return texto;
}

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
  return EnteroDeCampo(campo.Text());
}

void FiltrarTecla(const TEdit& campo, char32_t& tecla) {
  if (!SoloDigitos(TextoDe(tecla)) && tecla != Retroceso) tecla = TeclaQuitada;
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
  const ColorRgb color = Color(hemisferio);
  etiqueta.SetFontColor(TColor::Rgb(color.rojo, color.verde, color.azul));
}
