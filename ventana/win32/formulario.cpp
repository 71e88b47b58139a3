// The form: a top-level tool window of fixed size whose client area is laid
// out in pixels, its activation, its focus, and what it passes on to its
// controls.

#include <system_error>

#include "comun/nativo.h"
#include "privado/win32.h"

namespace ventana::detail {

namespace {

constexpr const wchar_t* ClaseFormulario = L"VelorinFormulario";
// A tool window, fixed in size, with a close box only; and on the taskbar,
// as a program's window is, which a tool window alone would not be.
constexpr DWORD Estilo = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD EstiloExtendido = WS_EX_TOOLWINDOW | WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

}  // namespace

class Ventana : public Peer {
 public:
  Ventana(TForm& form, const TForm::Props& props);

  ~Ventana() override;

  // The control that had the focus when the window was left, given it
  // back when the window is active again.
  HWND focoGuardado = nullptr;
  TColor color;

 private:
  // The form's own icon, made for it; the application's is not the form's
  // to destroy.
  HICON icono_ = nullptr;
  bool iconoPropio_ = false;

  static LRESULT CALLBACK Procedimiento(HWND ventana, UINT mensaje, WPARAM w, LPARAM l);
  LRESULT Atender(UINT mensaje, WPARAM w, LPARAM l);
  TForm& form_;
};

namespace {

void Registrar() {
  // Registered once for the whole run; a class Windows refused stays refused.
  static const DWORD error = [] {
    WNDCLASSEXW clase{};
    clase.cbSize = sizeof clase;
    clase.lpfnWndProc = DefWindowProcW;
    clase.hInstance = GetModuleHandleW(nullptr);
    clase.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // No brush: the form paints its own colour (WM_ERASEBKGND).
    clase.lpszClassName = ClaseFormulario;
    return RegisterClassExW(&clase) != 0 ? DWORD{0} : GetLastError();
  }();
  if (error != 0)
    throw std::system_error(static_cast<int>(error), std::system_category(), "RegisterClassExW");
}

}  // namespace

Ventana::Ventana(TForm& form, const TForm::Props& props)
    : Peer(nullptr), color(props.Color), form_(form) {
  Registrar();
  RECT marco = {0, 0, Escalar(props.ClientWidth), Escalar(props.ClientHeight)};
  AdjustWindowRectEx(&marco, Estilo, FALSE, EstiloExtendido);
  hwnd = CreateWindowExW(EstiloExtendido, ClaseFormulario, W(props.Caption).c_str(), Estilo,
                         CW_USEDEFAULT, CW_USEDEFAULT, marco.right - marco.left,
                         marco.bottom - marco.top, nullptr, nullptr, GetModuleHandleW(nullptr),
                         nullptr);
  if (hwnd == nullptr)
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "CreateWindowExW");
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Ventana::Procedimiento));
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FuenteDe(props.Font)), FALSE);
  iconoPropio_ = props.Icon != nullptr;
  icono_ = iconoPropio_ ? CrearIcono(props.Icon) : IconoDeLaAplicacion();
  if (icono_ != nullptr) {
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icono_));
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icono_));
  }
}

// After the form has destroyed its window, which showed the icon.
Ventana::~Ventana() {
  if (iconoPropio_ && icono_ != nullptr) DestroyIcon(icono_);
}

LRESULT CALLBACK Ventana::Procedimiento(HWND ventana, UINT mensaje, WPARAM w, LPARAM l) {
  auto* propia = reinterpret_cast<Ventana*>(GetWindowLongPtrW(ventana, GWLP_USERDATA));
  if (propia == nullptr || ControlDe(ventana) == nullptr)
    return DefWindowProcW(ventana, mensaje, w, l);
  return propia->Atender(mensaje, w, l);
}

LRESULT Ventana::Atender(UINT mensaje, WPARAM w, LPARAM l) {
  LRESULT resultado = 0;
  if (PasarAlControl(mensaje, w, l, resultado)) return resultado;
  switch (mensaje) {
    case WM_ACTIVATE:
      if (LOWORD(w) == WA_INACTIVE) {
        HWND foco = GetFocus();
        if (foco != nullptr && IsChild(hwnd, foco)) focoGuardado = foco;
        return 0;
      }
      if (!form_.Activated()) {
        form_.HandleActivation();
      } else if (focoGuardado != nullptr && IsWindow(focoGuardado)) {
        SetFocus(focoGuardado);
      }
      return 0;
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(reinterpret_cast<HDC>(w), &r, Brocha(Resolver(color)));
      return TRUE;
    }
    case WM_SETFOCUS:
      if (focoGuardado != nullptr && IsWindow(focoGuardado)) SetFocus(focoGuardado);
      return 0;
    case WM_SETCURSOR:
      // The controls pass it up from under the pointer.
      DespertarConsejos(hwnd);
      break;
    case WM_SETTINGCHANGE:
      if (l != 0 && lstrcmpiW(reinterpret_cast<const wchar_t*>(l), L"intl") == 0)
        form_.HandleLocaleChange(SeparadorDecimal());
      return 0;
    case WM_CLOSE:
      form_.Close();
      return 0;
    case WM_DESTROY:
      if (Application != nullptr && Application->MainForm() == &form_) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, mensaje, w, l);
}

COLORREF ColorDelFormulario(const TControl& control) {
  const TForm* form = control.Form();
  if (form == nullptr) return GetSysColor(COLOR_BTNFACE);
  return Resolver(static_cast<const Ventana&>(form->Handle()).color);
}

void EntrarEnLaPrimera(Ventana& ventana, TControl& parada) {
  Entrar(parada);
  ventana.focoGuardado = parada.Handle().hwnd;
}

}  // namespace ventana::detail

using ventana::detail::W;

TForm::TForm(const Props& props) : TForm(props, new ventana::detail::Ventana(*this, props)) {}

TForm::TForm(const Props& props, ventana::detail::Ventana* ventana)
    : TWinControl(nullptr, std::unique_ptr<ventana::detail::Peer>(ventana),
                  {0, 0, props.ClientWidth, props.ClientHeight}, 0),
      OnActivate(props.OnActivate),
      OnLocaleChange(props.OnLocaleChange),
      ventana_(*ventana),
      position_(props.Position) {
  SetFont(props.Font);
}

TForm::~TForm() {
  // The window goes first, while the controls it calls back into still exist.
  OnActivate = nullptr;
  OnLocaleChange = nullptr;
  HWND ventana = Handle().hwnd;
  Handle().hwnd = nullptr;
  if (ventana != nullptr && IsWindow(ventana)) DestroyWindow(ventana);
  ventana::detail::Desasociar(ventana, *this);
}

std::string TForm::Caption() const {
  return ventana::detail::TextoDe(Handle().hwnd);
}

int TForm::ClientWidth() const {
  RECT r;
  GetClientRect(Handle().hwnd, &r);
  return r.right - r.left;
}

int TForm::ClientHeight() const {
  RECT r;
  GetClientRect(Handle().hwnd, &r);
  return r.bottom - r.top;
}

void TForm::Show() {
  HWND ventana = Handle().hwnd;
  if (!shown_) {
    shown_ = true;
    if (position_ == TPosition::poScreenCenter) {
      // The window as the user sees it, its frame included, in the middle
      // of the work area (the screen less the taskbar).
      RECT area{};
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
      RECT marco{};
      GetWindowRect(ventana, &marco);
      const int ancho = marco.right - marco.left, alto = marco.bottom - marco.top;
      SetWindowPos(ventana, nullptr, area.left + (area.right - area.left - ancho) / 2,
                   area.top + (area.bottom - area.top - alto) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  ShowWindow(ventana, SW_SHOW);
  if (GetForegroundWindow() != ventana) SetForegroundWindow(ventana);
  UpdateWindow(ventana);
}

void TForm::Close() {
  HWND ventana = Handle().hwnd;
  if (ventana != nullptr && IsWindow(ventana)) DestroyWindow(ventana);
}
