// The hands and eyes of the end-to-end checks under Wine, from the outside
// of the program, as a Win32 program of the same prefix:
//   lector campos                   the program's window: the client area's
//                                   place on the screen, its caption, then
//                                   each control, "x y w h class check
//                                   sel_start sel_end focus text", a line
//                                   each, x and y in the client area
//   lector nombres                  each field's accessible name
//   lector caja <title> [aceptar]   the error box over it: its text, whether
//                                   it shows the error icon, its buttons;
//                                   and, told to, answers it
//   lector sin_caja <title>         fails if a box opens within a second
//   lector portapapeles <text>      puts the text on the clipboard
// Another program's windows are asked with time limits: one of Wine's own
// hidden windows may never answer.  Texts are UTF-8; the program's window
// is found by its class, so that no text of the command line depends on
// how Wine reads the locale's characters.

#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string U(const std::wstring& w) {
  if (w.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                      nullptr);
  return s;
}

void Escribir(const std::string& linea) {
  const std::string todo = linea + "\n";
  DWORD escritos = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), todo.data(), static_cast<DWORD>(todo.size()),
            &escritos, nullptr);
}

std::wstring Texto(HWND ventana) {
  LRESULT largo = 0;
  if (!SendMessageTimeoutW(ventana, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000,
                           reinterpret_cast<PDWORD_PTR>(&largo))) {
    return L"?";
  }
  std::wstring texto(static_cast<std::size_t>(largo) + 1, L'\0');
  LRESULT leidos = 0;
  SendMessageTimeoutW(ventana, WM_GETTEXT, texto.size(), reinterpret_cast<LPARAM>(texto.data()),
                      SMTO_ABORTIFHUNG, 2000, reinterpret_cast<PDWORD_PTR>(&leidos));
  texto.resize(static_cast<std::size_t>(leidos));
  return texto;
}

std::wstring Clase(HWND ventana) {
  wchar_t clase[64] = {};
  GetClassNameW(ventana, clase, 64);
  return clase;
}

struct Busqueda {
  std::wstring titulo;
  std::wstring clase;
  HWND hallada = nullptr;
};

BOOL CALLBACK Comparar(HWND ventana, LPARAM l) {
  auto& b = *reinterpret_cast<Busqueda*>(l);
  if (Clase(ventana) != b.clase) return TRUE;
  if (b.titulo.empty()) {
    b.hallada = ventana;
    return FALSE;
  }
  // The caption without asking the window: GetWindowTextW reads it from the
  // window's own record for another process's windows.
  wchar_t titulo[256] = {};
  GetWindowTextW(ventana, titulo, 256);
  if (b.titulo != titulo) return TRUE;
  b.hallada = ventana;
  return FALSE;
}

// The top-level window of that class and caption, waiting up to `ms`.
HWND Buscar(const std::wstring& titulo, const std::wstring& clase, int ms) {
  for (int t = 0; t <= ms; t += 50) {
    Busqueda b{titulo, clase};
    EnumWindows(&Comparar, reinterpret_cast<LPARAM>(&b));
    if (b.hallada != nullptr) return b.hallada;
    Sleep(50);
  }
  return nullptr;
}

std::vector<HWND> Controles(HWND forma) {
  std::vector<HWND> controles;
  EnumChildWindows(
      forma,
      [](HWND hijo, LPARAM l) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(l)->push_back(hijo);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&controles));
  return controles;
}

int Campos() {
  HWND forma = Buscar(L"", L"VelorinFormulario", 20000);
  if (forma == nullptr) return 3;
  POINT origen{0, 0};
  ClientToScreen(forma, &origen);
  GUITHREADINFO hilo{};
  hilo.cbSize = sizeof hilo;
  GetGUIThreadInfo(GetWindowThreadProcessId(forma, nullptr), &hilo);
  Escribir("cliente " + std::to_string(origen.x) + " " + std::to_string(origen.y) + " activa " +
           std::to_string(hilo.hwndActive == forma ? 1 : 0));
  wchar_t titulo[256] = {};
  GetWindowTextW(forma, titulo, 256);
  Escribir("titulo " + U(titulo));
  for (HWND c : Controles(forma)) {
    RECT r{};
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, forma, reinterpret_cast<POINT*>(&r), 2);
    const std::wstring clase = Clase(c);
    DWORD_PTR marcada = 0, seleccion = 0;
    if (clase == L"Button")
      SendMessageTimeoutW(c, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &marcada);
    // The selection from the return value: pointers of this process mean
    // nothing in the other.
    if (clase == L"Edit")
      SendMessageTimeoutW(c, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, 2000, &seleccion);
    Escribir(std::to_string(r.left) + " " + std::to_string(r.top) + " " +
             std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top) + " " +
             U(clase) + " " + std::to_string(marcada) + " " + std::to_string(LOWORD(seleccion)) +
             " " + std::to_string(HIWORD(seleccion)) + " " +
             std::to_string(hilo.hwndFocus == c ? 1 : 0) + " " + U(Texto(c)));
  }
  return 0;
}

int Nombres() {
  HWND forma = Buscar(L"", L"VelorinFormulario", 20000);
  if (forma == nullptr) return 3;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  for (HWND c : Controles(forma)) {
    if (Clase(c) != L"Edit") continue;
    IAccessible* accesible = nullptr;
    std::string nombre = "-";
    if (SUCCEEDED(AccessibleObjectFromWindow(c, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                             reinterpret_cast<void**>(&accesible)))) {
      VARIANT yo;
      yo.vt = VT_I4;
      yo.lVal = CHILDID_SELF;
      BSTR texto = nullptr;
      if (SUCCEEDED(accesible->get_accName(yo, &texto)) && texto != nullptr) {
        nombre = U(texto);
        SysFreeString(texto);
      }
      accesible->Release();
    }
    RECT r{};
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, forma, reinterpret_cast<POINT*>(&r), 2);
    Escribir(std::to_string(r.left) + " " + std::to_string(r.top) + " " + nombre);
  }
  return 0;
}

// Whether the static control shows that icon, compared by what is on the
// screen: an icon handle of another process means nothing here.
bool Muestra(HWND estatico, HICON icono) {
  RECT r{};
  GetWindowRect(estatico, &r);
  const int ancho = r.right - r.left, alto = r.bottom - r.top;
  if (ancho <= 0 || alto <= 0) return false;
  HDC pantalla = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(pantalla);
  HBITMAP mapa = CreateCompatibleBitmap(pantalla, ancho, alto);
  HGDIOBJ antes = SelectObject(dc, mapa);
  BitBlt(dc, 0, 0, ancho, alto, pantalla, r.left, r.top, SRCCOPY);
  std::vector<COLORREF> visto, esperado;
  for (int y = 0; y < alto; ++y)
    for (int x = 0; x < ancho; ++x)
      visto.push_back(GetPixel(dc, x, y));
  // The same icon drawn on the background the control shows round it.
  HBRUSH fondo = CreateSolidBrush(visto.front());
  RECT todo{0, 0, ancho, alto};
  FillRect(dc, &todo, fondo);
  DeleteObject(fondo);
  DrawIconEx(dc, 0, 0, icono, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
  for (int y = 0; y < alto; ++y)
    for (int x = 0; x < ancho; ++x)
      esperado.push_back(GetPixel(dc, x, y));
  SelectObject(dc, antes);
  DeleteObject(mapa);
  DeleteDC(dc);
  ReleaseDC(nullptr, pantalla);
  return visto == esperado;
}

int Caja(const std::wstring& titulo, bool aceptar, int ms) {
  HWND caja = Buscar(titulo, L"#32770", ms);
  if (caja == nullptr) return 4;
  std::string texto, botones;
  bool icono = false;
  for (HWND c : Controles(caja)) {
    const std::wstring clase = Clase(c);
    const LONG estilo = GetWindowLongW(c, GWL_STYLE);
    if (clase == L"Button") botones += (botones.empty() ? "" : ",") + U(Texto(c));
    if (clase == L"Static" && (estilo & SS_TYPEMASK) == SS_ICON) {
      icono = Muestra(c, LoadIconW(nullptr, IDI_ERROR));
    }
    if (clase == L"Static" && GetDlgCtrlID(c) == 0xFFFF) texto = U(Texto(c));
  }
  Escribir(std::string(icono ? "error" : "sin-icono") + "|" + botones + "|" + texto);
  if (aceptar) PostMessageW(caja, WM_COMMAND, IDOK, 0);
  return 0;
}

int Portapapeles(const std::wstring& texto) {
  for (int i = 0; i < 40 && !OpenClipboard(nullptr); ++i)
    Sleep(50);
  EmptyClipboard();
  HGLOBAL memoria = GlobalAlloc(GMEM_MOVEABLE, (texto.size() + 1) * sizeof(wchar_t));
  auto* destino = static_cast<wchar_t*>(GlobalLock(memoria));
  texto.copy(destino, texto.size());
  destino[texto.size()] = L'\0';
  GlobalUnlock(memoria);
  SetClipboardData(CF_UNICODETEXT, memoria);
  CloseClipboard();
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const std::wstring orden = argv[1];
  if (orden == L"campos") return Campos();
  if (orden == L"nombres") return Nombres();
  if (argc < 3) return 2;
  const std::wstring argumento = argv[2];
  if (orden == L"caja")
    return Caja(argumento, argc > 3 && std::wstring(argv[3]) == L"aceptar", 10000);
  if (orden == L"sin_caja") return Caja(argumento, false, 1000) == 0 ? 1 : 0;
  if (orden == L"portapapeles") return Portapapeles(argumento);
  return 2;
}
