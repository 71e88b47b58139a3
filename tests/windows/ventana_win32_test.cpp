// What the window layer does on Win32 beyond its contract (contrato_test.cpp):
// the window's styles and place, the regional settings read again, the
// faces and colours the controls are drawn with.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "privado/win32.h"
#include "tests/conducir.h"

namespace {

// A small form with a blue 13-pixel label, an editable field and a read-only field, used to check
// styles, fonts and colours on Win32.
class Forma : public TForm {
 public:
  Forma()
      : TForm({.Caption = "Prueba de ventana",
               .ClientWidth = 200,
               .ClientHeight = 150,
               .Position = TPosition::poScreenCenter}) {
    etiqueta = Create<TLabel>({.Bounds = {10, 10, 36, 16},
                               .Caption = "Oeste",
                               .Font = TFont{.Height = -13, .Color = clBlue}});
    campo = Create<TEdit>({.Bounds = {10, 40, 40, 21}, .Text = "00"});
    lectura = Create<TEdit>({.Bounds = {60, 40, 40, 21}, .Text = "11", .ReadOnly = true});
  }
  TLabel* etiqueta;
  TEdit* campo;
  TEdit* lectura;
};

class VentanaWin32 : public testing::Test {
 protected:
  void SetUp() override {
    f = std::make_unique<Forma>();
    // A test goes on only once the form has become the active window.
    ASSERT_TRUE(conducir::Mostrar(*f));
  }
  std::unique_ptr<Forma> f;
};

TEST_F(VentanaWin32, VentanaDeHerramientaFijaYCentradaEnElAreaDeTrabajo) {
  HWND ventana = ventana::Hwnd(*f);
  const LONG estilo = GetWindowLongW(ventana, GWL_STYLE);
  const LONG extendido = GetWindowLongW(ventana, GWL_EXSTYLE);
  // A tool window that still shows on the taskbar, with a close box and no minimize box, maximize
  // box or resizing frame.
  EXPECT_TRUE(extendido & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(extendido & WS_EX_APPWINDOW) << "on the taskbar";
  EXPECT_TRUE(estilo & WS_SYSMENU) << "a close box";
  EXPECT_FALSE(estilo & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_EQ(f->ClientWidth(), 200);
  EXPECT_EQ(f->ClientHeight(), 150);
  RECT marco{}, area{};
  GetWindowRect(ventana, &marco);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  // Sums of opposite edges are twice the centres, so comparing them within 1 avoids halving and
  // allows for an odd pixel.
  EXPECT_LE(std::abs((marco.left + marco.right) - (area.left + area.right)), 1);
  EXPECT_LE(std::abs((marco.top + marco.bottom) - (area.top + area.bottom)), 1);
}

TEST_F(VentanaWin32, ElSeparadorSeLeeDeNuevoCuandoCambiaLaConfiguracion) {
  wchar_t antes[8] = {};
  // The user's current decimal separator, switched below and then put back.
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, antes, 8);
  int cambios = 0;
  f->OnLocaleChange = [&](TObject*) { ++cambios; };
  // The user's own setting, in this prefix, as the control panel sets it.
  const std::wstring otro = std::wstring(antes) == L"," ? L"." : L",";
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, otro.c_str()));
  // WM_SETTINGCHANGE with "intl" is what Windows sends when the regional settings change; the form
  // must read the separator again and fire OnLocaleChange once.
  SendMessageW(ventana::Hwnd(*f), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  EXPECT_EQ(f->DecimalSeparator(), ventana::detail::U(otro));
  EXPECT_EQ(cambios, 1);
  // Restored and announced again, so later tests see the first separator; this second change
  // brings cambios to 2.
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, antes);
  SendMessageW(ventana::Hwnd(*f), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  EXPECT_EQ(f->DecimalSeparator(), ventana::detail::U(antes));
  // A change to another section must not fire the handler, so the count stays at 2.
  SendMessageW(ventana::Hwnd(*f), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Policy"));
  EXPECT_EQ(cambios, 2) << "only the regional settings";
}

TEST_F(VentanaWin32, CadaControlConSuCaraSuAlturaYSuColor) {
  // Face name and height of the font in the control's window, taken from WM_GETFONT; a negative
  // height is a character height in pixels.
  const auto cara = [](const TControl& c) {
    LOGFONTW fuente{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(ventana::Hwnd(c), WM_GETFONT, 0, 0)),
               sizeof fuente, &fuente);
    return std::make_pair(std::wstring(fuente.lfFaceName), fuente.lfHeight);
  };
  // The field gets a height of 11, while the label keeps the 13 from its TFont.
  EXPECT_EQ(cara(*f->campo), std::make_pair(std::wstring(L"MS Sans Serif"), -11L));
  EXPECT_EQ(cara(*f->etiqueta), std::make_pair(std::wstring(L"MS Sans Serif"), -13L));

  // The colours the form gives each control to draw with.
  HDC dc = GetDC(ventana::Hwnd(*f));
  const auto colores = [&](const TControl& c, UINT mensaje) {
    // Sends WM_CTLCOLORSTATIC to the parent, as Windows would, with the control in lParam; the
    // form puts its text and background colours into dc.
    SendMessageW(GetParent(ventana::Hwnd(c)), mensaje, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(ventana::Hwnd(c)));
    return std::make_pair(GetTextColor(dc), GetBkColor(dc));
  };
  EXPECT_EQ(colores(*f->etiqueta, WM_CTLCOLORSTATIC),
            std::make_pair(RGB(0, 0, 255), GetSysColor(COLOR_BTNFACE)));
  // SetFontColor changes the colour given on the next request.
  f->etiqueta->SetFontColor(clRed);
  EXPECT_EQ(colores(*f->etiqueta, WM_CTLCOLORSTATIC).first, RGB(255, 0, 0)) << "pure red";
  // A read-only edit also asks with WM_CTLCOLORSTATIC, yet gets the system window colours instead
  // of the label's.
  EXPECT_EQ(colores(*f->lectura, WM_CTLCOLORSTATIC),
            std::make_pair(GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)))
      << "a read-only field keeps the window's colour";
  ReleaseDC(ventana::Hwnd(*f), dc);
}

// The form's colour reached Qt's palette but not Windows: every Win32 form
// was the button face, whatever it asked for.
TEST(VentanaWin32ColorPropio, ElColorDelFormularioEsElFondoDeLoQueNoTieneUnoPropio) {
  TForm forma({.Caption = "Color",
               .ClientWidth = 120,
               .ClientHeight = 90,
               .Color = TColor::Rgb(10, 20, 30)});
  TLabel* etiqueta = forma.Create<TLabel>({.Bounds = {4, 4, 40, 16}, .Caption = "Norte"});
  TLabel* propia = forma.Create<TLabel>(
      {.Bounds = {4, 24, 40, 16}, .Caption = "Este", .Color = TColor::Rgb(1, 2, 3)});
  TCheckBox* casilla = forma.Create<TCheckBox>({.Bounds = {4, 44, 80, 17}, .Caption = "Al Este"});
  // An 8x8 bitmap in a memory DC, so the colour answers and the erase can be read back without a
  // shown window.
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP lienzo = CreateCompatibleBitmap(GetDC(nullptr), 8, 8);
  HGDIOBJ antes = SelectObject(dc, lienzo);
  const auto fondo = [&](const TControl& c, UINT mensaje) {
    SendMessageW(ventana::Hwnd(forma), mensaje, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(ventana::Hwnd(c)));
    return GetBkColor(dc);
  };
  // The label and the checkbox, having no colour of their own, get the form's colour 10,20,30 as
  // their background.
  EXPECT_EQ(fondo(*etiqueta, WM_CTLCOLORSTATIC), RGB(10, 20, 30));
  EXPECT_EQ(fondo(*propia, WM_CTLCOLORSTATIC), RGB(1, 2, 3)) << "a label's own colour stays";
  EXPECT_EQ(fondo(*casilla, WM_CTLCOLORSTATIC), RGB(10, 20, 30));
  // Erasing fills the DC with the form's colour, and pixel (2,2) lies inside the 8x8 bitmap.
  SendMessageW(ventana::Hwnd(forma), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  EXPECT_EQ(GetPixel(dc, 2, 2), RGB(10, 20, 30)) << "the window's own background";
  SelectObject(dc, antes);
  DeleteObject(lienzo);
  DeleteDC(dc);
}

TEST_F(VentanaWin32, ElLimiteEsElDelControl) {
  // MaxLength 2 becomes the edit control's own text limit.
  TEdit* limitado = f->Create<TEdit>({.Bounds = {10, 70, 40, 21}, .MaxLength = 2});
  EXPECT_EQ(SendMessageW(ventana::Hwnd(*limitado), EM_GETLIMITTEXT, 0, 0), 2);
  // No limit at all, not the control's own 32,767 characters.
  EXPECT_GT(SendMessageW(ventana::Hwnd(*f->campo), EM_GETLIMITTEXT, 0, 0), 0x7FFFFFF0);
}

}  // namespace
