// The edit field: an EDIT control, its key path (what the key handler sees
// of a typed character, and what is typed once it has answered), its change
// events and its length limit.

#include "privado/win32.h"

namespace ventana::detail {

struct PeerEdit : Peer {
  PeerEdit(TEdit& propietario, const TWinControl* padre, const TEdit::Props& props);

  // EN_CHANGE: the user changed the text (typing, pasting, cutting).  The
  // program's own changes raise OnChange from SetText instead.
  void Notificar(WORD codigo) override {
    if (codigo != EN_CHANGE || textoDelPrograma) return;
    Cambio();
  }

  void Cambio() {
    Despachar(propietario, [this] {
      if (propietario.OnChange) propietario.OnChange(&propietario);
    });
  }

  // A read-only field keeps the window's colour, as the editable ones do.
  HBRUSH Colorear(HDC dc) override {
    if (!soloLectura) return nullptr;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return Brocha(GetSysColor(COLOR_WINDOW));
  }

  // Runs the key handler on a typed character; false when it is dropped (0)
  // or the handler failed, else `tecla` is what to type.
  bool Filtrar(char32_t& tecla) {
    if (!propietario.OnKeyPress) return true;
    bool terminado = false;
    Despachar(propietario, [&] {
      propietario.OnKeyPress(&propietario, tecla);
      terminado = true;
    });
    if (!terminado) tecla = 0;
    return tecla != 0;
  }

  LRESULT Atender(UINT mensaje, WPARAM w, LPARAM l) override;

  TEdit& propietario;
  bool soloLectura;
  int maximo = 0;
  bool textoDelPrograma = false;
  wchar_t altoPendiente = 0;   // the first half of a character beyond U+FFFF
  bool ctrlRetroceso = false;  // the last key down was Ctrl+Backspace
};

namespace {

// The limit the EDIT keeps: what the form asks for, or none at all (the
// control's own default would cut a long paste at 32,767 characters).
WPARAM Limite(int maximo) {
  return maximo > 0 ? static_cast<WPARAM>(maximo) : 0;
}

}  // namespace

PeerEdit::PeerEdit(TEdit& duenio, const TWinControl* padre, const TEdit::Props& props)
    : Peer(CrearControl(L"EDIT", props.Text,
                        ES_AUTOHSCROLL | WS_TABSTOP | (props.ReadOnly ? ES_READONLY : 0),
                        WS_EX_CLIENTEDGE, padre, props.Bounds)),
      propietario(duenio),
      soloLectura(props.ReadOnly),
      maximo(props.MaxLength) {
  SendMessageW(hwnd, EM_SETLIMITTEXT, Limite(maximo), 0);
  Subclasificar(*this);
}

LRESULT PeerEdit::Atender(UINT mensaje, WPARAM w, LPARAM l) {
  switch (mensaje) {
    case WM_KEYDOWN: {
      // With Ctrl a letter or Backspace types its control character, which
      // reaches the key handler as WM_CHAR, and does nothing else: none of
      // the control's own bindings for it runs.
      const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
      const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
      ctrlRetroceso = ctrl && w == VK_BACK;
      if (propietario.OnKeyPress && ctrl && !alt && ((w >= 'A' && w <= 'Z') || w == VK_BACK)) {
        return 0;
      }
      break;
    }
    case WM_CHAR: {
      if (!propietario.OnKeyPress) break;
      const auto unidad = static_cast<wchar_t>(w);
      if (IS_HIGH_SURROGATE(unidad)) {
        altoPendiente = unidad;
        return 0;
      }
      char32_t tecla = unidad;
      if (IS_LOW_SURROGATE(unidad) && altoPendiente != 0) {
        tecla = 0x10000 + ((static_cast<char32_t>(altoPendiente) - 0xD800) << 10) +
                (static_cast<char32_t>(unidad) - 0xDC00);
      }
      altoPendiente = 0;
      // Ctrl+Backspace types DEL, as Windows' own keyboard translation has
      // it; Wine's types a plain Backspace.
      if (tecla == 8 && ctrlRetroceso) tecla = 0x7F;
      ctrlRetroceso = false;
      if (!Filtrar(tecla)) return 0;
      if (tecla <= 0xFFFF) return Original(WM_CHAR, static_cast<WPARAM>(tecla), l);
      const char32_t resto = tecla - 0x10000;
      Original(WM_CHAR, static_cast<WPARAM>(0xD800 + (resto >> 10)), l);
      return Original(WM_CHAR, static_cast<WPARAM>(0xDC00 + (resto & 0x3FF)), l);
    }
    default:
      break;
  }
  return Original(mensaje, w, l);
}

}  // namespace ventana::detail

// --- TEdit ----------------------------------------------------------------

TEdit::TEdit(TWinControl* parent, const Props& props)
    : TEdit(parent, props, new ventana::detail::PeerEdit(*this, parent, props)) {}

TEdit::TEdit(TWinControl* parent, const Props& props, ventana::detail::PeerEdit* peer)
    : TWinControl(parent, std::unique_ptr<ventana::detail::Peer>(peer), props.Bounds,
                  props.TabOrder),
      peer_(*peer) {
  ApplyFont(props.Font);
  SetHint(props.Hint);
  SetShowHint(props.ShowHint);
  // Bound last: building the field raises no events.
  OnChange = props.OnChange;
  OnKeyPress = props.OnKeyPress;
}

std::string TEdit::Text() const {
  return ventana::detail::TextoDe(peer_.hwnd);
}

void TEdit::SetText(std::string_view text) {
  if (text == Text()) return;
  // The limit binds the user alone: lifted while the program writes, and
  // the change announced here, once, before SetText returns, whatever the
  // control itself would send.
  const bool antes = peer_.textoDelPrograma;
  peer_.textoDelPrograma = true;
  const std::wstring texto = ventana::detail::W(text);
  const bool cabe = peer_.maximo <= 0 || texto.size() <= static_cast<std::size_t>(peer_.maximo);
  if (!cabe) SendMessageW(peer_.hwnd, EM_SETLIMITTEXT, 0, 0);
  SetWindowTextW(peer_.hwnd, texto.c_str());
  if (!cabe) SendMessageW(peer_.hwnd, EM_SETLIMITTEXT, ventana::detail::Limite(peer_.maximo), 0);
  peer_.textoDelPrograma = antes;
  peer_.Cambio();
}

void TEdit::SelectAll() {
  SendMessageW(peer_.hwnd, EM_SETSEL, 0, -1);
}

int TEdit::MaxLength() const {
  return peer_.maximo;
}

bool TEdit::ReadOnly() const {
  return peer_.soloLectura;
}
