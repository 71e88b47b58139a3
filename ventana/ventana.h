// Our small window layer: an application object, a form and a handful of
// controls, with the names and the behaviour the forms are written against.
// It is built over Qt Widgets, but no Qt type appears here: the forms see
// only this header.
//
// What the layer decides for every form:
//  - Every handler runs inside a dispatch that catches whatever it throws and
//    shows it in the error box; a nested dispatch shows its box at once and
//    the outer handler then carries on.  No exception reaches Qt.
//  - Replacing an edit field's text by a different text raises its OnChange
//    before the replacement returns; the same text raises nothing.
//  - A form's OnActivate runs once, on its first activation.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ventana::detail {
struct Peer;
}

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
// Key is the typed character as a Unicode code point; the handler may replace
// it, or drop it by setting it to 0.  Backspace is 8, Return 13, Escape 27 and
// Ctrl+A ... Ctrl+Z are 1 ... 26.
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;

// Binds a handler method of a form to an event.
template <class C>
TNotifyEvent Metodo(C* objeto, void (C::*metodo)(TObject*)) {
  return [objeto, metodo](TObject* sender) { (objeto->*metodo)(sender); };
}
template <class C>
TKeyPressEvent Metodo(C* objeto, void (C::*metodo)(TObject*, char32_t&)) {
  return [objeto, metodo](TObject* sender, char32_t& key) { (objeto->*metodo)(sender, key); };
}

// A colour: fixed RGB, or one of the desktop's palette colours, resolved when
// it is applied.
class TColor {
 public:
  enum class Sistema : std::uint8_t { Ninguno, BtnFace, WindowText };

  static constexpr TColor Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return TColor(Sistema::Ninguno, r, g, b);
  }
  constexpr explicit TColor(Sistema s) : TColor(s, 0, 0, 0) {}

  constexpr Sistema DelSistema() const { return sistema_; }
  constexpr std::uint8_t R() const { return r_; }
  constexpr std::uint8_t G() const { return g_; }
  constexpr std::uint8_t B() const { return b_; }
  friend constexpr bool operator==(const TColor&, const TColor&) = default;

 private:
  constexpr TColor(Sistema s, std::uint8_t r, std::uint8_t g, std::uint8_t b)
      : sistema_(s), r_(r), g_(g), b_(b) {}
  Sistema sistema_;
  std::uint8_t r_, g_, b_;
};

inline constexpr TColor clRed = TColor::Rgb(255, 0, 0);
inline constexpr TColor clBlue = TColor::Rgb(0, 0, 255);
inline constexpr TColor clGreen = TColor::Rgb(0, 128, 0);
inline constexpr TColor clBtnFace{TColor::Sistema::BtnFace};
inline constexpr TColor clWindowText{TColor::Sistema::WindowText};

// Height follows the negative-pixel convention: -11 is a character height of
// 11 pixels at 96 dots per inch, the 8-point size.
struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TColor Color = clWindowText;
  friend bool operator==(const TFont&, const TFont&) = default;
};

// Positions and sizes are pixels at 96 dots per inch, relative to the
// parent's client area; the whole window scales on a high-DPI screen.
struct TBounds {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  friend bool operator==(const TBounds&, const TBounds&) = default;
};

// A picture kept as XPM text in the source tree.
using TXpm = const char* const*;

class TWinControl;
class TForm;

class TControl : public TObject {
 public:
  ~TControl() override;

  const TBounds& Bounds() const { return bounds_; }
  TWinControl* Parent() const { return parent_; }
  TForm* Form() const;

  // The hint is shown as a tooltip while ShowHint is set.
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show);

  // Nothing but the control's own settings; the form and its parents keep
  // their own.
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  void SetFontColor(TColor color);

  // What assistive technology announces for the control: its name (a
  // label's caption unless set) and what it is for.
  void SetAccessibleName(std::string_view name);
  void SetAccessibleDescription(std::string_view description);

  ventana::detail::Peer& Nativo() const { return *peer_; }

 protected:
  // `peer` is the Qt side, created by the derived class; the Qt parent owns it.
  TControl(TWinControl* parent, std::unique_ptr<ventana::detail::Peer> peer, const TBounds& bounds);
  void ApplyFont(const std::optional<TFont>& font);

 private:
  TWinControl* parent_;
  std::unique_ptr<ventana::detail::Peer> peer_;
  TBounds bounds_;
  TFont font_;
  std::string hint_;
  bool showHint_ = false;
};

// A control that holds other controls.  It owns them; tab order counts within
// each parent, and a parent's own tab order places all its controls.
class TWinControl : public TControl {
 public:
  ~TWinControl() override;
  int TabOrder() const { return tabOrder_; }

  // Creates a control owned by this one.
  template <class T>
  T* Crear(const typename T::Props& props) {
    auto control = std::make_unique<T>(this, props);
    T* puntero = control.get();
    Adoptar(std::move(control));
    return puntero;
  }

  // The controls in tab order, depth first: what Tab walks through.
  std::vector<TControl*> TabStops() const;

 protected:
  TWinControl(TWinControl* parent, std::unique_ptr<ventana::detail::Peer> peer,
              const TBounds& bounds, int tabOrder);
  virtual bool IsTabStop() const { return false; }

 private:
  friend class TForm;
  void Adoptar(std::unique_ptr<TControl> control);
  void AddTabStops(std::vector<TControl*>& out) const;

  int tabOrder_;
  std::vector<std::unique_ptr<TControl>> controls_;
};

class TEdit : public TWinControl {
 public:
  struct Props {
    TBounds Bounds{};
    std::string Text{};
    int MaxLength = 0;  // 0: no limit
    bool ReadOnly = false;
    int TabOrder = 0;
    std::string Hint{};
    bool ShowHint = false;
    std::optional<TFont> Font{};
    TNotifyEvent OnChange{};
    TKeyPressEvent OnKeyPress{};
  };
  TEdit(TWinControl* parent, const Props& props);

  // UTF-8.  A different text raises OnChange before SetText returns; the same
  // text changes nothing, not even the cursor.
  std::string Text() const;
  void SetText(std::string_view text);
  void SelectAll();

  // Limits only what the user types or pastes, by every path; text set by the
  // program may be longer.
  int MaxLength() const;
  bool ReadOnly() const;

  TNotifyEvent OnChange;
  TKeyPressEvent OnKeyPress;

 protected:
  bool IsTabStop() const override { return true; }
};

class TLabel : public TControl {
 public:
  struct Props {
    TBounds Bounds{};
    std::string Caption{};
    std::optional<TFont> Font{};
    std::optional<TColor> Color{};  // background; none: the parent's
    std::string Hint{};
    bool ShowHint = false;
  };
  TLabel(TWinControl* parent, const Props& props);

  std::string Caption() const;
  void SetCaption(std::string_view caption);
};

class TGroupBox : public TWinControl {
 public:
  struct Props {
    TBounds Bounds{};
    std::string Caption{};
    int TabOrder = 0;
  };
  TGroupBox(TWinControl* parent, const Props& props);
  std::string Caption() const;
};

class TCheckBox : public TWinControl {
 public:
  struct Props {
    TBounds Bounds{};
    std::string Caption{};
    bool Checked = false;
    int TabOrder = 0;
    TNotifyEvent OnClick{};
  };
  TCheckBox(TWinControl* parent, const Props& props);

  std::string Caption() const;
  bool Checked() const;

  // Raised on each toggle by the user, by mouse or Space.
  TNotifyEvent OnClick;

 protected:
  bool IsTabStop() const override { return true; }
};

// Draws its picture at the top-left corner, neither stretched nor centred.
// Transparent: the colour of the picture's bottom-left pixel, and any
// transparent pixel of the XPM, show the parent through.
class TImage : public TControl {
 public:
  struct Props {
    TBounds Bounds{};
    TXpm Picture = nullptr;
    bool Transparent = false;
  };
  TImage(TWinControl* parent, const Props& props);
};

enum class TFormBorderStyle { bsSizeable, bsToolWindow };
enum class TPosition { poDesigned, poScreenCenter };

class TForm : public TWinControl {
 public:
  struct Props {
    std::string Caption{};
    int ClientWidth = 0;
    int ClientHeight = 0;
    // A tool window has a small caption with only a close box and cannot be
    // resized.
    TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
    TColor Color = clBtnFace;
    TFont Font{};
    TPosition Position = TPosition::poDesigned;
    TXpm Icon = nullptr;  // none: the application's icon
    TNotifyEvent OnActivate{};
    TNotifyEvent OnLocaleChange{};
  };
  explicit TForm(const Props& props);
  ~TForm() override;

  std::string Caption() const;
  int ClientWidth() const;
  int ClientHeight() const;
  TFormBorderStyle BorderStyle() const { return borderStyle_; }

  // Places the window, shows it and asks for the input focus.  At the first
  // activation the first tab stop takes the focus with its text selected,
  // then OnActivate runs; it never runs again for this form.
  void Show();
  void Close();
  bool Activated() const { return activated_; }

  TNotifyEvent OnActivate;
  // Raised once the decimal separator has been read again after a change of
  // the regional settings, so that the window can show figures with it.
  TNotifyEvent OnLocaleChange;

  // Called by the layer when the window becomes active, and when its
  // regional settings change.
  void HandleActivation();
  void HandleLocaleChange();

 private:
  TFormBorderStyle borderStyle_;
  TPosition position_;
  bool activated_ = false;
  bool shown_ = false;
};

// The error box, the title, the loop, and everything the application owns.
class TApplication : public TObject {
 public:
  // Creates the Qt application.  The program's command line is not read: Qt
  // sees only the program's path.
  TApplication();
  ~TApplication() override;

  void Initialize();

  // Creates a form owned by the application; the first becomes the main form.
  template <class F>
  void CreateForm(F*& referencia) {
    auto form = std::make_unique<F>();
    referencia = form.get();
    AdoptForm(std::move(form));
  }
  TForm* MainForm() const { return mainForm_; }

  // Shows the main form and runs the loop until it is closed.
  int Run();

  // Defaults to the program file's name: see TituloPorDefecto.
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  void SetIcon(TXpm icon);

  // The error box: the message and a full stop, the title as caption, an
  // error icon and one OK button, over `sobre` (by default the main form).
  // Modal; returns when the user answers, and gives `sobre` the focus back.
  void ShowException(const std::exception& error, TForm* sobre = nullptr);

 private:
  void AdoptForm(std::unique_ptr<TForm> form);

  struct Qt;
  std::unique_ptr<Qt> qt_;
  std::string title_;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
};

// The one application object; set while a TApplication exists.
extern TApplication* Application;

// The program file's name without its folder, cut at its first full stop,
// every character after the first in lower case: "/usr/bin/VelorinLongitud"
// gives "Velorinlongitud".
std::string TituloPorDefecto(std::string_view rutaPrograma);

// The user's decimal separator (UTF-8; may be more than one byte), read at
// start and again whenever the platform reports a change of locale.
const std::string& DecimalSeparator();
