// The batch conversion of a file of points: which columns a header holds,
// and the conversion of one row to the result columns, with the window's
// exact figures.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/datum.h"
#include "lote/csv.h"
#include "lote/destino.h"
#include "lote/lambert.h"

struct PolinomioEpsg;

namespace lote {

// A fault of the invocation or of the file as a whole: the program stops
// with status 2 and this message.
class ErrorDeUso : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The window's fields and its box, each a column of the file, each read as
// the window reads it: a degree, minute or second (an integer, 60 or more
// refused), any other integer (hundredths, altitude), or the box.
enum class Lectura { Sexagesimal, Entero, Casilla };
struct ColumnaVentana {
  std::string_view nombre;
  Lectura lectura;
  std::int32_t EntradaDatum::*campo;  // where it goes; none for the box
};
inline constexpr std::array<ColumnaVentana, 10> ColumnasVentana = {{
    {"lon_grados", Lectura::Sexagesimal, &EntradaDatum::lonGrados},
    {"lon_minutos", Lectura::Sexagesimal, &EntradaDatum::lonMinutos},
    {"lon_segundos", Lectura::Sexagesimal, &EntradaDatum::lonSegundos},
    {"lon_centesimas", Lectura::Entero, &EntradaDatum::lonCentesimas},
    {"este", Lectura::Casilla, nullptr},
    {"lat_grados", Lectura::Sexagesimal, &EntradaDatum::latGrados},
    {"lat_minutos", Lectura::Sexagesimal, &EntradaDatum::latMinutos},
    {"lat_segundos", Lectura::Sexagesimal, &EntradaDatum::latSegundos},
    {"lat_centesimas", Lectura::Entero, &EntradaDatum::latCentesimas},
    {"altitud", Lectura::Entero, &EntradaDatum::altitud},
}};
inline constexpr std::string_view ColumnaLonMadrid = "lon_madrid";
inline constexpr std::string_view ColumnaLat = "lat";
inline constexpr std::string_view ColumnaAltitud = "altitud";
// Easting and northing of EPSG:2062, the Madrid datum's Lambert grid.
inline constexpr std::string_view ColumnaXLambert = "x_lambert";
inline constexpr std::string_view ColumnaYLambert = "y_lambert";

// What the program adds to every row, in this order; x and y, the easting
// and northing, only when the run projects.
inline constexpr std::array<std::string_view, 12> ColumnasResultadoProyectadas = {
    "lon_greenwich_grados",
    "lon_greenwich_minutos",
    "lon_greenwich_segundos",
    "hemisferio",
    "lat_greenwich_grados",
    "lat_greenwich_minutos",
    "lat_greenwich_segundos",
    "lon_greenwich",
    "lat_greenwich",
    "x",
    "y",
    "error",
};
inline constexpr std::string_view ColumnaX = "x", ColumnaY = "y";
inline constexpr std::string_view ColumnaLonGreenwich = "lon_greenwich";
inline constexpr std::string_view ColumnaLatGreenwich = "lat_greenwich";

// Which way the rows go: from the Madrid meridian and datum to Greenwich,
// or back.
enum class Sentido { HaciaGreenwich, HaciaMadrid };

// The way back adds the window's fields for the Madrid position (all but
// the altitude, which the row has), its two angles in signed decimal
// degrees, and the error.
inline constexpr std::array<std::string_view, 12> ColumnasResultadoInverso = {
    "lon_grados",  "lon_minutos",  "lon_segundos",   "lon_centesimas", "este", "lat_grados",
    "lat_minutos", "lat_segundos", "lat_centesimas", "lon_madrid",     "lat",  "error",
};

// The result columns, in order.  `lambert`: on the way there, for rows
// read in EPSG:2062's metres, which gain lon_madrid and lat first; on the
// way back, for a run that writes those metres too (from ETRS89 and WGS 84,
// or with --lambert), x_lambert and y_lambert after lat.
std::span<const std::string_view> ColumnasResultado(bool proyectada,
                                                    Sentido sentido = Sentido::HaciaGreenwich,
                                                    bool lambert = false);

// The columns a row's point is read from: the window's fields, two angles
// from Madrid, or EPSG:2062's metres, on the way to Greenwich; two angles
// from Greenwich, or an easting and a northing in metres, on the way back.
enum class Forma { Ventana, Angulos, Lambert, Greenwich, Metros };

// Where the columns the program reads stand in the header.
struct Cabecera {
  Forma forma = Forma::Ventana;
  std::size_t campos = 0;  // how many fields every row must have
  // Where each of ColumnasVentana stands, for Forma::Ventana.
  std::array<std::size_t, ColumnasVentana.size()> ventana{};
  // The two angles (lon_madrid and lat, lon_greenwich and lat_greenwich),
  // x_lambert and y_lambert, or x and y, for the other forms.
  std::size_t lon = 0, lat = 0;
  std::ptrdiff_t altitud = -1;  // for all but Forma::Ventana; -1: none, 0 is used
};

// Names are matched without regard to ASCII case or surrounding blanks, a
// byte-order mark before the first ignored.  Throws ErrorDeUso, naming the
// columns found, when the header holds no form of columns or more than one
// (on the way to Greenwich), or lacks those of the way back (lon_greenwich
// and lat_greenwich; with a projection, x and y).  The message names the
// columns missing from the form the header comes closest to, and a name of
// the header that looks like one of them ("lon_madrd: ¿lon_madrid?").
Cabecera AnalizarCabecera(const std::vector<std::string_view>& nombres,
                          Sentido sentido = Sentido::HaciaGreenwich, bool proyectada = false);

// The delimiter of a header line: of ',', ';' and TAB, the one that splits it
// into the most known column names; the most frequent one when none does.
char DetectarDelimitador(std::string_view linea);

// The result of one row: what the columns of ColumnasResultado but the last
// are written from (the window's texts are those of `cuentas`), or an error
// (for a field: the column's name and the reading's message).
struct Resultado {
  CuentasDatum cuentas;
  PosicionGreenwich posicion;
  Metros metros;          // when the run projects
  EntradaDatum campos;    // on the way back: the window's fields...
  PosicionMadrid madrid;  // ...and the exact position they round; read from EPSG:2062's metres
  // EPSG:2062's metres of the way back's position, where it has them (in
  // the projection's area of use).
  std::optional<Metros> lambert;
  std::string error;  // empty when the row converted
};

enum class Metodo {
  Formula,  // the window's
  Epsg,     // EPSG's polynomials 1027 and 1028, inside their areas only
};

// How the rows are converted.  The defaults give the window's figures.
struct Conversion {
  Metodo metodo = Metodo::Formula;
  // None: ED50, what both methods give, in degrees only.  On the way back,
  // the datum (and grid) the rows are in.
  const Destino* destino = nullptr;
  std::string_view separador = ".";  // the decimal separator of the texts
  Sentido sentido = Sentido::HaciaGreenwich;
  // EPSG:2062, for rows read in its metres and for a way back that writes
  // them; none otherwise.
  const Lambert* lambert = nullptr;
};

// The Madrid position of a row on the way to Greenwich, read from its
// columns as ConvertirFila reads them (the window's fields, two angles, or
// EPSG:2062's metres through conversion.lambert); false, with the error the
// row would carry, when it cannot be read.
bool LeerMadrid(const Cabecera& cabecera, const std::vector<std::string_view>& campos,
                const Conversion& conversion, PosicionMadrid& madrid, std::string& error);

// How a point went: the EPSG zone whose polynomial took it (--metodo epsg),
// its ED50 position, and which of the Destino's Operaciones() took it on;
// on the way back, the zone whose polynomial its answer lies in and the
// operation that took it back to ED50.
struct Via {
  const PolinomioEpsg* zona = nullptr;
  PosicionGreenwich ed50;
  std::size_t operacion = 0;
};

// A Madrid position taken on as a row takes it: by the method to ED50, on
// by the Destino's operation for the point and into its projection (not
// with `proyectar` false): r.posicion, r.metros and r.cuentas, or r.error.
// With `via`, how it went.
void Llevar(const PosicionMadrid& madrid, const Conversion& conversion, Resultado& r,
            Via* via = nullptr, bool proyectar = true);

// Converts one row already split into fields: LeerMadrid, then Llevar, on
// the way to Greenwich.  Never throws for what a row holds.
//
// The way back solves the method's formula (affine in λ, φ and h) for the
// Madrid position, with the point's altitude (0 if the row has none); with
// EPSG's polynomials, each zone's is solved and the one whose own zone
// holds its answer is taken.  Its window's fields are the position
// rounded to the hundredth of a second, or, where the window's own
// calculation of them would not give back the point's hundredths, the
// neighbouring hundredth that does.  Refused: a latitude outside 0° to 90°
// N, a point further than 60° of longitude from the Madrid meridian, a
// point outside both zones or inside both.  With `via`, how it went, both
// ways.
Resultado ConvertirFila(const Cabecera& cabecera, const std::vector<std::string_view>& campos,
                        const Conversion& conversion, Via* via = nullptr);

// The last part of ConvertirFila's way to Greenwich, for many rows at once:
// the rows that ConvertirFila converted with no destino (their error
// empty) taken on by `destino` as ConvertirFila takes each, to the same
// bits, with one call of PROJ for all the rows an operation takes.
void LlevarADestino(std::span<Resultado> filas, const Destino& destino);

// A row's error when its fields are not the header's: how many it has, and
// that those beyond the header's are not written; with `delimitador` ',',
// the likely cause of such a row.
std::string ErrorDeCampos(std::size_t tiene, std::size_t cabecera, char delimitador = '\0');

// A signed number with 1 to 9 decimals, as printf's %.*f writes it (the
// exact value correctly rounded), "-" left off a zero, at `destino`: at
// most MaxGrados bytes and the separator.  Returns the end of the text.
// Requires |v| < 2^40.
inline constexpr std::size_t MaxGrados = 24;
char* EscribirDecimales(char* destino, double v, int decimales, std::string_view separador);

// Decimal degrees to 9 decimals, metres to 3 (a millimetre).
inline constexpr int DecimalesDeGrado = 9;
inline constexpr int DecimalesDeMetro = 3;

// Appends the result columns of a row, each preceded by the delimiter, x
// and y among them when `proyectada`; the window's texts are those
// TextosDatum gives.  `separador` has at most MaxSeparador bytes.
inline constexpr std::size_t MaxSeparador = 8;
void EscribirResultado(std::string& salida, const Resultado& resultado, char delimitador,
                       std::string_view separador, bool proyectada = false, bool lambert = false);

// The same for the way back: the window's fields (este as "sí" or "no",
// in the row's own encoding), lon_madrid and lat, and with `lambert`
// x_lambert and y_lambert, to the millimetre (empty outside the
// projection's area).
void EscribirResultadoInverso(std::string& salida, const Resultado& resultado, char delimitador,
                              std::string_view separador, bool windows1252 = false,
                              bool lambert = false);

}  // namespace lote
