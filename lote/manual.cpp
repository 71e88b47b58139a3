// Writes velorin-lote's manual page: its template with the OPCIONES section
// made from the table of options, the one place they are described.
// Usage: manual <template> <page>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "lote/opciones.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Uso: manual <plantilla> <página>\n";
    return 2;
  }
  std::ifstream plantilla(argv[1], std::ios::binary);
  std::stringstream texto;
  texto << plantilla.rdbuf();
  std::string pagina = texto.str();
  constexpr std::string_view Marca = "@OPCIONES@\n";
  const std::size_t donde = pagina.find(Marca);
  if (!plantilla || donde == std::string::npos) {
    std::cerr << argv[1] << ": no se lee, o no tiene la marca de las opciones\n";
    return 2;
  }
  pagina.replace(donde, Marca.size(), lote::SeccionDeOpciones());
  std::ofstream salida(argv[2], std::ios::binary);
  salida << pagina;
  return salida.good() ? 0 : 2;
}
