// velorin-lote's command line: what each line asks for, what is refused and
// why, and the help and the manual page, both made from the one table.

#include "lote/opciones.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// This thin wrapper lets tests pass brace lists as the argument vector.
lote::Orden Leer(std::vector<std::string> argumentos) {
  return lote::LeerOrden(argumentos);
}

// Returns the ErrorDeUso text of a refused line, or "(aceptada)" when LeerOrden accepts it, so
// tests can compare whole messages. Any other exception type propagates and fails the test.
std::string Fallo(std::vector<std::string> argumentos) {
  try {
    lote::LeerOrden(argumentos);
  } catch (const lote::ErrorDeUso& e) {
    return e.what();
  }
  return "(aceptada)";
}

// A short option with a separate or attached value, a long option with a space or '=', and an
// option placed after the input all yield the same Convertir order.
TEST(Opciones, CadaFormaDeDarUnValor) {
  for (const auto& linea : std::vector<std::vector<std::string>>{
           {"-o", "s.csv", "e.csv"},
           {"-os.csv", "e.csv"},
           {"--salida", "s.csv", "e.csv"},
           {"--salida=s.csv", "e.csv"},
           {"e.csv", "--salida=s.csv"},
       }) {
    // Each line has a distinct first argument, so the trace tells the five forms apart.
    SCOPED_TRACE(linea.front());
    const lote::Orden o = Leer(linea);
    EXPECT_EQ(o.tarea, lote::Tarea::Convertir);
    EXPECT_EQ(o.ajustes.salida, "s.csv");
    EXPECT_EQ(o.ajustes.entrada, "e.csv");
  }
  // After "--", an argument starting with '-' is the input file. A lone "-" is kept as the input's
  // name rather than read as an option.
  EXPECT_EQ(Leer({"--", "-raro.csv"}).ajustes.entrada, "-raro.csv");
  EXPECT_EQ(Leer({"-"}).ajustes.entrada, "-") << "standard input, by name";
}

// Values are mapped to their types: "tab" becomes '\t' and "CP1252" is accepted for Windows1252.
// The grid is resolved against the datum given by --destino, even though --proyeccion comes first
// on the line.
TEST(Opciones, LoQueCadaOpcionPone) {
  const lote::Orden o = Leer({"-d", "tab", "--decimal", ",", "--codificacion", "CP1252", "--metodo",
                              "epsg", "--proyeccion", "epsg:25830", "--destino", "etrs89"});
  EXPECT_EQ(o.ajustes.delimitador, '\t');
  EXPECT_EQ(o.ajustes.decimal, ",");
  EXPECT_EQ(o.ajustes.codificacion, lote::Codificacion::Windows1252);
  EXPECT_EQ(o.ajustes.metodo, lote::Metodo::Epsg);
  EXPECT_EQ(o.ajustes.datum, lote::Datum::Etrs89);
  ASSERT_NE(o.ajustes.proyeccion, nullptr) << "the grid is looked up once --destino is read";
  EXPECT_EQ(o.ajustes.proyeccion->epsg, 25830);

  // A tuberia option sets both the task and the tool, and needs no input file.
  const lote::Orden t = Leer({"--tuberia-gdal", "--destino", "wgs84"});
  EXPECT_EQ(t.tarea, lote::Tarea::Tuberia);
  EXPECT_EQ(t.herramienta, lote::Herramienta::Gdal);
}

// The README's own "--proyeccion EPSG:25830 (or 25829, 25831)" was refused
// in its short form.
TEST(Opciones, LaCuadriculaConSuAutoridadOSinElla) {
  // The authority prefix is optional, and its case does not matter.
  for (const std::string codigo : {"EPSG:25830", "epsg:25830", "Epsg:25830", "25830"}) {
    SCOPED_TRACE(codigo);
    const lote::Orden o = Leer({"--destino", "etrs89", "--proyeccion", codigo});
    ASSERT_NE(o.ajustes.proyeccion, nullptr);
    EXPECT_EQ(o.ajustes.proyeccion->epsg, 25830);
  }
  // These are refused: empty text, a prefix with no number, a missing colon, trailing text, a
  // leading space or sign, a decimal, another authority, and 4258, which is not an ETRS89 grid
  // here.
  for (const std::string codigo : {"", "EPSG:", "EPSG25830", "EPSG:25830x", " 25830", "+25830",
                                   "-25830", "25830.0", "ESRI:25830", "4258"}) {
    SCOPED_TRACE(codigo);
    // The test uses find rather than equality because the words around the quoted «value» differ
    // between cases.
    EXPECT_NE(Fallo({"--destino", "etrs89", "--proyeccion", codigo}).find("no «" + codigo + "»"),
              std::string::npos);
  }
  // With no --destino the datum is ed50, so 25830 is refused. The message lists the ED50 grids and
  // names the --destino the code belongs to.
  EXPECT_EQ(
      Fallo({"--proyeccion", "25830"}),
      "--proyeccion con --destino ed50 es EPSG:23029, EPSG:23030 o EPSG:23031 (UTM, husos 29, "
      "30 y 31 N), no «25830», que es de ETRS89: para ella, --destino etrs89");
}

// Help and version win over unknown options and bad values anywhere on the line. When both are
// given, help wins whatever their order.
TEST(Opciones, LaAyudaYLaVersionGananATodo) {
  EXPECT_EQ(Leer({"--no-existe", "--help"}).tarea, lote::Tarea::Ayuda);
  EXPECT_EQ(Leer({"--decimal", "x", "-V"}).tarea, lote::Tarea::Version);
  EXPECT_EQ(Leer({"-V", "-h"}).tarea, lote::Tarea::Ayuda);
}

TEST(Opciones, CadaLineaRechazadaDiceSuRazon) {
  struct Caso {
    std::vector<std::string> linea;
    std::string mensaje;
  };
  for (const Caso& c : std::vector<Caso>{
           {{"--no-existe"}, "opción desconocida: --no-existe"},
           {{"-x"}, "opción desconocida: -x"},
           {{"a.csv", "b.csv"}, "sobra un argumento: b.csv (solo se lee una ENTRADA)"},
           {{"--salida"}, "--salida necesita un valor (FICHERO)"},
           {{"--help=si"}, "--help no lleva valor"},
           {{"--decimal", ";"}, "--decimal es «.» o «,», no «;»"},
           {{"-d", "|"}, "--delimitador es «,», «;» o «tab», no «|»"},
           {{"--metodo", "EPSG"}, "--metodo es «formula» o «epsg», no «EPSG»"},
           {{"--destino", "ed79"}, "--destino es «ed50», «etrs89» o «wgs84», no «ed79»"},
           {{"--codificacion", "latin1"},
            "--codificacion es «utf-8» o «windows-1252», no «latin1»"},
           {{"--proyeccion", "EPSG:25830"},
            "--proyeccion con --destino ed50 es EPSG:23029, EPSG:23030 o EPSG:23031 (UTM, husos "
            "29, 30 y 31 N), no «EPSG:25830», que es de ETRS89: para ella, --destino etrs89"},
           {{"--tuberia-proj", "--tuberia-qgis"},
            "se pide más de una forma de la tubería: una cada vez"},
           {{"--lambert", "metros.csv"},
            "--lambert va con --inversa o con las opciones de tubería: las filas de x_lambert e "
            "y_lambert se leen en esos metros sin ella"},
       }) {
    // Every line in the table starts with a different argument, so the trace points at the failing
    // case.
    SCOPED_TRACE(c.linea.front());
    EXPECT_EQ(Fallo(c.linea), c.mensaje);
  }
}

// Each option of the table, with its value's name, in the help and in the
// manual page as installed; and nothing in them that the table lacks.
TEST(Opciones, LaAyudaYElManualSonLosDeLaTabla) {
  const std::string ayuda = lote::TextoDeAyuda();
  // VELORIN_MANUAL_LOTE is a macro naming the manual page file. The test stops at once if that
  // file cannot be opened.
  std::ifstream fichero(VELORIN_MANUAL_LOTE);
  ASSERT_TRUE(fichero) << VELORIN_MANUAL_LOTE;
  std::stringstream leido;
  leido << fichero.rdbuf();
  const std::string manual = leido.str();
  std::size_t enLaAyuda = 0, enElManual = 0;
  for (const lote::Opcion& o : lote::Opciones()) {
    SCOPED_TRACE(std::string(o.larga));
    // For an option with a value, the help must show it as "--larga VALOR", e.g. "--salida
    // FICHERO".
    std::string linea = "--" + std::string(o.larga);
    if (!o.valor.empty()) linea += " " + std::string(o.valor);
    EXPECT_NE(ayuda.find(linea), std::string::npos);
    std::string troff;
    // troff writes a hyphen as "\-", so each '-' in the long name is escaped before the manual is
    // searched.
    for (char c : std::string(o.larga))
      troff += c == '-' ? std::string("\\-") : std::string(1, c);
    // An option with a short form is expected as `.BR \-o ", " \-\-salida`, and an option without
    // one as `.BR \-\-larga`.
    EXPECT_NE(manual.find(".BR " +
                          std::string(o.corta ? "\\-" + std::string(1, o.corta) + " \", \" " : "") +
                          "\\-\\-" + troff),
              std::string::npos);
    // Both counters count table rows and are later compared with the option lines found in each
    // text. That comparison catches entries the table lacks.
    ++enLaAyuda;
    ++enElManual;
  }
  // Every option line of the help is one of the table's.
  std::istringstream lineas(ayuda);
  std::size_t lineasDeOpcion = 0;
  // An option line is either two spaces, a dash and a non-space character (a short form such as "
  // -o"), or six spaces followed by "--" for a long-only option.
  for (std::string l; std::getline(lineas, l);)
    if ((l.starts_with("  -") && l.size() > 3 && l[3] != ' ') || l.starts_with("      --"))
      ++lineasDeOpcion;
  EXPECT_EQ(lineasDeOpcion, enLaAyuda);
  // Entries are counted only between the OPCIONES and ESTADO headings. If ESTADO is absent, fin is
  // npos and the count runs to the end of the file.
  const std::size_t opciones = manual.find(".SH OPCIONES"), fin = manual.find(".SH ESTADO");
  ASSERT_NE(opciones, std::string::npos);
  std::size_t entradas = 0;
  // The loop ends when find returns npos, which is never less than fin.
  for (std::size_t p = manual.find(".TP\n.BR", opciones); p < fin;
       p = manual.find(".TP\n.BR", p + 1))
    ++entradas;
  EXPECT_EQ(entradas, enElManual);
  // No line of the help wider than a terminal.
  std::istringstream todas(ayuda);
  for (std::string l; std::getline(todas, l);) {
    std::size_t ancho = 0;
    for (char c : l)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++ancho;
    EXPECT_LE(ancho, 80u) << l;
  }
}

}  // namespace
