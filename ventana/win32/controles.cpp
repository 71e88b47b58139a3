// The controls but the edit field (campo.cpp) and the form
// (formulario.cpp): each is a native control of Windows' own, whose
// notifications reach the layer's events in one place, inside the
// error-box dispatch; and what every control shares: texts, colours,
// fonts, hints and names for screen readers.

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <system_error>
#include <tuple>
#include <unordered_map>

#include "privado/win32.h"
#include "xpm/xpm.h"

// clang-format off
// The GUIDs of the accessibility services, defined here, once.
#include <initguid.h>
#include <oleacc.h>
// clang-format on

namespace ventana::detail {

// --- Texts ----------------------------------------------------------------

std::string TextoDe(HWND ventana) {
  // Nearly every field's text is short: read in one call, without asking
  // its length first.
  wchar_t corto[64];
  const int leidosCorto = GetWindowTextW(ventana, corto, 64);
  if (leidosCorto < 63)
    return U(std::wstring_view(corto, static_cast<std::size_t>(std::max(leidosCorto, 0))));
  const int largo = GetWindowTextLengthW(ventana);
  if (largo <= 0) return {};
  std::wstring texto(static_cast<std::size_t>(largo) + 1, L'\0');
  const int leidos = GetWindowTextW(ventana, texto.data(), largo + 1);
  texto.resize(static_cast<std::size_t>(std::max(leidos, 0)));
  return U(texto);
}

void PonerTexto(HWND ventana, std::string_view utf8) {
  SetWindowTextW(ventana, W(utf8).c_str());
}

// --- Colours and fonts ----------------------------------------------------

COLORREF Resolver(TColor color) {
  switch (color.SystemColor()) {
    case TColor::System::BtnFace:
      return GetSysColor(COLOR_BTNFACE);
    case TColor::System::WindowText:
      return GetSysColor(COLOR_WINDOWTEXT);
    case TColor::System::None:
      break;
  }
  return RGB(color.R(), color.G(), color.B());
}

HBRUSH Brocha(COLORREF color) {
  static std::map<COLORREF, HBRUSH> brochas;
  HBRUSH& brocha = brochas[color];
  if (brocha == nullptr) brocha = CreateSolidBrush(color);
  return brocha;
}

namespace {

int PuntosPorPulgada() {
  static const int ppp = [] {
    const UINT sistema = GetDpiForSystem();
    return sistema > 0 ? static_cast<int>(sistema) : USER_DEFAULT_SCREEN_DPI;
  }();
  return ppp;
}

}  // namespace

int Escalar(int pixeles) {
  return MulDiv(pixeles, PuntosPorPulgada(), USER_DEFAULT_SCREEN_DPI);
}

RECT Rectangulo(const TBounds& b) {
  return {Escalar(b.Left), Escalar(b.Top), Escalar(b.Left + b.Width), Escalar(b.Top + b.Height)};
}

HFONT FuenteDe(const TFont& font) {
  static std::map<std::tuple<std::string, int>, HFONT> fuentes;
  HFONT& fuente = fuentes[{font.Name, font.Height}];
  if (fuente != nullptr) return fuente;
  std::wstring cara = W(font.Name);
  // MS Sans Serif is a face of bitmaps at the 96-dpi sizes: scaled, they
  // would stay small, and Windows' own scalable face of it serves instead.
  if (PuntosPorPulgada() != USER_DEFAULT_SCREEN_DPI && font.Name == "MS Sans Serif")
    cara = L"Microsoft Sans Serif";
  // A negative height is the character height, as the forms name it.
  const int altura = font.Height < 0 ? -Escalar(-font.Height) : Escalar(font.Height);
  fuente = CreateFontW(altura, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, cara.c_str());
  return fuente;
}

// --- Controls and their windows --------------------------------------------

namespace {

// The GUI is the main thread's alone: no lock.
std::unordered_map<HWND, TControl*>& Controles() {
  static std::unordered_map<HWND, TControl*> controles;
  return controles;
}

std::unordered_map<HWND, Peer*>& Subclasificados() {
  static std::unordered_map<HWND, Peer*> peers;
  return peers;
}

}  // namespace

TControl* ControlDe(HWND ventana) {
  const auto& controles = Controles();
  const auto it = controles.find(ventana);
  return it != controles.end() ? it->second : nullptr;
}

void Asociar(HWND ventana, TControl& control) {
  if (ventana != nullptr) Controles()[ventana] = &control;
}

void Desasociar(HWND ventana, const TControl& control) {
  auto& controles = Controles();
  const auto it = controles.find(ventana);
  if (it != controles.end() && it->second == &control) controles.erase(it);
}

bool PasarAlControl(UINT mensaje, WPARAM w, LPARAM l, LRESULT& resultado) {
  switch (mensaje) {
    case WM_COMMAND: {
      TControl* control = l != 0 ? ControlDe(reinterpret_cast<HWND>(l)) : nullptr;
      if (control == nullptr) return false;
      control->Handle().Notificar(HIWORD(w));
      resultado = 0;
      return true;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN: {
      TControl* control = ControlDe(reinterpret_cast<HWND>(l));
      HBRUSH brocha =
          control != nullptr ? control->Handle().Colorear(reinterpret_cast<HDC>(w)) : nullptr;
      if (brocha == nullptr) return false;
      resultado = reinterpret_cast<LRESULT>(brocha);
      return true;
    }
    case WM_DRAWITEM: {
      const auto* dibujo = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
      TControl* control = ControlDe(dibujo->hwndItem);
      if (control == nullptr || !control->Handle().Dibujar(*dibujo)) return false;
      resultado = TRUE;
      return true;
    }
    default:
      return false;
  }
}

namespace {

// COM is loaded the first time a screen reader asks, not linked in: a
// program that imports it pays for it at every start.
IAccPropServices* Servicios() {
  HMODULE ole = LoadLibraryW(L"ole32.dll");
  if (ole == nullptr) return nullptr;
  const auto iniciar = reinterpret_cast<decltype(&CoInitializeEx)>(
      reinterpret_cast<void*>(GetProcAddress(ole, "CoInitializeEx")));
  const auto crear = reinterpret_cast<decltype(&CoCreateInstance)>(
      reinterpret_cast<void*>(GetProcAddress(ole, "CoCreateInstance")));
  if (iniciar == nullptr || crear == nullptr) return nullptr;
  iniciar(nullptr, COINIT_APARTMENTTHREADED);
  IAccPropServices* s = nullptr;
  crear(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
        reinterpret_cast<void**>(&s));
  return s;
}

void PonerAccesible(HWND ventana, bool nombre, std::string_view texto) {
  static IAccPropServices* servicios = Servicios();
  if (servicios == nullptr || texto.empty()) return;
  const std::wstring valor = W(texto);
  servicios->SetHwndPropStr(ventana, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                            nombre ? PROPID_ACC_NAME : PROPID_ACC_DESCRIPTION, valor.c_str());
}

void Decir(Peer& peer) {
  peer.accesibleDicho = true;
  PonerAccesible(peer.hwnd, true, peer.nombreAccesible);
  PonerAccesible(peer.hwnd, false, peer.descripcionAccesible);
}

LRESULT CALLBACK Procedimiento(HWND ventana, UINT mensaje, WPARAM w, LPARAM l) {
  auto& peers = Subclasificados();
  const auto it = peers.find(ventana);
  if (it == peers.end()) return DefWindowProcW(ventana, mensaje, w, l);
  Peer& peer = *it->second;
  if (mensaje == WM_GETOBJECT && static_cast<LONG>(l) == static_cast<LONG>(OBJID_CLIENT) &&
      !peer.accesibleDicho) {
    Decir(peer);
  }
  if (mensaje == WM_NCDESTROY) {
    // The window's last message: the control's own procedure is its own
    // again, and the table forgets it.
    const WNDPROC original = peer.original;
    SetWindowLongPtrW(ventana, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    peer.original = nullptr;
    peers.erase(it);
    return CallWindowProcW(original, ventana, mensaje, w, l);
  }
  return peer.Atender(mensaje, w, l);
}

}  // namespace

void Subclasificar(Peer& peer) {
  if (peer.original != nullptr || peer.hwnd == nullptr) return;
  Subclasificados()[peer.hwnd] = &peer;
  peer.original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(peer.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedimiento)));
}

Peer::~Peer() {
  if (original != nullptr) {
    if (IsWindow(hwnd) &&
        GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Procedimiento))
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    auto& peers = Subclasificados();
    const auto it = peers.find(hwnd);
    if (it != peers.end() && it->second == this) peers.erase(it);
  }
  if (hwnd != nullptr && IsWindow(hwnd) && GetParent(hwnd) == nullptr) DestroyWindow(hwnd);
}

void Accesible(Peer& peer) {
  if (peer.accesibleDicho) {
    Decir(peer);
  } else {
    Subclasificar(peer);
  }
}

HWND CrearControl(const wchar_t* clase, std::string_view texto, DWORD estilo, DWORD extendido,
                  const TWinControl* padre, const TBounds& bounds) {
  HWND ventana = HwndDe(padre);
  estilo |= ventana != nullptr ? WS_CHILD | WS_VISIBLE : WS_POPUP;
  // In its place, and with its text, from the start: each move or text
  // more is a trip to the window server, which Wine makes dear.
  const RECT r = ventana != nullptr ? Rectangulo(bounds) : RECT{};
  HWND control =
      CreateWindowExW(extendido, clase, W(texto).c_str(), estilo, r.left, r.top, r.right - r.left,
                      r.bottom - r.top, ventana, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (control == nullptr)
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "CreateWindowExW");
  return control;
}

namespace {

// The hints of the controls, and the one tooltip window that shows them,
// made the first time the pointer comes over a control of a form (a window
// of its own, which a start-up need not pay for).
struct Consejo {
  HWND control, raiz;
  std::wstring texto;
};
std::vector<Consejo> consejos;
HWND ventanaDeConsejos = nullptr;

void Aconsejar(const Consejo& c) {
  TOOLINFOW herramienta{};
  herramienta.cbSize = sizeof herramienta;
  herramienta.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  herramienta.hwnd = c.raiz;
  herramienta.uId = reinterpret_cast<UINT_PTR>(c.control);
  SendMessageW(ventanaDeConsejos, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&herramienta));
  if (c.texto.empty()) return;
  std::wstring texto = c.texto;
  herramienta.lpszText = texto.data();
  SendMessageW(ventanaDeConsejos, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&herramienta));
}

}  // namespace

void DespertarConsejos(HWND raiz) {
  if (ventanaDeConsejos != nullptr || consejos.empty()) return;
  ventanaDeConsejos = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                      WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, raiz, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  for (const Consejo& c : consejos)
    Aconsejar(c);
}

}  // namespace ventana::detail

using ventana::detail::Peer;
using ventana::detail::W;

// --- TControl -------------------------------------------------------------

TControl::TControl(TWinControl* parent, std::unique_ptr<Peer> peer, const TBounds& bounds)
    : parent_(parent), peer_(std::move(peer)), bounds_(bounds) {
  ventana::detail::Asociar(peer_->hwnd, *this);
  if (parent_ == nullptr) return;  // a form places itself; the others were made in place
  font_ = parent_->Font();
  SendMessageW(peer_->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(ventana::detail::FuenteDe(font_)),
               FALSE);
}

TControl::~TControl() {
  if (peer_ != nullptr) ventana::detail::Desasociar(peer_->hwnd, *this);
}

void TControl::SetHint(std::string hint) {
  hint_ = std::move(hint);
  SetShowHint(showHint_);
}

void TControl::SetShowHint(bool show) {
  showHint_ = show;
  HWND raiz = GetAncestor(peer_->hwnd, GA_ROOT);
  if (raiz == peer_->hwnd) return;  // no form to show it over
  using ventana::detail::consejos;
  auto it = std::find_if(consejos.begin(), consejos.end(),
                         [this](const auto& c) { return c.control == peer_->hwnd; });
  if (it == consejos.end()) {
    if (!showHint_ || hint_.empty()) return;
    it = consejos.insert(consejos.end(), {peer_->hwnd, raiz, {}});
  }
  it->texto = showHint_ ? W(hint_) : std::wstring();
  if (ventana::detail::ventanaDeConsejos != nullptr) ventana::detail::Aconsejar(*it);
}

void TControl::ApplyFont(const std::optional<TFont>& font) {
  if (font) SetFont(*font);
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  // Redrawn only where it shows: a form being built is not drawn yet.
  SendMessageW(peer_->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(ventana::detail::FuenteDe(font)),
               IsWindowVisible(peer_->hwnd));
}

void TControl::SetFontColor(TColor color) {
  if (color == font_.Color) return;
  font_.Color = color;
  InvalidateRect(peer_->hwnd, nullptr, TRUE);
}

void TControl::SetAccessibleName(std::string_view name) {
  peer_->nombreAccesible = name;
  ventana::detail::Accesible(*peer_);
}

void TControl::SetAccessibleDescription(std::string_view description) {
  peer_->descripcionAccesible = description;
  ventana::detail::Accesible(*peer_);
}

// --- TWinControl ----------------------------------------------------------

TWinControl::TWinControl(TWinControl* parent, std::unique_ptr<Peer> peer, const TBounds& bounds,
                         int tabOrder)
    : TControl(parent, std::move(peer), bounds), tabOrder_(tabOrder) {}

TWinControl::~TWinControl() = default;

// --- Labels ---------------------------------------------------------------

namespace ventana::detail {

struct PeerLabel : Peer {
  PeerLabel(const TWinControl* padre, const TLabel::Props& props)
      : Peer(CrearControl(L"STATIC", props.Caption, SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0, padre,
                          props.Bounds)) {}

  HBRUSH Colorear(HDC dc) override {
    const TControl* control = ControlDe(hwnd);
    if (control == nullptr) return nullptr;
    const COLORREF color = fondo ? *fondo : ColorDelFormulario(*control);
    SetTextColor(dc, Resolver(control->Font().Color));
    SetBkColor(dc, color);
    return Brocha(color);
  }

  // The label's own colour; none: the form's.
  std::optional<COLORREF> fondo;
};

}  // namespace ventana::detail

namespace {

// A label is never smaller than its text, so that a wider face is not cut.
void AjustarEtiqueta(HWND etiqueta, const TBounds& bounds, std::string_view caption) {
  static HDC medidor = CreateCompatibleDC(nullptr);
  const std::wstring texto = W(caption);
  HGDIOBJ antes =
      SelectObject(medidor, reinterpret_cast<HGDIOBJ>(SendMessageW(etiqueta, WM_GETFONT, 0, 0)));
  SIZE medida{};
  GetTextExtentPoint32W(medidor, texto.c_str(), static_cast<int>(texto.size()), &medida);
  SelectObject(medidor, antes);
  const RECT r = ventana::detail::Rectangulo(bounds);
  if (medida.cx <= r.right - r.left && medida.cy <= r.bottom - r.top) return;
  SetWindowPos(etiqueta, nullptr, 0, 0, std::max<LONG>(r.right - r.left, medida.cx),
               std::max<LONG>(r.bottom - r.top, medida.cy),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

TLabel::TLabel(TWinControl* parent, const Props& props)
    : TLabel(parent, props, new ventana::detail::PeerLabel(parent, props)) {}

TLabel::TLabel(TWinControl* parent, const Props& props, ventana::detail::PeerLabel* peer)
    : TControl(parent, std::unique_ptr<Peer>(peer), props.Bounds), peer_(*peer) {
  ApplyFont(props.Font);
  if (props.Color) peer_.fondo = ventana::detail::Resolver(*props.Color);
  SetHint(props.Hint);
  SetShowHint(props.ShowHint);
  AjustarEtiqueta(peer_.hwnd, Bounds(), props.Caption);
}

std::string TLabel::Caption() const {
  return ventana::detail::TextoDe(peer_.hwnd);
}

void TLabel::SetCaption(std::string_view caption) {
  if (caption == Caption()) return;
  // Windows tells screen readers of the new name itself.
  ventana::detail::PonerTexto(peer_.hwnd, caption);
  AjustarEtiqueta(peer_.hwnd, Bounds(), caption);
}

// --- Group boxes ----------------------------------------------------------

namespace ventana::detail {

struct PeerGroupBox : Peer {
  PeerGroupBox(const TWinControl* padre, const TGroupBox::Props& props)
      : Peer(CrearControl(L"BUTTON", props.Caption, BS_GROUPBOX | WS_CLIPCHILDREN,
                          WS_EX_CONTROLPARENT, padre, props.Bounds)) {
    Subclasificar(*this);
  }

  HBRUSH Colorear(HDC dc) override {
    const TControl* control = ControlDe(hwnd);
    const COLORREF color =
        control != nullptr ? ColorDelFormulario(*control) : GetSysColor(COLOR_BTNFACE);
    SetBkColor(dc, color);
    return Brocha(color);
  }

  // A button's own procedure drops what its children send it: the group
  // passes their commands, colours and drawing on as the form would, and
  // fills its inside, which a button leaves unpainted.
  LRESULT Atender(UINT mensaje, WPARAM w, LPARAM l) override {
    LRESULT resultado = 0;
    if (PasarAlControl(mensaje, w, l, resultado)) return resultado;
    if (mensaje == WM_ERASEBKGND) {
      RECT r;
      GetClientRect(hwnd, &r);
      const TControl* control = ControlDe(hwnd);
      FillRect(
          reinterpret_cast<HDC>(w), &r,
          Brocha(control != nullptr ? ColorDelFormulario(*control) : GetSysColor(COLOR_BTNFACE)));
      return TRUE;
    }
    return Original(mensaje, w, l);
  }
};

}  // namespace ventana::detail

TGroupBox::TGroupBox(TWinControl* parent, const Props& props)
    : TGroupBox(parent, props, new ventana::detail::PeerGroupBox(parent, props)) {}

TGroupBox::TGroupBox(TWinControl* parent, const Props& props, ventana::detail::PeerGroupBox* peer)
    : TWinControl(parent, std::unique_ptr<Peer>(peer), props.Bounds, props.TabOrder),
      peer_(*peer) {}

std::string TGroupBox::Caption() const {
  return ventana::detail::TextoDe(peer_.hwnd);
}

// --- Check boxes ----------------------------------------------------------

namespace ventana::detail {

struct PeerCheckBox : Peer {
  PeerCheckBox(TCheckBox& propietario, const TWinControl* padre, const TCheckBox::Props& props)
      : Peer(CrearControl(L"BUTTON", props.Caption, BS_AUTOCHECKBOX | WS_TABSTOP, 0, padre,
                          props.Bounds)),
        propietario_(propietario) {}

  // BN_CLICKED comes only from the user, by mouse or Space; a check set by
  // the program sends nothing.
  void Notificar(WORD codigo) override {
    if (codigo != BN_CLICKED) return;
    Despachar(propietario_, [this] {
      if (propietario_.OnClick) propietario_.OnClick(&propietario_);
    });
  }
  HBRUSH Colorear(HDC dc) override {
    const COLORREF color = ColorDelFormulario(propietario_);
    SetBkColor(dc, color);
    return Brocha(color);
  }

 private:
  TCheckBox& propietario_;
};

}  // namespace ventana::detail

TCheckBox::TCheckBox(TWinControl* parent, const Props& props)
    : TCheckBox(parent, props, new ventana::detail::PeerCheckBox(*this, parent, props)) {}

TCheckBox::TCheckBox(TWinControl* parent, const Props& props, ventana::detail::PeerCheckBox* peer)
    : TWinControl(parent, std::unique_ptr<Peer>(peer), props.Bounds, props.TabOrder), peer_(*peer) {
  SendMessageW(peer_.hwnd, BM_SETCHECK, props.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
  // Never narrower than its square and caption, as a label is never
  // smaller than its text: a wider face (Wine's own) would cut it.
  SIZE ideal{};
  if (SendMessageW(peer_.hwnd, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)) != 0) {
    const RECT r = ventana::detail::Rectangulo(props.Bounds);
    if (ideal.cx > r.right - r.left) {
      SetWindowPos(peer_.hwnd, nullptr, 0, 0, ideal.cx, r.bottom - r.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  OnClick = props.OnClick;
}

std::string TCheckBox::Caption() const {
  return ventana::detail::TextoDe(peer_.hwnd);
}

bool TCheckBox::Checked() const {
  return SendMessageW(peer_.hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// --- TImage ---------------------------------------------------------------

namespace {

// Draws the picture at the top-left corner, neither stretched nor centred,
// the parent's colour where it is transparent.
struct Lienzo : Peer {
  Lienzo(const TWinControl* padre, const TImage::Props& props)
      : Peer(ventana::detail::CrearControl(L"STATIC", "", SS_OWNERDRAW, 0, padre, props.Bounds)) {
    if (props.Picture == nullptr) return;
    if (auto leidos = xpm::Leer(props.Picture)) pixeles = std::move(*leidos);
    if (!props.Transparent || pixeles.argb.empty()) return;
    // The bottom-left pixel's colour shows the parent through, as a None
    // pixel does.
    const std::uint32_t fondo = pixeles.En(0, pixeles.alto - 1);
    if ((fondo >> 24) == 0xFF) {
      for (std::uint32_t& p : pixeles.argb)
        if (p == fondo) p = 0;
    }
  }

  bool Dibujar(const DRAWITEMSTRUCT& dibujo) override {
    const TControl* control = ventana::detail::ControlDe(hwnd);
    const COLORREF cara = control != nullptr ? ventana::detail::ColorDelFormulario(*control)
                                             : GetSysColor(COLOR_BTNFACE);
    FillRect(dibujo.hDC, &dibujo.rcItem, ventana::detail::Brocha(cara));
    if (pixeles.argb.empty()) return true;
    const std::uint32_t fondo = static_cast<std::uint32_t>(GetRValue(cara)) << 16 |
                                static_cast<std::uint32_t>(GetGValue(cara)) << 8 | GetBValue(cara);
    std::vector<std::uint32_t> bgr(pixeles.argb.size());
    std::transform(pixeles.argb.begin(), pixeles.argb.end(), bgr.begin(),
                   [fondo](std::uint32_t p) { return (p >> 24) == 0 ? fondo : p & 0xFFFFFF; });
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixeles.ancho;
    info.bmiHeader.biHeight = -pixeles.alto;  // from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    StretchDIBits(dibujo.hDC, 0, 0, ventana::detail::Escalar(pixeles.ancho),
                  ventana::detail::Escalar(pixeles.alto), 0, 0, pixeles.ancho, pixeles.alto,
                  bgr.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    return true;
  }

  xpm::Pixeles pixeles;
};

}  // namespace

TImage::TImage(TWinControl* parent, const Props& props)
    : TControl(parent, std::make_unique<Lienzo>(parent, props), props.Bounds) {}
