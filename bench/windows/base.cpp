// The baseline of the Windows start-up benchmark: a bare Win32 window with
// as many controls of each kind as Velorin's, made straight with the W
// functions, nothing of the window layer.

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instancia, HINSTANCE, PWSTR, int) {
  WNDCLASSEXW clase{};
  clase.cbSize = sizeof clase;
  // A capture-less lambda converts to a window procedure; on WM_DESTROY it posts a quit, which
  // ends the loop below.
  clase.lpfnWndProc = [](HWND v, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(v, m, w, l);
  };
  clase.hInstance = instancia;
  clase.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // Win32 takes a system colour index plus one in place of a brush.
  clase.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  clase.lpszClassName = L"Base";
  RegisterClassExW(&clase);
  // The client area is 300 by 321, the same size as the datum form; AdjustWindowRectEx grows it to
  // the outer size for the caption and tool-window frame.
  RECT marco{0, 0, 300, 321};
  AdjustWindowRectEx(&marco, WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_TOOLWINDOW);
  // WS_EX_APPWINDOW keeps the tool window on the taskbar.
  HWND forma = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_APPWINDOW, L"Base", L"Base",
                               WS_CAPTION | WS_SYSMENU, 362, 200, marco.right - marco.left,
                               marco.bottom - marco.top, nullptr, nullptr, instancia, nullptr);
  // A height of -11 matches the form's font.
  HFONT fuente =
      CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Sans Serif");
  auto crear = [&](const wchar_t* clase, const wchar_t* texto, DWORD estilo, DWORD ext, int x,
                   int y, int w, int h) {
    HWND c = CreateWindowExW(ext, clase, texto, WS_CHILD | WS_VISIBLE | estilo, x, y, w, h, forma,
                             nullptr, instancia, nullptr);
    // FALSE skips a redraw, since the window is not yet shown.
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(fuente), FALSE);
    return c;
  };
  crear(L"BUTTON", L"Coordenadas según Madrid", BS_GROUPBOX, 0, 32, 16, 233, 153);
  crear(L"BUTTON", L"Coordenadas según Greenwich", BS_GROUPBOX, 0, 32, 184, 233, 121);
  // 16 edits in 4 columns, 45 apart, and rows 56 apart; for example, i = 5 lands at 109, 108.
  for (int i = 0; i < 16; ++i)
    crear(L"EDIT", L"00", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 64 + (i % 4) * 45,
          52 + (i / 4) * 56, 33, 21);
  for (int i = 0; i < 12; ++i)
    crear(L"STATIC", L"Grados", SS_LEFT | SS_NOPREFIX, 0, 64 + (i % 3) * 48, 32 + (i / 3) * 60, 34,
          13);
  crear(L"BUTTON", L"Al Este de Madrid", BS_AUTOCHECKBOX | WS_TABSTOP, 0, 64, 80, 113, 17);
  // Takes the logo's 41 by 41 place at 0, 165.
  crear(L"STATIC", L"", SS_OWNERDRAW, 0, 0, 165, 41, 41);
  ShowWindow(forma, SW_SHOW);
  // Paints at once, before the loop, so the first frame exists before the thread waits for input.
  UpdateWindow(forma);
  MSG mensaje;
  // Ends on both 0, from the quit, and -1, an error.
  while (GetMessageW(&mensaje, nullptr, 0, 0) > 0) {
    TranslateMessage(&mensaje);
    DispatchMessageW(&mensaje);
  }
  return 0;
}
