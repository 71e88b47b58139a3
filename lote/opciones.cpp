/*
 * Parses velorin-lote's command line into an Orden and renders the same options as terminal help
 * and as a troff OPCIONES section, all from the single table Tabla. Each Opcion entry carries its
 * short letter, long name, value name, a help line, a manual text and a lambda that stores its
 * value in the Orden, throwing ErrorDeUso through Fallar when the value is rejected. LeerOrden
 * finds each argument's entry with Larga or Corta, calls its lambda and keeps only the first
 * error. Checks that tie options together (--proyeccion with --destino, --lambert, --tolerancia,
 * --perimetros) run only after the whole line is read, so the options' order on the line does not
 * change them. TextoDeAyuda and SeccionDeOpciones both pass texts through Describir, which writes
 * the {cuadriculas} list from Proyecciones.
 */
#include "lote/opciones.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "lote/angulos.h"

namespace lote {

namespace {

// Marked noreturn so callers such as LeerProyeccion may end on it without a return statement;
// every usage error in this file leaves through here as an ErrorDeUso.
[[noreturn]] void Fallar(const std::string& mensaje) {
  throw ErrorDeUso(mensaje);
}

// Lowers ASCII letters only; bytes of accented or other non-ASCII characters are left as they are,
// which is enough for the ASCII words compared against it.
std::string Minusculas(std::string_view texto) {
  std::string t(texto);
  for (char& c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return t;
}

// Records one pipeline tool; giving the same tool twice is accepted, but a second, different tool
// fails. For example, --tuberia-proj --tuberia-gdal fails, while --tuberia-proj twice does not. It
// sets tarea unconditionally, so a pipeline option overrides an earlier --help or --version.
void Tuberia(Orden& orden, Herramienta herramienta) {
  if (orden.tarea == Tarea::Tuberia && orden.herramienta != herramienta)
    Fallar("se pide más de una forma de la tubería: una cada vez");
  orden.tarea = Tarea::Tuberia;
  orden.herramienta = herramienta;
}

// The help's first part, before the options, and its last.
constexpr std::string_view Uso = R"(Uso: velorin-lote [OPCIONES] [ENTRADA]

Convierte un fichero CSV de puntos dados según el meridiano y el datum de
Madrid en coordenadas según Greenwich, con las mismas cifras que la ventana
de Velorin.  Lee ENTRADA (o la entrada estándar) y escribe cada fila con las
columnas del resultado añadidas, en el mismo orden.

La cabecera nombra las columnas, sin distinguir mayúsculas, de una de tres
formas:
  - los campos de la ventana: lon_grados, lon_minutos, lon_segundos,
    lon_centesimas, este, lat_grados, lat_minutos, lat_segundos,
    lat_centesimas y altitud, leídos como los lee la ventana;
  - dos ángulos: lon_madrid (positiva al este de Madrid) y lat, en grados
    decimales (-3.5, 40,25) o sexagesimales (3°41'16.50"W, 3 41 16,5 O,
    40:24:30 N), y altitud si se quiere;
  - los metros de la cuadrícula Lambert del datum de Madrid (EPSG:2062):
    x_lambert e y_lambert (600000 en Madrid), y altitud si se quiere; la
    fila lleva también lon_madrid y lat.
Las demás columnas pasan tal cual; cada fila de la salida tiene las de la
cabecera, ni más ni menos.  Se añaden lon_greenwich_grados,
lon_greenwich_minutos, lon_greenwich_segundos, hemisferio,
lat_greenwich_grados, lat_greenwich_minutos, lat_greenwich_segundos,
lon_greenwich y lat_greenwich (grados con signo, positiva al este), x e y
(en metros, con --proyeccion) y error, en ED50 salvo que --destino diga otro
sistema.

Opciones:
)";
// Appended after the option list in TextoDeAyuda; its leading newline leaves a blank line after
// the last option.
constexpr std::string_view Estados = R"(
Estado de salida: 0 si todas las filas se han convertido, 1 si alguna lleva
un error (en la columna error y en la salida de errores, con su línea), 2 si
las opciones o la entrada no sirven.
Manual completo: man velorin-lote
)";

// One entry per option, in the order the help and the manual list them. An entry whose short
// letter is '\0' has only a long form, and one with an empty value name is a flag: LeerOrden
// rejects a value written with it and calls its lambda with an empty view.
constexpr std::array<Opcion, 18> Tabla = {{
    {'o', "salida", "FICHERO",
     "escribe en FICHERO en vez de la salida estándar; un fichero solo se reemplaza si la "
     "conversión termina",
     R"(Escribe en \fIFICHERO\fR en vez de la salida estándar. No puede ser la misma
entrada. Las filas van a un fichero temporal junto a él, que toma su nombre
solo cuando la conversión termina con estado 0 o 1: si se detiene con estado
2, se interrumpe o se llena el disco, el fichero que había queda como estaba
y el temporal se borra. Un dispositivo o una tubería con nombre se escriben
directamente.)",
     [](Orden& o, std::string_view v) { o.ajustes.salida = v; }},
    {'d', "delimitador", "D",
     "el delimitador de campos: «,», «;» o «tab» (si no, el de la cabecera)",
     R"(El delimitador de campos: \fB,\fR, \fB;\fR o \fBtab\fR, en vez del deducido de la cabecera.)",
     [](Orden& o, std::string_view v) {
       // Both accepted characters are single bytes, so v[0] is the whole value.
       if (v == "," || v == ";") {
         o.ajustes.delimitador = v[0];
       } else if (v == "tab" || v == "TAB" || v == "\t" || v == "\\t") {
         o.ajustes.delimitador = '\t';
       } else {
         Fallar("--delimitador es «,», «;» o «tab», no «" + std::string(v) + "»");
       }
     }},
    {'\0', "codificacion", "C",
     "«utf-8» o «windows-1252» (la de Excel en Windows) para todo el fichero; si no, cada fila "
     "se lee en UTF-8 si lo es, y si no en Windows-1252 (un fichero con la marca de UTF-16, el "
     "«Texto Unicode» de Excel, en UTF-16, sin esta opción)",
     R"(\fButf\-8\fR o \fBwindows\-1252\fR para todo el fichero, en vez de decidirla
en cada registro. Un fichero con la marca de orden de bytes de UTF-16 se lee
en UTF-16 y no la lleva.)",
     [](Orden& o, std::string_view v) {
       // Lowered first so that UTF-8, Utf8 or CP1252 are accepted too; this differs from --metodo
       // and --destino, which compare exactly.
       const std::string c = Minusculas(v);
       if (c == "utf-8" || c == "utf8") {
         o.ajustes.codificacion = Codificacion::Utf8;
       } else if (c == "windows-1252" || c == "cp1252") {
         o.ajustes.codificacion = Codificacion::Windows1252;
       } else {
         Fallar("--codificacion es «utf-8» o «windows-1252», no «" + std::string(v) + "»");
       }
     }},
    {'\0', "decimal", "S", "el separador decimal de las cifras: «.» (el predeterminado) o «,»",
     R"(El separador decimal de las cifras del resultado: \fB.\fR (el predeterminado) o
\fB,\fR. Con \fB,\fR en un fichero delimitado por comas, las cifras van entre comillas.)",
     [](Orden& o, std::string_view v) {
       // Keeps the text itself rather than a character; only "." and "," get past this check.
       if (v != "." && v != ",") Fallar("--decimal es «.» o «,», no «" + std::string(v) + "»");
       o.ajustes.decimal = v;
     }},
    {'\0', "metodo", "M",
     "«formula», la de la ventana (la predeterminada), o «epsg», los polinomios oficiales de "
     "EPSG (1027 y 1028), solo dentro de su área",
     R"(\fBformula\fR, la fórmula de la ventana (el predeterminado), o \fBepsg\fR, los
polinomios oficiales de EPSG de Madrid 1870 a ED50 (1027 al nordeste, 1028 al
suroeste), solo dentro de su área, la España peninsular: fuera, la fila lleva
un error en vez de extrapolar.)",
     [](Orden& o, std::string_view v) {
       if (v == "formula") {
         o.ajustes.metodo = Metodo::Formula;
       } else if (v == "epsg") {
         o.ajustes.metodo = Metodo::Epsg;
       } else {
         Fallar("--metodo es «formula» o «epsg», no «" + std::string(v) + "»");
       }
     }},
    {'\0', "destino", "D",
     "«ed50» (el predeterminado: lo que dan los dos métodos), o «etrs89» o «wgs84», desde ED50 "
     "con PROJ",
     R"(\fBed50\fR (el predeterminado: lo que dan los dos métodos), \fBetrs89\fR o
\fBwgs84\fR: desde ED50 con PROJ, cada punto con la más precisa de las
transformaciones de PROJ que alcanzan su zona, las de España primero: en la
España peninsular y Baleares, la rejilla del IGN (EPSG:15932 a ETRS89,
EPSG:15933 a WGS 84), que va con el programa; fuera de la rejilla, la
siguiente. La salida de errores nombra al empezar la que se usa en Madrid,
con su código y su precisión.)",
     [](Orden& o, std::string_view v) {
       // The list of accepted words is built while searching, so it is complete only when nothing
       // matched and the loop ends; a match returns early.
       std::string palabras;
       for (const DatosDeDatum& d : Datums) {
         if (v == d.palabra) {
           o.ajustes.datum = d.datum;
           return;
         }
         // Separator before each word: none for the first, " o " before the last entry of Datums,
         // ", " otherwise. With words a, b and c the message reads «a», «b» o «c».
         palabras += std::string(palabras.empty()       ? ""
                                 : &d == &Datums.back() ? " o "
                                                        : ", ") +
                     "«" + std::string(d.palabra) + "»";
       }
       Fallar("--destino es " + palabras + ", no «" + std::string(v) + "»");
     }},
    {'\0', "proyeccion", "P",
     "además, x e y en la cuadrícula UTM P (su código, con EPSG: o sin él): {cuadriculas}",
     R"(Además de los grados, \fBx\fR e \fBy\fR (este y norte, en metros, con tres
decimales) en la cuadrícula UTM \fIP\fR, del datum de \fB\-\-destino\fR, por su
código, con \fBEPSG:\fR delante o sin él (\fB25830\fR): {cuadriculas}.)",
     [](Orden& o, std::string_view v) { o.proyeccion = std::string(v); }},
    {'\0', "inversa", "",
     "el camino de vuelta: de Greenwich (lon_greenwich y lat_greenwich, o x e y con "
     "--proyeccion, en el datum de --destino) al meridiano y el datum de Madrid, con los campos "
     "de la ventana, lon_madrid y lat (y desde ETRS89 y WGS 84, x_lambert e y_lambert)",
     R"(El camino de vuelta, de Greenwich al meridiano y el datum de Madrid. Se leen
\fBlon_greenwich\fR y \fBlat_greenwich\fR (grados decimales o sexagesimales,
como los ángulos de ida), o con \fB\-\-proyeccion\fR \fBx\fR e \fBy\fR en esa
cuadrícula, y \fBaltitud\fR si la hay (0 si no), en el datum que nombra
\fB\-\-destino\fR (ED50 si no lo nombra). Se añaden los campos de la ventana
(\fBlon_grados\fR, \fBlon_minutos\fR, \fBlon_segundos\fR, \fBlon_centesimas\fR,
\fBeste\fR como \fBsí\fR o \fBno\fR, \fBlat_grados\fR... \fBlat_centesimas\fR),
\fBlon_madrid\fR y \fBlat\fR en grados con signo; desde ETRS89 y WGS 84 (y
desde ED50 con \fB\-\-lambert\fR), \fBx_lambert\fR e \fBy_lambert\fR, los
metros de EPSG:2062 (este y norte, al milímetro, para hallar el punto en la
cuadrícula kilométrica de una hoja; vacíos fuera de su área de uso, la España
peninsular, sin que sea un error); y \fBerror\fR.
Con las opciones de tubería, escribe la tubería de vuelta.)",
     [](Orden& o, std::string_view) { o.ajustes.sentido = Sentido::HaciaMadrid; }},
    {'\0', "lambert", "",
     "los metros de EPSG:2062, la cuadrícula Lambert del datum de Madrid: con --inversa desde "
     "ED50, escribe también x_lambert e y_lambert (desde ETRS89 y WGS 84 van siempre); con las "
     "opciones de tubería, la tubería empieza en ellos (o, con --inversa, acaba en ellos)",
     R"(Los metros de EPSG:2062, «Madrid 1870 (Madrid) / Spain LCC», la cónica
conforme de Lambert del datum de Madrid, la de la cuadrícula kilométrica de
las hojas. Con \fB\-\-inversa\fR desde ED50, cada fila lleva también
\fBx_lambert\fR e \fBy_lambert\fR; desde ETRS89 y WGS 84 los lleva siempre, y
desde ED50 solo con esta opción, porque la proyección de PROJ haría ir a la
mitad de velocidad una vuelta que sin ella no carga PROJ. Con las opciones
de tubería, la tubería empieza en esos metros, este primero, en toda
herramienta (o, con \fB\-\-inversa\fR, acaba en ellos). Las filas con
\fBx_lambert\fR e \fBy_lambert\fR se leen en esos metros sin esta opción.)",
     [](Orden& o, std::string_view) { o.ajustes.lambert = true; }},
    {'\0', "hilos", "N",
     "convierte en N hilos a la vez, de 1 a 1024 (si no, tantos como procesadores puede usar, "
     "menos en un fichero pequeño); la salida es la misma con cualquier número",
     R"(Convierte las filas en \fIN\fR hilos a la vez, de 1 a 1024; sin esta opción, en
tantos como procesadores puede usar el proceso (los de su afinidad:
\fBtaskset\fR los limita), y en un fichero pequeño en uno por cada 256 KiB,
pues cada hilo cuesta su arranque. La entrada se lee en bloques de registros enteros,
que se convierten a la vez y se escriben en su orden: la salida, la salida de
errores y el estado son los mismos, byte a byte, con cualquier número de
hilos. \fB\-\-hilos 1\fR lo hace todo en uno solo.)",
     [](Orden& o, std::string_view v) {
       // from_chars rejects a sign, spaces and overflow; fin must reach the end so that trailing
       // text fails too. "8" gives 8, while "8x", "+8", "0" and a value above MaxHilos all fail.
       std::size_t n = 0;
       const auto [fin, error] = std::from_chars(v.data(), v.data() + v.size(), n);
       if (error != std::errc() || fin != v.data() + v.size() || n < 1 || n > MaxHilos)
         Fallar("--hilos es un número de 1 a " + std::to_string(MaxHilos) + ", no «" +
                std::string(v) + "»");
       o.ajustes.hilos = n;
     }},
    {'\0', "perimetros", "",
     "perímetros en vez de puntos: las filas seguidas con el mismo perimetro son sus vértices, "
     "en orden, y sus aristas arcos de meridiano o de paralelo de Madrid (o rectas de "
     "EPSG:2062); cada perímetro se escribe como un polígono que sigue sus arcos (perimetro, "
     "vertices, area_ha, wkt, error), o en GeoJSON con -o F.geojson",
     R"(Perímetros en vez de puntos. La cabecera lleva \fBperimetro\fR, una de las formas de
columnas de los puntos y, si se quiere, \fBvertice\fR, la etiqueta de cada
vértice en los mensajes. Las filas seguidas con el mismo \fBperimetro\fR son sus
vértices, en orden; el anillo se cierra solo, y un último vértice igual al
primero no se dobla. En longitudes y latitudes de Madrid cada arista es un arco
de meridiano (los dos extremos con la misma longitud, tal como se leen) o de
paralelo (con la misma latitud); en los metros de EPSG:2062, una recta de esa
cuadrícula. Otra arista, menos de tres vértices distintos, un vértice repetido
o aristas que se cortan, se tocan o se solapan son un error del perímetro, que
nombra sus vértices por su línea y su etiqueta; los demás perímetros se
escriben igualmente. Cada arista se densifica de modo que el polígono no se
aparte de su arco más de \fB\-\-tolerancia\fR, y cada punto va como iría una
fila (\fB\-\-metodo\fR, \fB\-\-destino\fR, \fB\-\-proyeccion\fR). Se escribe una
fila por perímetro: \fBperimetro\fR, \fBvertices\fR (los dados), \fBarea_ha\fR
(la superficie en el elipsoide del datum de destino, en hectáreas, con cuatro
decimales, la misma en grados que en UTM), \fBwkt\fR (un \fBPOLYGON\fR en el
sistema de destino, en sentido antihorario: longitud y latitud con nueve
decimales, o x e y con tres) y \fBerror\fR. Con \fB\-o\fR \fIF\fR\fB.geojson\fR y
\-\-destino \fBetrs89\fR o \fBwgs84\fR en grados, un GeoJSON (RFC 7946) con las
mismas propiedades.)",
     [](Orden& o, std::string_view) { o.ajustes.perimetros = true; }},
    {'\0', "tolerancia", "METROS",
     "con --perimetros, lo más que el polígono se aparta de los arcos verdaderos, en metros, en "
     "el terreno (en el plano de la cuadrícula UTM, si la hay): 0,01 si no se dice",
     R"(Con \fB\-\-perimetros\fR, lo más que el polígono se aparta de sus arcos verdaderos,
en metros sobre el terreno: en el plano de la cuadrícula con \fB\-\-proyeccion\fR,
y en grados tanto si sus lados se leen rectos en longitud y latitud como si se
leen geodésicas, o se proyectan a UTM 29, 30 o 31. De 0,001 a 1000; 0,01 si no
se dice. Donde la operación cambia a lo largo de una arista (el borde de la
rejilla o de la zona de una operación de PROJ, el de las zonas de EPSG con
\fB\-\-metodo epsg\fR), el polígono salta, como las filas, de una a otra.)",
     [](Orden& o, std::string_view v) { o.tolerancia = v; }},
    {'\0', "cuadriculas", "FICHERO",
     "con --perimetros y --destino etrs89, escribe además en FICHERO las cuadrículas mineras de "
     "ETRS89 (de 20\" de lado) que cubre cada perímetro: perimetro, lon_so, lat_so (su esquina "
     "suroeste) y fraccion, la parte de su superficie dentro",
     R"(Con \fB\-\-perimetros\fR y \fB\-\-destino etrs89\fR (en grados o en UTM), escribe además
en \fIFICHERO\fR una fila por cada cuadrícula minera de ETRS89 que cubre cada
perímetro: las de 20" de lado con sus lados en múltiplos enteros de 20" de
longitud y de latitud. Sus columnas: \fBperimetro\fR; \fBlon_so\fR y \fBlat_so\fR, su
esquina suroeste en segundos enteros (\fB\-3°41\(aq20"\fR, \fB40°24\(aq40"\fR, negativas al
oeste y al sur); \fBfraccion\fR, la parte de su superficie en el elipsoide que
queda dentro del perímetro, con seis decimales: \fB1.000000\fR para una entera,
y nunca \fB0.000000\fR ni \fB1.000000\fR para una partida. Una cuadrícula que el
perímetro solo toca no sale. La salida de errores da, por perímetro, cuántas
hay enteras y cuántas partidas.)",
     [](Orden& o, std::string_view v) {
       // Catches --cuadriculas= with nothing after the sign, since an empty cuadriculas is what
       // LeerPerimetros takes to mean the option was not given.
       if (v.empty()) Fallar("--cuadriculas necesita un fichero");
       o.ajustes.cuadriculas = v;
     }},
    {'\0', "tuberia-proj", "",
     "escribe la fórmula (o, con --metodo epsg, cada polinomio) como una tubería de PROJ para "
     "cct, con la longitud primero, y termina; con --destino y --proyeccion, la tubería sigue "
     "hasta ellos",
     R"(Escribe la conversión como una tubería de PROJ de una línea para \fBcct\fR
(grados, la longitud primero) y termina. Entra la longitud según Madrid
(positiva al este), la latitud y la altitud en metros. Con \fB\-\-destino\fR y
\fB\-\-proyeccion\fR, la tubería sigue hasta ellos con los pasos de PROJ, con una
sola transformación de datum para todos los puntos, la de Madrid entre las que
no piden rejilla (EPSG:1632 a ETRS89, 1,5 m), para que cualquier herramienta la
ejecute tal cual; su nombre va a la salida de errores, de modo que
\fB$(...)\fR toma la tubería sola. Con
\fB\-\-metodo epsg\fR, una tubería por zona. La forma de una herramienta es
errónea en otra.)",
     [](Orden& o, std::string_view) { Tuberia(o, Herramienta::Cct); }},
    {'\0', "tuberia-gdal", "",
     "la misma tubería para ogr2ogr -ct y gdalwarp -ct (en el orden de EPSG:4903, latitud "
     "primero)",
     R"(La misma tubería en la forma de \fBogr2ogr \-ct\fR y \fBgdalwarp \-ct\fR de GDAL:
la latitud primero, el orden de EPSG:4903.)",
     [](Orden& o, std::string_view) { Tuberia(o, Herramienta::Gdal); }},
    {'\0', "tuberia-qgis", "",
     "la misma tubería para QGIS (grados, longitud primero): la operación de Reproyectar capa o "
     "la transformación del proyecto",
     R"(La misma tubería en la forma de QGIS (grados, la longitud primero, sin
conversión de unidades): la operación de \fIReproyectar capa\fR o la
transformación del proyecto.)",
     [](Orden& o, std::string_view) { Tuberia(o, Herramienta::Qgis); }},
    {'h', "help", "", "muestra esta ayuda y termina", "Muestra la ayuda y termina.",
     [](Orden& o, std::string_view) { o.tarea = Tarea::Ayuda; }},
    {'V', "version", "", "muestra la versión y termina", "Muestra la versión y termina.",
     [](Orden& o, std::string_view) {
       // --help wins whichever of the two comes first on the line: --help overwrites Version, and
       // --version leaves Ayuda in place.
       if (o.tarea != Tarea::Ayuda) o.tarea = Tarea::Version;
     }},
}};

// Linear search by long name, without the leading dashes; nullptr when the name is unknown, which
// LeerOrden reports as an unknown option.
const Opcion* Larga(std::string_view nombre) {
  const auto it = std::find_if(Tabla.begin(), Tabla.end(),
                               [nombre](const Opcion& o) { return o.larga == nombre; });
  return it == Tabla.end() ? nullptr : &*it;
}

// Linear search by short letter; entries without one hold '\0', which a letter taken from a
// command-line argument does not match.
const Opcion* Corta(char letra) {
  const auto it = std::find_if(Tabla.begin(), Tabla.end(),
                               [letra](const Opcion& o) { return o.corta == letra; });
  return it == Tabla.end() ? nullptr : &*it;
}

// "EPSG:25829, EPSG:25830 o EPSG:25831", the grids of one datum; each in
// bold for the manual page.
std::string Cuadriculas(Datum datum, bool troff = false) {
  // Joins the EPSG codes of every projection of this datum, in Proyecciones order, with ", ",
  // wrapping each in bold escapes when troff is set.
  std::string texto;
  for (const Proyeccion& p : Proyecciones) {
    if (p.datum != datum) continue;
    if (!texto.empty()) texto += ", ";
    texto += (troff ? "\\fBEPSG:" : "EPSG:") + std::to_string(p.epsg) + (troff ? "\\fR" : "");
  }
  // Turns the last separator into " o ", so three codes read "A, B o C"; with one code there is no
  // separator and the text is left alone.
  const std::size_t ultima = texto.rfind(", ");
  if (ultima != texto.npos) texto.replace(ultima, 2, " o ");
  return texto;
}

// A description with "{cuadriculas}" standing for the grids of every datum,
// written from Proyecciones: "con ed50, EPSG:23029, EPSG:23030 o
// EPSG:23031; con etrs89, ...".
std::string Describir(std::string_view texto, bool troff) {
  // Only the first occurrence of the marker is replaced; texts without it are returned unchanged.
  constexpr std::string_view Marca = "{cuadriculas}";
  const std::size_t donde = texto.find(Marca);
  if (donde == texto.npos) return std::string(texto);
  std::string lista;
  // One "con <word>, <codes>" clause per datum in Datums order, joined by "; ", with the word
  // bolded in troff.
  for (const DatosDeDatum& d : Datums) {
    if (!lista.empty()) lista += "; ";
    lista += "con " + (troff ? "\\fB" + std::string(d.palabra) + "\\fR" : std::string(d.palabra)) +
             ", " + Cuadriculas(d.datum, troff);
  }
  return std::string(texto.substr(0, donde)) + lista +
         std::string(texto.substr(donde + Marca.size()));
}

// Looks up the text with BuscarProyeccion and accepts it only if the grid belongs to the chosen
// destination datum.
const Proyeccion* LeerProyeccion(std::string_view texto, Datum datum) {
  const Proyeccion* p = BuscarProyeccion(texto);
  if (p != nullptr && p->datum == datum) return p;
  std::string mensaje = "--proyeccion con --destino " + std::string(Palabra(datum)) + " es " +
                        Cuadriculas(datum) + " (UTM, husos 29, 30 y 31 N), no «" +
                        std::string(texto) + "»";
  // When the code names a grid of another datum, the message also says which --destino would
  // accept it, e.g. a valid code of the ETRS89 grids given with the default ED50 destination.
  if (p != nullptr) {
    mensaje += ", que es de " + std::string(Nombre(p->datum)) + ": para ella, --destino " +
               std::string(Palabra(p->datum));
  }
  Fallar(mensaje);
}

// The number of characters of UTF-8 text, as a terminal shows them.
std::size_t Ancho(std::string_view texto) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), i.e. one per code point:
  // "ñ" is two bytes but counts as one column, which keeps wrapping right on accented help text.
  return static_cast<std::size_t>(std::count_if(texto.begin(), texto.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// What --perimetros, --tolerancia and --cuadriculas ask, once the whole
// line is read, and what they go with.
void LeerPerimetros(Orden& orden) {
  Ajustes& a = orden.ajustes;
  // The tolerance is parsed even without --perimetros, so a malformed value is reported before the
  // complaint that it needs --perimetros.
  if (orden.tolerancia) {
    const std::optional<double> t = LeerDecimal(*orden.tolerancia);
    // Written as a negated range so that a NaN result also fails, since every comparison with NaN
    // is false.
    if (!t || !(*t >= ToleranciaMinima && *t <= ToleranciaMaxima))
      Fallar("--tolerancia es un número de metros de 0,001 a 1000, no «" + *orden.tolerancia + "»");
    a.tolerancia = *t;
  }
  // Without --perimetros, giving --tolerancia or --cuadriculas is an error; the message names
  // --tolerancia when both are given.
  if (!a.perimetros) {
    if (orden.tolerancia || !a.cuadriculas.empty())
      Fallar(std::string(orden.tolerancia ? "--tolerancia" : "--cuadriculas") +
             " va con --perimetros");
    return;
  }
  if (orden.tarea == Tarea::Tuberia) Fallar("--perimetros no va con las opciones de tubería");
  if (a.sentido == Sentido::HaciaMadrid)
    Fallar("--perimetros va del datum de Madrid a Greenwich, no con --inversa");
  if (!a.cuadriculas.empty() && a.datum != Datum::Etrs89)
    Fallar("--cuadriculas da las cuadrículas mineras de ETRS89: va con --destino etrs89");
  // Output name compared in lower case, so F.GeoJSON counts too; the size check above eight
  // requires at least one character before the eight-character ".geojson".
  const std::string salida = Minusculas(a.salida);
  a.geojson = salida.size() > 8 && salida.ends_with(".geojson");
  // Relies on ajustes.proyeccion having been resolved before this call in LeerOrden; a GeoJSON
  // needs degrees of ETRS89 or WGS 84.
  if (a.geojson && (a.datum == Datum::Ed50 || a.proyeccion != nullptr)) {
    Fallar(
        "un GeoJSON (RFC 7946) va en grados de WGS 84 o de ETRS89: con --destino etrs89 o wgs84, "
        "sin --proyeccion");
  }
}

}  // namespace

// Exposes the table itself as a read-only span.
std::span<const Opcion> Opciones() {
  return Tabla;
}

// Parses the arguments after the program name. Returns early for help or version even when errors
// were seen; otherwise throws the first error kept, then runs the checks that need the whole line.
Orden LeerOrden(std::span<const std::string> argumentos) {
  Orden orden;
  std::optional<std::string> fallo;
  bool conEntrada = false, soloEntradas = false;
  // Each fault is kept, the first one, so that --help and --version still
  // win over anything else on the line.
  const auto intentar = [&](auto&& paso) {
    // Only ErrorDeUso is caught; the loop carries on, so a later --help is still seen after an
    // earlier bad option.
    try {
      paso();
    } catch (const ErrorDeUso& e) {
      if (!fallo) fallo = e.what();
    }
  };
  for (std::size_t i = 0; i < argumentos.size(); ++i) {
    const std::string& a = argumentos[i];
    intentar([&] {
      // A lone "-", any argument not starting with a dash, and everything after "--" are the
      // input; a second one fails. So -- -x.csv reads the file "-x.csv".
      if (soloEntradas || a == "-" || !a.starts_with('-')) {
        if (conEntrada) Fallar("sobra un argumento: " + a + " (solo se lee una ENTRADA)");
        conEntrada = true;
        orden.ajustes.entrada = a;
        return;
      }
      if (a == "--") {
        soloEntradas = true;
        return;
      }
      const Opcion* opcion = nullptr;
      std::optional<std::string_view> pegado;  // the value written with the option
      std::string nombre;
      // Long form: the name runs up to an optional "=", and anything after it is the value, so
      // --salida=f.csv and --salida f.csv are the same.
      if (a.starts_with("--")) {
        const std::size_t igual = a.find('=');
        nombre = a.substr(0, igual);
        // The substring length igual - 2 drops the two dashes; for --hilos=4 the name is "hilos"
        // and the value "4".
        opcion = Larga(std::string_view(a).substr(2, igual == a.npos ? a.npos : igual - 2));
        if (igual != a.npos) pegado = std::string_view(a).substr(igual + 1);
      } else {
        // Short form: anything after the letter is its value, so -of.csv sets the output to f.csv.
        // Letters cannot be grouped: -hV is read as -h with value "V" and fails because -h takes
        // none.
        nombre = a.substr(0, 2);
        opcion = Corta(a[1]);
        if (a.size() > 2) pegado = std::string_view(a).substr(2);
      }
      if (opcion == nullptr) Fallar("opción desconocida: " + nombre);
      // A flag written with a value, as in --help=x, is an error rather than an ignored value.
      if (opcion->valor.empty()) {
        if (pegado) Fallar(nombre + " no lleva valor");
        opcion->aplicar(orden, {});
        return;
      }
      // Without an attached value the next argument is taken whatever it looks like, so -o -
      // writes to a file named "-" and -o --help sets the output to "--help"; ++i keeps it from
      // being read again as an argument.
      if (!pegado) {
        if (i + 1 == argumentos.size())
          Fallar(nombre + " necesita un valor (" + std::string(opcion->valor) + ")");
        pegado = argumentos[++i];
      }
      opcion->aplicar(orden, *pegado);
    });
  }
  // Errors are dropped here on purpose, so that help or version is shown however the rest of the
  // line is written.
  if (orden.tarea == Tarea::Ayuda || orden.tarea == Tarea::Version) return orden;
  if (fallo) Fallar(*fallo);
  // Checked after the loop so --lambert may come before or after --inversa or a pipeline option.
  if (orden.ajustes.lambert && orden.tarea != Tarea::Tuberia &&
      orden.ajustes.sentido != Sentido::HaciaMadrid) {
    Fallar(
        "--lambert va con --inversa o con las opciones de tubería: las filas de x_lambert e "
        "y_lambert se leen en esos metros sin ella");
  }
  // Resolved only now so that a --destino written after --proyeccion is already applied.
  if (orden.proyeccion)
    orden.ajustes.proyeccion = LeerProyeccion(*orden.proyeccion, orden.ajustes.datum);
  // Must run after the projection is resolved, since its GeoJSON check reads ajustes.proyeccion.
  LeerPerimetros(orden);
  return orden;
}

std::string TextoDeAyuda() {
  // Descriptions start at column 27 and wrap before column 78.
  constexpr std::size_t Sangria = 27, Linea = 78;
  std::string texto(Uso);
  for (const Opcion& o : Tabla) {
    // Options without a short letter get six spaces, the width of "  -o, ", so all long names line
    // up.
    std::string izquierda = o.corta != '\0' ? std::string("  -") + o.corta + ", " : "      ";
    izquierda += "--" + std::string(o.larga);
    if (!o.valor.empty()) izquierda += " " + std::string(o.valor);
    texto += izquierda;
    std::size_t columna = Ancho(izquierda);
    // A left part too wide to leave two spaces before the description goes on its own line: "
    // --cuadriculas FICHERO" is 27 wide, 27 + 2 > 27, so its text starts on the next line after 27
    // spaces; "  -o, --salida FICHERO" is 22 wide and is padded with 5.
    if (columna + 2 > Sangria) {
      texto += '\n';
      columna = 0;
    }
    texto.append(Sangria - columna, ' ');
    columna = Sangria;
    // The description's words, as many a line as fit.
    const std::string ayuda = Describir(o.ayuda, false);
    std::string_view resto = ayuda;
    bool primera = true;
    // Splits on single spaces; the last word is the remainder once no space is left.
    while (!resto.empty()) {
      const std::size_t fin = resto.find(' ');
      const std::string_view palabra = resto.substr(0, fin);
      resto = fin == resto.npos ? std::string_view() : resto.substr(fin + 1);
      // The first word always follows the indent, even if longer than the line; later words wrap
      // when the space plus the word would pass column 78, e.g. at column 75 a 10-wide word goes
      // to the next line.
      if (!primera && columna + 1 + Ancho(palabra) > Linea) {
        texto += '\n';
        texto.append(Sangria, ' ');
        columna = Sangria;
      } else if (!primera) {
        texto += ' ';
        ++columna;
      }
      texto += palabra;
      columna += Ancho(palabra);
      primera = false;
    }
    texto += '\n';
  }
  texto += Estados;
  return texto;
}

// Writes the troff section that manual.cpp puts in place of the template's @OPCIONES@ line, one
// tagged paragraph per table entry, each ending in a newline.
std::string SeccionDeOpciones() {
  std::string texto = ".SH OPCIONES\n";
  // Escapes each hyphen as "\-" so troff prints a minus rather than a hyphen that may break;
  // "tuberia-proj" becomes "tuberia\-proj".
  const auto guiones = [](std::string_view nombre) {
    std::string t;
    for (char c : nombre) {
      if (c == '-') t += '\\';
      t += c;
    }
    return t;
  };
  for (const Opcion& o : Tabla) {
    texto += ".TP\n.BR ";
    // .BR alternates bold and roman arguments, so the quoted ", " and " " come out in roman
    // between the bold option names.
    if (o.corta != '\0') texto += std::string("\\-") + o.corta + " \", \" ";
    texto += "\\-\\-" + guiones(o.larga);
    // The value name is forced to italics with \fI inside its argument and back to roman with \fR.
    if (!o.valor.empty()) texto += " \" \" \\fI" + std::string(o.valor) + "\\fR";
    texto += '\n';
    // The manual text, not the short help, with its {cuadriculas} list in bold.
    texto += Describir(o.manual, true);
    texto += '\n';
  }
  return texto;
}

}  // namespace lote
