// The application object: the message loop and the keyboard's way through a
// form, the error box, the title, the regional settings and the icon.

#include <algorithm>

#include "comun/caja.h"
#include "privado/win32.h"
#include "xpm/xpm.h"

// Set by the constructor and cleared by the destructor, so it is non-null only while an
// application object exists.
TApplication* Application = nullptr;

// Everything the Win32 application holds is Windows' own, or the
// application icon below.
struct TApplication::Nativo {};

namespace ventana::detail {

// GetLocaleInfoEx counts the terminating null, so a result of 0 (failure) or 1 (an empty
// separator) falls back to ".".
std::string SeparadorDecimal() {
  wchar_t separador[8] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separador, 8) <= 1) return ".";
  return U(separador);
}

namespace {

// The one application icon: SetIcon replaces it, IconoDeLaAplicacion hands it out and the
// destructor destroys it.
HICON iconoDeLaAplicacion = nullptr;

}  // namespace

HICON IconoDeLaAplicacion() {
  return iconoDeLaAplicacion;
}

// Gives nullptr when the XPM cannot be read or the colour bitmap cannot be made; the caller owns
// the icon returned.
HICON CrearIcono(TXpm imagen) {
  const std::optional<xpm::Pixeles> p = xpm::Leer(imagen);
  if (!p) return nullptr;
  // A DIB section in colour, and the mask where None is: 1 shows through.
  BITMAPV5HEADER cabecera{};
  cabecera.bV5Size = sizeof cabecera;
  cabecera.bV5Width = p->ancho;
  // A negative height makes the DIB top-down, so the first row of argb is the picture's top row,
  // in the order copied below.
  cabecera.bV5Height = -p->alto;
  cabecera.bV5Planes = 1;
  // With 32 bits and these masks, each pixel is 0xAARRGGBB, the layout argb is copied in.
  cabecera.bV5BitCount = 32;
  cabecera.bV5Compression = BI_BITFIELDS;
  cabecera.bV5RedMask = 0x00FF0000;
  cabecera.bV5GreenMask = 0x0000FF00;
  cabecera.bV5BlueMask = 0x000000FF;
  cabecera.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC pantalla = GetDC(nullptr);
  HBITMAP color = CreateDIBSection(pantalla, reinterpret_cast<BITMAPINFO*>(&cabecera),
                                   DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, pantalla);
  if (color == nullptr) return nullptr;
  std::copy(p->argb.begin(), p->argb.end(), static_cast<std::uint32_t*>(bits));
  // Mask rows are padded to whole 16-bit words: a width of 20 gives (20 + 15) / 16 * 2 = 4 bytes a
  // row.
  std::vector<unsigned char> mascara(static_cast<std::size_t>((p->ancho + 15) / 16 * 2 * p->alto),
                                     0);
  const int fila = (p->ancho + 15) / 16 * 2;
  for (int y = 0; y < p->alto; ++y) {
    for (int x = 0; x < p->ancho; ++x) {
      // Alpha 0 marks a transparent pixel; its bit is set most significant first, so x = 9 sets
      // 0x40 in the row's second byte.
      if ((p->En(x, y) >> 24) == 0)
        mascara[static_cast<std::size_t>(y * fila + x / 8)] |=
            static_cast<unsigned char>(0x80 >> (x % 8));
    }
  }
  HBITMAP mono = CreateBitmap(p->ancho, p->alto, 1, 1, mascara.data());
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = color;
  info.hbmMask = mono;
  HICON icono = CreateIconIndirect(&info);
  // CreateIconIndirect makes its own copies of both bitmaps, so they are deleted here whether or
  // not the icon was made.
  DeleteObject(color);
  DeleteObject(mono);
  return icono;
}

namespace {

// Whether a character is right-to-left or a directional control, as
// Windows reads it.
bool Direccional(char32_t c) {
  // The Unicode bidirectional marks, embeddings, overrides and isolates count without asking
  // Windows.
  if ((c >= 0x200E && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
      (c >= 0x2066 && c <= 0x2069) || c == 0x061C) {
    return true;
  }
  wchar_t unidades[2];
  int n = 1;
  // Beyond U+FFFF the character goes as its surrogate pair: U+10900 gives 0xD802 and 0xDD00.
  if (c >= 0x10000) {
    unidades[0] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
    unidades[1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    n = 2;
  } else {
    unidades[0] = static_cast<wchar_t>(c);
  }
  WORD tipos[2] = {};
  // Only the first unit's type decides; a failing GetStringTypeW counts as not right-to-left.
  return GetStringTypeW(CT_CTYPE2, unidades, n, tipos) && tipos[0] == C2_RIGHTTOLEFT;
}

// The message as the box shows it, measured in the font Windows gives
// message boxes (comun/caja.h).
std::wstring TextoDeLaCaja(const std::string& mensaje) {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  NONCLIENTMETRICSW metricas{};
  metricas.cbSize = sizeof metricas;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metricas, &metricas, 0);
  HFONT fuente = CreateFontIndirectW(&metricas.lfMessageFont);
  HDC dc = GetDC(nullptr);
  HGDIOBJ antes = SelectObject(dc, fuente);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // The width passed on is two thirds of the work area: a work area 1920 pixels wide gives 1280.
  const MedidasDeLaCaja m{.ancho = static_cast<int>((area.right - area.left) * 2 / 3),
                          .medir =
                              [dc](std::string_view texto) {
                                const std::wstring w = W(texto);
                                SIZE s{};
                                GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()),
                                                      &s);
                                return static_cast<int>(s.cx);
                              },
                          .caracter = static_cast<int>(tm.tmAveCharWidth),
                          .direccional = Direccional};
  // The measuring lambda uses dc with the message font selected, so the font stays selected until
  // MensajeDeLaCaja returns.
  const std::wstring texto = W(ventana::detail::MensajeDeLaCaja(mensaje, m));
  // The previous object goes back into the DC before the font is deleted and the DC released.
  SelectObject(dc, antes);
  ReleaseDC(nullptr, dc);
  DeleteObject(fuente);
  return texto;
}

// Tab and Shift+Tab walk the form's tab stops, as TabStops() lists them,
// each field entered with its text all selected.  True when the message
// was one of them.
bool Tabular(const MSG& mensaje) {
  if (mensaje.message != WM_KEYDOWN || mensaje.wParam != VK_TAB) return false;
  // Tab with Ctrl or Alt held is left to the normal dispatch.
  if ((GetKeyState(VK_CONTROL) & 0x8000) != 0 || (GetKeyState(VK_MENU) & 0x8000) != 0) return false;
  // The window must sit under a form the layer knows; for any other window Tab is dispatched as
  // usual.
  auto* form = dynamic_cast<TForm*>(ControlDe(GetAncestor(mensaje.hwnd, GA_ROOT)));
  if (form == nullptr) return false;
  const std::vector<TControl*> paradas = form->TabStops();
  // A form without tab stops still swallows Tab.
  if (paradas.empty()) return true;
  const HWND foco = GetFocus();
  const auto actual = std::find_if(paradas.begin(), paradas.end(),
                                   [foco](TControl* c) { return c->Handle().hwnd == foco; });
  const bool atras = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  // With no tab stop focused the start is -1 going forward and 0 going back, so Tab reaches the
  // first stop and Shift+Tab the last.
  std::ptrdiff_t i = actual == paradas.end() ? (atras ? 0 : -1) : actual - paradas.begin();
  const auto n = static_cast<std::ptrdiff_t>(paradas.size());
  // Wraps both ways: with 3 stops, Shift+Tab from 0 gives ((-1 % 3) + 3) % 3 = 2, and Tab from 2
  // gives 0.
  i = ((atras ? i - 1 : i + 1) % n + n) % n;
  Entrar(*paradas[static_cast<std::size_t>(i)]);
  return true;
}

}  // namespace

void Entrar(TControl& parada) {
  SetFocus(parada.Handle().hwnd);
  if (auto* campo = dynamic_cast<TEdit*>(&parada)) campo->SelectAll();
}

}  // namespace ventana::detail

using ventana::detail::U;
using ventana::detail::W;

namespace {

std::string RutaDelPrograma() {
  std::wstring ruta(MAX_PATH, L'\0');
  while (true) {
    // A result as long as the buffer means the path was cut, so the buffer doubles and the call is
    // repeated.
    const DWORD n = GetModuleFileNameW(nullptr, ruta.data(), static_cast<DWORD>(ruta.size()));
    if (n < ruta.size()) {
      ruta.resize(n);
      return U(ruta);
    }
    ruta.resize(ruta.size() * 2);
  }
}

}  // namespace

// Registers the standard and bar control classes before any control is created, then takes the
// title and separator and publishes itself.
TApplication::TApplication() : nativo_(std::make_unique<Nativo>()) {
  INITCOMMONCONTROLSEX controles{sizeof controles, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controles);
  title_ = DefaultTitle(RutaDelPrograma());
  decimalSeparator_ = ventana::detail::SeparadorDecimal();
  Application = this;
}

TApplication::~TApplication() {
  // The forms go first, while Application still points here.
  forms_.clear();
  if (ventana::detail::iconoDeLaAplicacion != nullptr)
    DestroyIcon(ventana::detail::iconoDeLaAplicacion);
  ventana::detail::iconoDeLaAplicacion = nullptr;
  Application = nullptr;
}

void TApplication::Initialize() {}

int TApplication::Run() {
  // Returns 1 when failed_ is set, 0 without a main form, and otherwise the exit code WM_QUIT
  // carried.
  if (failed_) return 1;
  if (mainForm_ == nullptr) return 0;
  mainForm_->Show();
  MSG mensaje{};
  // GetMessageW gives 0 for WM_QUIT and -1 on error; both end the loop.
  while (GetMessageW(&mensaje, nullptr, 0, 0) > 0) {
    // Tab keys handled by Tabular skip TranslateMessage and DispatchMessageW.
    if (ventana::detail::Tabular(mensaje)) continue;
    TranslateMessage(&mensaje);
    DispatchMessageW(&mensaje);
  }
  return static_cast<int>(mensaje.wParam);
}

void TApplication::ProcessMessages() {
  MSG mensaje{};
  // Drains what is queued without waiting, with the same Tab handling as Run.
  while (PeekMessageW(&mensaje, nullptr, 0, 0, PM_REMOVE)) {
    if (mensaje.message == WM_QUIT) {
      // For the loop that runs the program, which ends with it.
      PostQuitMessage(static_cast<int>(mensaje.wParam));
      return;
    }
    if (ventana::detail::Tabular(mensaje)) continue;
    TranslateMessage(&mensaje);
    DispatchMessageW(&mensaje);
  }
}

void TApplication::SetIcon(TXpm icon) {
  HICON& icono = ventana::detail::iconoDeLaAplicacion;
  // The earlier icon is destroyed; an unreadable picture leaves the application with none.
  if (icono != nullptr) DestroyIcon(icono);
  icono = ventana::detail::CrearIcono(icon);
}

void TApplication::ShowErrorBox(const std::string& mensaje, TForm* over) {
  // The box is owned by `over`'s window, or else by whatever window is active.
  HWND duenio = over != nullptr ? over->Handle().hwnd : GetActiveWindow();
  const std::wstring texto = ventana::detail::TextoDeLaCaja(mensaje);
  MessageBoxW(duenio, texto.c_str(), W(title_).c_str(), MB_OK | MB_ICONERROR);
  // Windows gives the owner back its activation, and the form its field.
}

// "C:\Apps\VELORIN.EXE" gives "Velorin": the name after the last slash, cut at its first full
// stop, all but the first character lowered.
std::string DefaultTitle(std::string_view programPath) {
  const std::size_t barra = programPath.find_last_of("/\\");
  std::string_view nombre =
      barra == std::string_view::npos ? programPath : programPath.substr(barra + 1);
  nombre = nombre.substr(0, nombre.find('.'));
  std::wstring texto = W(nombre);
  // A path ending in a slash, or a name starting with a full stop, gives an empty title.
  if (texto.empty()) return {};
  // The first character as a whole code point, which may be two UTF-16 units.
  const std::size_t primero = IS_HIGH_SURROGATE(texto[0]) && texto.size() > 1 ? 2 : 1;
  if (texto.size() > primero)
    CharLowerBuffW(texto.data() + primero, static_cast<DWORD>(texto.size() - primero));
  return U(texto);
}
