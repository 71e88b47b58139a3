/*
 * Runs a random user session against a conversion window and checks the window after every action.
 * In each step Sesion snapshots the fields, clears the box answerer and performs one weighted
 * action: typing, pasting, a click, Tab, Space or a locale change. It then compares the new state
 * with the reference conversion and with the error boxes that appeared. A seeded mt19937_64 makes
 * every choice, so a seed and an action count replay a session exactly. The last actions are kept
 * in a bounded log that is written out on a fault. Ejecutar repeats Paso until the count runs out
 * or a check fails, and Principal parses the options, starts the offscreen application and prints
 * the totals.
 */
#include "tests/sesiones/motor.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "conversion/numeros.h"
#include "privado/qt.h"
#include "tests/prueba.h"

namespace sesion {
namespace {

// A snapshot of everything a check compares: the field texts in the window's order, the hemisphere
// label's caption and colour, the checkbox, and the application's decimal separator.
struct Estado {
  std::vector<std::string> entradas;
  std::vector<std::string> salidas;
  std::string hemisferio;
  TColor color = clBlue;
  bool alEste = false;
  std::string separador;
};

// The box's message for a field's text: inside an isolate, each NUL shown
// as U+2400.
std::string Mensaje(const std::string& texto) {
  std::string visible;
  for (char c : texto) {
    if (c == '\0') {
      visible += "\u2400";
    } else {
      visible += c;
    }
  }
  // The LRM and the isolate marks wrap the quoted text, so a box about the field text 12a must
  // carry exactly this wrapping around 12a to match.
  return "\u200E'\u2068" + visible + "\u2069' is not a valid integer value.";
}

// Whether a box showed that message, whole or elided in the middle.
bool Muestra(const std::string& caja, const std::string& mensaje) {
  if (caja == mensaje) return true;
  const std::size_t puntos = caja.find("\u2026");
  if (puntos == std::string::npos) return false;
  const std::string_view antes(caja.data(), puntos);
  // The ellipsis takes three bytes in UTF-8, hence the +3. For example, the box "ab…yz" matches
  // any message of at least four bytes that starts with "ab" and ends with "yz".
  const std::string_view despues = std::string_view(caja).substr(puntos + 3);
  // The size check stops the kept head and tail from overlapping inside a message that is shorter
  // than both together.
  return mensaje.size() >= antes.size() + despues.size() && mensaje.starts_with(antes) &&
         mensaje.ends_with(despues);
}

std::optional<std::int32_t> Valor(const std::string& texto) {
  try {
    // A text that EnteroDeCampo rejects with ErrorConversion counts as not an integer; any other
    // exception propagates.
    return EnteroDeCampo(texto);
  } catch (const ErrorConversion&) {
    return std::nullopt;
  }
}

std::string Unir(const std::vector<std::string>& textos) {
  std::string unido;
  for (const std::string& t : textos) {
    if (!unido.empty()) unido += " | ";
    // Each text is cut to 40 bytes plus "...", so that pasted numbers thousands of digits long do
    // not flood the report.
    unido += t.size() > 40 ? t.substr(0, 40) + "..." : t;
  }
  return unido;
}

class Sesion {
 public:
  Sesion(const Ventana& v, std::uint64_t semilla, std::ostream& informe)
      : v_(v), azar_(semilla), semilla_(semilla), informe_(informe) {}

  Figuras figuras;

  // One step: snapshot, act, collect the boxes, check. It returns false on a fault, after the
  // fault has been reported.
  bool Paso() {
    const Estado antes = Leer();
    // The result of this call is dropped, so that the later call yields the boxes counted for this
    // action alone.
    contestador_.Tomar();
    Actuar();
    std::vector<std::string> cajas;
    for (const prueba::Caja& caja : contestador_.Tomar())
      cajas.push_back(caja.texto);
    figuras.cajas += cajas.size();
    ++figuras.acciones;
    const std::string fallo = Comprobar(antes, Leer(), cajas);
    if (fallo.empty()) return true;
    ++figuras.fallos;
    Informar(fallo, antes, cajas);
    return false;
  }

 private:
  std::size_t Elegir(std::size_t n) {
    // Uniform over [0, n-1]. The caller must pass n of at least 1.
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(azar_);
  }
  bool Probabilidad(double p) { return std::bernoulli_distribution(p)(azar_); }

  Estado Leer() const {
    Estado e;
    for (TEdit* campo : v_.entradas)
      e.entradas.push_back(campo->Text());
    for (TEdit* campo : v_.salidas)
      e.salidas.push_back(campo->Text());
    e.hemisferio = v_.hemisferio->Caption();
    e.color = v_.hemisferio->Font().Color;
    e.alEste = v_.casilla->Checked();
    // CambiarSeparador uses this same value to decide which locale to set next.
    e.separador = Application->DecimalSeparator();
    return e;
  }

  // --- Actions ------------------------------------------------------------

  // The window that takes the keys, active as it would be on a desktop: the
  // offscreen platform activates a context menu and does not give the
  // activation back when it closes, which X11 never takes from the window.
  QWindow* VentanaActiva() {
    QWidget* forma = ventana::Widget(*v_.forma);
    if (!forma->isActiveWindow()) {
      forma->activateWindow();
      // Should it never come back, the checks after the action tell.
      static_cast<void>(QTest::qWaitForWindowActive(forma, 2000));
    }
    return forma->windowHandle();
  }

  void Tecla(Qt::Key tecla, const QString& texto, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWindow* ventana = VentanaActiva();
    QTest::sendKeyEvent(QTest::Press, ventana, tecla, texto, mods);
    QTest::sendKeyEvent(QTest::Release, ventana, tecla, texto, mods);
  }

  // Only the last actions are kept, so that a long session's memory speaks
  // of the program; the seed and the count replay the whole session.
  static constexpr std::size_t Recordadas = 1000;
  void Anotar(std::string accion) {
    // The deque holds at most Recordadas entries and drops the oldest first. anotadas_ counts
    // every action ever noted, so the report can number the first one kept.
    if (registro_.size() == Recordadas) registro_.pop_front();
    registro_.push_back(std::move(accion));
    ++anotadas_;
  }

  void Actuar() {
    // Weights out of 100: typing 45, paste 12, checkbox 8, Tab 9, click 12, Space 12, locale
    // change 2.
    const std::size_t tipo = Elegir(100);
    if (tipo < 45) {
      Teclear();
    } else if (tipo < 57) {
      Pegar();
    } else if (tipo < 65) {
      Anotar("clic en la casilla");
      QTest::mouseClick(ventana::Widget(*v_.casilla), Qt::LeftButton);
    } else if (tipo < 74) {
      // Shift+Tab, in 30% of the Tab actions, goes as Key_Backtab with empty text, while a plain
      // Tab carries "\t".
      const bool atras = Probabilidad(0.3);
      Anotar(atras ? "Shift+Tab" : "Tab");
      Tecla(atras ? Qt::Key_Backtab : Qt::Key_Tab, atras ? "" : "\t",
            atras ? Qt::ShiftModifier : Qt::NoModifier);
    } else if (tipo < 86) {
      Clic();
    } else if (tipo < 98) {
      Anotar("espacio");
      Tecla(Qt::Key_Space, " ");
    } else {
      CambiarSeparador();
    }
  }

  void Teclear() {
    static const char32_t acentuadas[] = {U'á', U'é', U'ñ', U'ü', U'Ç', U'€', U'٣', U'５'};
    static const char signos[] = "-+., $x";
    const std::size_t clase = Elegir(100);
    // Weights out of 100: digit 55, letter 7, accented or non-Latin character 4, sign 6,
    // Ctrl+letter 5, Backspace 11, Delete 5, movement key 7.
    if (clase < 55) {
      const int d = static_cast<int>(Elegir(10));
      Anotar("tecla " + std::to_string(d));
      Tecla(Qt::Key(Qt::Key_0 + d), QString::number(d));
    } else if (clase < 62) {
      const char c = static_cast<char>('a' + Elegir(26));
      Anotar(std::string("tecla ") + c);
      Tecla(Qt::Key(Qt::Key_A + (c - 'a')), QString(QChar(c)));
    } else if (clase < 66) {
      const char32_t c = acentuadas[Elegir(std::size(acentuadas))];
      // The character is logged by its code point in decimal; U'ñ', for example, is logged as 241.
      Anotar("tecla U+" + std::to_string(static_cast<std::uint32_t>(c)));
      // These characters have no key code, so they reach the field only through the event's text.
      Tecla(Qt::Key_unknown, QString::fromUcs4(&c, 1));
    } else if (clase < 72) {
      // sizeof - 1 leaves out the literal's terminating NUL, so only the seven signs can be
      // picked.
      const char c = signos[Elegir(sizeof signos - 1)];
      Anotar(std::string("tecla '") + c + "'");
      Tecla(Qt::Key_unknown, QString(QChar(c)));
    } else if (clase < 77) {
      // As X11 sends it: the control character in the key's text.
      const int i = static_cast<int>(Elegir(26));
      Anotar(std::string("Ctrl+") + static_cast<char>('A' + i));
      // Uses the same encoding as prueba::Control: key index i carries the character i+1 as its
      // text.
      Tecla(Qt::Key(Qt::Key_A + i), QString(QChar(char16_t(i + 1))), Qt::ControlModifier);
    } else if (clase < 88) {
      Anotar("Retroceso");
      Tecla(Qt::Key_Backspace, "\b");
    } else if (clase < 93) {
      Anotar("Supr");
      Tecla(Qt::Key_Delete, "\x7f");
    } else {
      static const std::pair<Qt::Key, Qt::KeyboardModifiers> mover[] = {
          {Qt::Key_Left, Qt::NoModifier},    {Qt::Key_Right, Qt::NoModifier},
          {Qt::Key_Home, Qt::NoModifier},    {Qt::Key_End, Qt::NoModifier},
          {Qt::Key_Home, Qt::ShiftModifier}, {Qt::Key_End, Qt::ShiftModifier},
          {Qt::Key_Return, Qt::NoModifier},  {Qt::Key_Escape, Qt::NoModifier}};
      const auto& [tecla, mods] = mover[Elegir(std::size(mover))];
      // Only Return and Escape carry text, "\r" and "\x1b"; the arrows, Home and End carry none.
      const QString texto = tecla == Qt::Key_Return ? "\r" : tecla == Qt::Key_Escape ? "\x1b" : "";
      Anotar("tecla de movimiento " + std::to_string(tecla) + " mods " + std::to_string(mods));
      Tecla(tecla, texto, mods);
    }
  }

  // Returns texts chosen to reach the conversion's edge cases. The default branch covers 3 of the
  // 9 choices, so a third of the pastes are one or two digits.
  std::string TextoAlAzar() {
    auto digitos = [this](std::size_t n) {
      std::string t;
      for (std::size_t i = 0; i < n; ++i)
        t += static_cast<char>('0' + Elegir(10));
      return t;
    };
    static const char* const raros[] = {"ñ",
                                        "\xD9\xA1\xD9\xA2",
                                        "\xEF\xBC\x95",
                                        "٫",
                                        " 7",
                                        "7 ",
                                        "+3",
                                        "--1",
                                        "xx",
                                        "ab",
                                        "0x",
                                        "$",
                                        "1.5",
                                        "1,5",
                                        "\t4"};
    switch (Elegir(9)) {
      case 0:
        return "";
      case 1:
        // Between 1000 and 4999 digits.
        return digitos(1000 + Elegir(4000));  // huge
      // A hexadecimal-looking prefix followed by 1 to 9 hex digits in either case, such as "0x1aF"
      // or "$9".
      case 2: {
        static const char* const prefijos[] = {"$", "x", "X", "0x", "0X"};
        static const char hex[] = "0123456789abcdefABCDEF";
        std::string t = prefijos[Elegir(5)];
        const std::size_t n = 1 + Elegir(9);
        for (std::size_t i = 0; i < n; ++i)
          t += hex[Elegir(sizeof hex - 1)];
        return t;
      }
      case 3:
        return "-" + digitos(1 + Elegir(10));
      case 4:
        return digitos(12);
      case 5:
        return raros[Elegir(std::size(raros))];
      default:
        return digitos(1 + Elegir(2));
    }
  }

  void Pegar() {
    const std::string texto = TextoAlAzar();
    // The clipboard is set before the gesture is chosen, so all three ways of pasting insert the
    // same text.
    QApplication::clipboard()->setText(QString::fromStdString(texto));
    switch (Elegir(3)) {
      case 0:
        Anotar("pegar con Shift+Insert '" + texto.substr(0, 40) + "'");
        // Shift+Insert goes as the key alone, with no text.
        Tecla(Qt::Key_Insert, {}, Qt::ShiftModifier);
        break;
      case 1:
        Anotar("pegar con Ctrl+V '" + texto.substr(0, 40) + "'");
        Tecla(Qt::Key_V, "\x16", Qt::ControlModifier);
        break;
      default:
        Anotar("pegar con el menu '" + texto.substr(0, 40) + "'");
        PegarConMenu();
        break;
    }
  }

  void PegarConMenu() {
    // Activates the form first, so that the focused widget and the popup belong to it.
    VentanaActiva();
    // A read-only field has nothing to paste with: the user's try is all.
    if (auto* campo = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
      prueba::PegarPorElMenu(campo);
    }
  }

  void Clic() {
    std::vector<TEdit*> campos = v_.entradas;
    campos.insert(campos.end(), v_.salidas.begin(), v_.salidas.end());
    // Picks uniformly among the inputs and the outputs together.
    TEdit* campo = campos[Elegir(campos.size())];
    QWidget* w = ventana::Widget(*campo);
    // x falls in [1, width-2], inside the field's edges; a width of 100 gives 1 to 98.
    const int x = 1 + static_cast<int>(Elegir(static_cast<std::size_t>(w->width() - 2)));
    Anotar("clic en un campo, x " + std::to_string(x));
    VentanaActiva();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(x, w->height() / 2));
  }

  void CambiarSeparador() {
    QWidget* forma = ventana::Widget(*v_.forma);
    // Toggles the locale: any separator other than "," switches to Spanish (Spain), and a comma
    // switches back to C.
    const bool coma = Application->DecimalSeparator() != ",";
    Anotar(coma ? "configuracion regional es_ES" : "configuracion regional C");
    forma->setLocale(coma ? QLocale(QLocale::Spanish, QLocale::Spain) : QLocale::c());
  }

  // --- Checks -------------------------------------------------------------

  std::string Comprobar(const Estado& antes, const Estado& despues,
                        const std::vector<std::string>& cajas) {
    std::vector<std::int32_t> valores;
    std::set<std::string> validas;
    bool todasValidas = true;
    for (std::size_t i = 0; i < v_.entradas.size(); ++i) {
      const std::string& texto = despues.entradas[i];
      // An empty input is a fault by itself, and it is checked before anything else.
      if (texto.empty()) return "an input field is empty";
      const std::optional<std::int32_t> valor = Valor(texto);
      // An invalid field does not end the loop, so every later field still gets its range check.
      // valores keeps only the valid values, in field order.
      if (!valor) {
        todasValidas = false;
        continue;
      }
      valores.push_back(*valor);
      for (TEdit* s : v_.sexagesimales) {
        // Only the fields listed in sexagesimales must stay below 60.
        if (s == v_.entradas[i] && *valor >= 60) return "a sexagesimal field holds 60 or more";
      }
    }
    const bool este = despues.hemisferio == "Este";
    if (!este && despues.hemisferio != "Oeste") return "the hemisphere label is not Este or Oeste";
    // At every step the label must read Este in red or Oeste in blue, whether or not the fields
    // are valid.
    if (despues.color != (este ? clRed : clBlue))
      return "the hemisphere label has the wrong colour";

    if (todasValidas) {
      // When every field is an integer, no box may appear. The outputs must then equal the
      // reference conversion of the values, the checkbox and the separator, all read after the
      // action.
      if (!cajas.empty()) return "an error box with every field valid";
      const Resultado esperado = v_.convertir(valores, despues.alEste, despues.separador);
      if (despues.salidas != esperado.textos) {
        return "the results are not the conversion of the fields: expected " +
               Unir(esperado.textos);
      }
      if (despues.hemisferio != Texto(esperado.hemisferio)) return "wrong hemisphere";
      return {};
    }

    // While any field is invalid, the outputs and the hemisphere must stay as they were.
    if (despues.salidas != antes.salidas || despues.hemisferio != antes.hemisferio) {
      return "the results changed while a field is not an integer";
    }
    std::set<std::string> mensajes;
    // Messages from both snapshots count, since a box may name a text a field held before the
    // action as well as one it holds after it.
    for (const Estado* e : {&antes, &despues}) {
      for (const std::string& texto : e->entradas) {
        if (!Valor(texto)) mensajes.insert(Mensaje(texto));
      }
    }
    for (const std::string& caja : cajas) {
      const bool nombrado = std::any_of(mensajes.begin(), mensajes.end(),
                                        [&](const std::string& m) { return Muestra(caja, m); });
      if (!nombrado) return "an error box that names no bad field: " + caja;
    }
    const bool cambio = despues.entradas != antes.entradas || despues.alEste != antes.alEste;
    // A change to the inputs or the checkbox while a field is bad must show at least one box; an
    // action that changes neither may show none.
    if (cambio && cajas.empty()) return "a change with a bad field showed no error box";
    return {};
  }

  void Informar(const std::string& fallo, const Estado& antes,
                const std::vector<std::string>& cajas) {
    const Estado ahora = Leer();
    informe_ << "FAULT after action " << figuras.acciones << " (seed " << semilla_ << "): " << fallo
             << "\n"
             << "  inputs before: " << Unir(antes.entradas) << "\n"
             << "  inputs after:  " << Unir(ahora.entradas) << "\n"
             << "  results before: " << Unir(antes.salidas) << " " << antes.hemisferio << "\n"
             << "  results after:  " << Unir(ahora.salidas) << " " << ahora.hemisferio << "\n"
             << "  box checked: " << ahora.alEste << ", separator '" << ahora.separador << "'\n"
             << "  boxes: " << Unir(cajas) << "\n";
    // The whole kept log goes to sesion-<seed>.txt in the working directory, and a later fault
    // with the same seed overwrites it.
    const std::string archivo = "sesion-" + std::to_string(semilla_) + ".txt";
    std::ofstream lista(archivo);
    for (const std::string& accion : registro_)
      lista << accion << "\n";
    // For example, after 1500 noted actions with 1000 kept, primera is 500 and the file starts at
    // action 501.
    const std::size_t primera = anotadas_ - registro_.size();  // the number of the first kept
    informe_ << "  replay: --semilla " << semilla_ << " --acciones " << figuras.acciones
             << "; the last " << registro_.size() << " actions (from action " << primera + 1
             << ") are in " << archivo << "; the last ones:\n";
    // Only the last 30 kept actions are repeated in the report itself.
    const std::size_t desde = registro_.size() > 30 ? registro_.size() - 30 : 0;
    for (std::size_t i = desde; i < registro_.size(); ++i) {
      informe_ << "    " << primera + i + 1 << ". " << registro_[i] << "\n";
    }
  }

  const Ventana& v_;
  std::mt19937_64 azar_;
  std::uint64_t semilla_;
  std::ostream& informe_;
  prueba::ContestadorDeCajas contestador_;
  std::deque<std::string> registro_;
  std::size_t anotadas_ = 0;
};

}  // namespace

Figuras Ejecutar(const Ventana& ventana, std::uint64_t semilla, std::uint64_t acciones,
                 std::ostream& informe) {
  Sesion sesion(ventana, semilla, informe);
  for (std::uint64_t i = 0; i < acciones; ++i) {
    // Stops at the first failing step, so after a fault figuras.acciones is the number of the
    // action that failed.
    if (!sesion.Paso()) break;
  }
  return sesion.figuras;
}

int Principal(int argc, char** argv, const char* nombre,
              const std::function<Ventana(TApplication&)>& crear) {
  std::uint64_t semilla = 1;
  std::uint64_t acciones = 100000;
  // Options come in name-value pairs, and an option left without a value is ignored. from_chars
  // only requires the value to begin with digits.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string opcion = argv[i];
    std::uint64_t valor = 0;
    const std::string_view texto = argv[i + 1];
    if (std::from_chars(texto.data(), texto.data() + texto.size(), valor).ec != std::errc()) {
      std::cerr << "not a number: " << texto << "\n";
      return 2;
    }
    if (opcion == "--semilla") {
      semilla = valor;
    } else if (opcion == "--acciones") {
      acciones = valor;
    } else {
      std::cerr << "usage: " << argv[0] << " [--semilla N] [--acciones N]\n";
      return 2;
    }
  }
  // The overwrite flag of 0 keeps any platform the caller already set in QT_QPA_PLATFORM.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The filter is installed before the application exists, so warnings given while it starts are
  // filtered too.
  prueba::CallarAvisosDeOffscreen();
  TApplication aplicacion;
  aplicacion.Initialize();
  aplicacion.SetTitle(nombre);
  const Ventana ventana = crear(aplicacion);
  ventana.forma->Show();
  // A timeout is ignored here; the checks after each action report a window that never became
  // active.
  static_cast<void>(QTest::qWaitForWindowActive(ventana::Widget(*ventana.forma)));

  const Figuras f = Ejecutar(ventana, semilla, acciones, std::cout);
  std::cout << nombre << ": seed " << semilla << ", " << f.acciones << " actions, " << f.cajas
            << " error boxes, " << f.fallos << " faults\n";
  // Exit code 0 with no fault and 1 after one; 2 is returned earlier for a bad command line.
  return f.fallos == 0 ? 0 : 1;
}

}  // namespace sesion
