// The driver of the layer's checks on Win32: keys as the keyboard makes
// them (a key down with the modifiers' state, through the loop's own
// translation into characters), the clipboard, the paste the field's menu
// sends, and the error box answered from a hook as it opens.

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "privado/win32.h"
#include "tests/conducir.h"

namespace conducir {

namespace {

// The native window behind a control, taken from its handle.
HWND Ventana(const TControl& control) {
  return control.Handle().hwnd;
}

// Waits, handling messages, until `listo` holds or a few seconds pass.
template <class Fn>
bool Esperar(Fn listo) {
  // Up to 500 rounds of handling messages and sleeping 10 ms, about five seconds in all. listo is
  // checked after each round of messages, so a condition that already holds returns after one
  // round.
  for (int i = 0; i < 500; ++i) {
    Procesar();
    if (listo()) return true;
    Sleep(10);
  }
  return false;
}

// A key down and up, as the keyboard sends them with the modifiers held.
void TeclaVirtual(UINT vk, int mods) {
  // The thread's key state is rewritten so that the loop's translation into characters, which
  // reads that state, sees the modifiers held; the copy in antes is put back at the end.
  BYTE estado[256];
  GetKeyboardState(estado);
  BYTE antes[256];
  std::copy(std::begin(estado), std::end(estado), std::begin(antes));
  const auto poner = [&](int tecla, bool abajo) { estado[tecla] = abajo ? 0x80 : 0; };
  // Each modifier sets both its generic and its left-hand key code.
  poner(VK_SHIFT, mods & Mayusculas);
  poner(VK_LSHIFT, mods & Mayusculas);
  poner(VK_CONTROL, mods & Control);
  poner(VK_LCONTROL, mods & Control);
  poner(VK_MENU, mods & Alt);
  poner(VK_LMENU, mods & Alt);
  SetKeyboardState(estado);
  // These keys carry the extended flag, bit 24 of lParam, as the keyboard sends them.
  const bool extendida =
      vk == VK_HOME || vk == VK_END || vk == VK_LEFT || vk == VK_DELETE || vk == VK_INSERT;
  // lParam holds a repeat count of 1 in the low bits and the scan code from bit 16; for Home it is
  // 1 | scan << 16 | 1 << 24.
  const LPARAM l = 1 | static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16 |
                   (extendida ? LPARAM{1} << 24 : 0);
  HWND foco = GetFocus();
  // With Alt held the keyboard sends the system key messages instead, so those are posted.
  PostMessageW(foco, (mods & Alt) ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, l);
  // The key down is handled before the key up is posted, so the loop translates it into a
  // character first.
  Procesar();
  // The up goes to whatever has the focus now, because the down may have moved it; bits 30 and 31
  // mark a key that was down and is being released.
  PostMessageW(GetFocus(), (mods & Alt) ? WM_SYSKEYUP : WM_KEYUP, vk,
               l | LPARAM{1} << 30 | LPARAM{1} << 31);
  Procesar();
  SetKeyboardState(antes);
}

}  // namespace

void Procesar() {
  // Does nothing before the application object exists.
  if (Application != nullptr) Application->ProcessMessages();
}

bool Activa(const TForm& forma) {
  // The form counts as active only once Windows makes its window the active one and the layer
  // reports it activated; both can come after Show returns.
  return Esperar([&] { return GetActiveWindow() == Ventana(forma) && forma.Activated(); });
}

bool Mostrar(TForm& forma) {
  forma.Show();
  return Activa(forma);
}

TControl* ConFoco(const TForm& forma) {
  Procesar();
  // The first tab stop whose window holds the focus, or null when the focus is on none of them.
  for (TControl* c : forma.TabStops())
    if (Ventana(*c) == GetFocus()) return c;
  return nullptr;
}

void Enfocar(TEdit& campo) {
  SetFocus(Ventana(campo));
  const int largo = GetWindowTextLengthW(Ventana(campo));
  // Collapses the selection at the end of the text, so the keys that follow type after the
  // existing contents.
  SendMessageW(Ventana(campo), EM_SETSEL, static_cast<WPARAM>(largo), largo);
  Procesar();
}

std::pair<int, int> Seleccion(const TEdit& campo) {
  DWORD desde = 0, hasta = 0;
  // EM_GETSEL fills both positions through the pointers, counted in characters from the start.
  SendMessageW(Ventana(campo), EM_GETSEL, reinterpret_cast<WPARAM>(&desde),
               reinterpret_cast<LPARAM>(&hasta));
  return {static_cast<int>(desde), static_cast<int>(hasta)};
}

void Seleccionar(TEdit& campo, int desde, int hasta) {
  SendMessageW(Ventana(campo), EM_SETSEL, static_cast<WPARAM>(desde), hasta);
}

void Pulsar(Tecla tecla, int mods) {
  UINT vk = 0;
  switch (tecla) {
    case Tecla::Retroceso:
      vk = VK_BACK;
      break;
    case Tecla::Intro:
      vk = VK_RETURN;
      break;
    case Tecla::Escape:
      vk = VK_ESCAPE;
      break;
    case Tecla::Tab:
      vk = VK_TAB;
      break;
    case Tecla::Espacio:
      vk = VK_SPACE;
      break;
    case Tecla::Inicio:
      vk = VK_HOME;
      break;
    case Tecla::Fin:
      vk = VK_END;
      break;
    case Tecla::Izquierda:
      vk = VK_LEFT;
      break;
    case Tecla::Supr:
      vk = VK_DELETE;
      break;
    case Tecla::Insertar:
      vk = VK_INSERT;
      break;
    case Tecla::F1:
      vk = VK_F1;
      break;
  }
  TeclaVirtual(vk, mods);
}

void ConControl(char letra) {
  // Ctrl with a lowercase letter: 'v' becomes virtual key 'V'. Only lowercase letters map this
  // way.
  TeclaVirtual(static_cast<UINT>('A' + (letra - 'a')), Control);
}

void Teclear(std::string_view utf8) {
  // Each character as the keyboard's translation delivers it: one WM_CHAR,
  // two for one beyond U+FFFF.
  for (wchar_t unidad : ventana::detail::W(utf8)) {
    // lParam 1 is the repeat count; each unit is handled before the next one is posted, so a
    // surrogate pair arrives in order.
    PostMessageW(GetFocus(), WM_CHAR, unidad, 1);
    Procesar();
  }
}

void PonerPortapapeles(std::string_view utf8) {
  const std::wstring texto = ventana::detail::W(utf8);
  // When the clipboard cannot be opened, nothing is put on it.
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  HGLOBAL memoria = GlobalAlloc(GMEM_MOVEABLE, (texto.size() + 1) * sizeof(wchar_t));
  auto* destino = static_cast<wchar_t*>(GlobalLock(memoria));
  std::copy(texto.begin(), texto.end(), destino);
  destino[texto.size()] = L'\0';
  GlobalUnlock(memoria);
  // After SetClipboardData the clipboard owns the memory, so it is not freed here.
  SetClipboardData(CF_UNICODETEXT, memoria);
  CloseClipboard();
}

void PegarConMenu(TEdit& campo) {
  // What the field's menu sends for "Paste".
  SendMessageW(Ventana(campo), WM_PASTE, 0, 0);
  Procesar();
}

void Clic(TCheckBox& casilla) {
  // BM_CLICK clicks the box as a user would, so it toggles and its click handling runs.
  SendMessageW(Ventana(casilla), BM_CLICK, 0, 0);
  Procesar();
}

// --- The error box ----------------------------------------------------------

struct ContestadorDeCajas::Impl {
  HHOOK gancho = nullptr;
};

namespace {

// The answerer the hook reports to: one at a time, set by the constructor and cleared by the
// destructor.
ContestadorDeCajas* contestadorActual = nullptr;

std::string Texto(HWND ventana) {
  return ventana != nullptr ? ventana::detail::TextoDe(ventana) : std::string();
}

LRESULT CALLBACK AlActivar(int codigo, WPARAM w, LPARAM l) {
  // Only the activation of a #32770 dialog while an answerer exists is handled, and every hook
  // call is passed on.
  if (codigo == HCBT_ACTIVATE && contestadorActual != nullptr) {
    HWND caja = reinterpret_cast<HWND>(w);
    wchar_t clase[16] = {};
    GetClassNameW(caja, clase, 16);
    if (std::wstring(clase) == L"#32770") {
      // Reads the box's caption and the text of its static control with id 0xFFFF first, then
      // collects the buttons and the icon from its children.
      Caja vista{Texto(caja), Texto(GetDlgItem(caja, 0xFFFF)), false, {}};
      for (HWND hijo = GetWindow(caja, GW_CHILD); hijo != nullptr;
           hijo = GetWindow(hijo, GW_HWNDNEXT)) {
        GetClassNameW(hijo, clase, 16);
        const std::wstring nombre = clase;
        if (nombre == L"Button") vista.botones.push_back(Texto(hijo));
        // The box's icon, a static picture, is the system's error icon.
        if (nombre == L"Static" && (GetWindowLongW(hijo, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
          vista.iconoDeError = reinterpret_cast<HICON>(SendMessageW(hijo, STM_GETICON, 0, 0)) ==
                               LoadIconW(nullptr, IDI_ERROR);
        }
      }
      contestadorActual->Visto(std::move(vista));
      // The posted IDOK closes the box once its own loop runs, so the code that showed it returns.
      PostMessageW(caja, WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(nullptr, codigo, w, l);
}

}  // namespace

ContestadorDeCajas::ContestadorDeCajas(std::function<void()> alVer)
    : alVer_(std::move(alVer)), impl_(new Impl) {
  contestadorActual = this;
  // The CBT hook covers only this thread, where the boxes under test open.
  impl_->gancho = SetWindowsHookExW(WH_CBT, &AlActivar, nullptr, GetCurrentThreadId());
}

ContestadorDeCajas::~ContestadorDeCajas() {
  UnhookWindowsHookEx(impl_->gancho);
  contestadorActual = nullptr;
  delete impl_;
}

void ContestadorDeCajas::Visto(Caja caja) {
  cajas_.push_back(std::move(caja));
  // The optional callback runs after the box is stored, so it can already see this box in Cajas().
  if (alVer_) alVer_();
}

}  // namespace conducir
