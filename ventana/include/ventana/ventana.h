// Our small window layer: an application object, a form and a handful of
// controls, with the names and the behaviour the forms are written against.
// It is built over Qt Widgets on Linux and over the Win32 API on Windows,
// but no type of either appears here: the forms see only this header, and
// compile unchanged for both.
//
// What the layer decides for every form:
//  - Every handler runs inside a dispatch that catches whatever it throws and
//    shows it in the error box; a nested dispatch shows its box at once and
//    the outer handler then carries on.  No exception reaches the window
//    system's own code, Qt's or Windows'.
//  - Replacing an edit field's text by a different text raises its OnChange
//    before the replacement returns; the same text raises nothing.
//  - A form's OnActivate runs once, on its first activation.
//
// Naming: what this header declares is named in English, after the toolkit
// it stands for (T-prefixed classes, CamelCase members, two-letter prefixes
// on enumerators, clRed-style colours); the forms and the program's own
// units are named in Spanish, and so is what stays inside the layer's sources.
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
// The native side of each kind of control, defined in each back end.
struct Peer;
struct PeerEdit;
struct PeerLabel;
struct PeerGroupBox;
struct PeerCheckBox;
class Ventana;
// The faces the application loaded, which every control's font is drawn with.
struct Fuentes;
const Fuentes& FuentesCargadas();
}  // namespace ventana::detail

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
TNotifyEvent Bind(C* object, void (C::*method)(TObject*)) {
  return [object, method](TObject* sender) { (object->*method)(sender); };
}
template <class C>
TKeyPressEvent Bind(C* object, void (C::*method)(TObject*, char32_t&)) {
  return [object, method](TObject* sender, char32_t& key) { (object->*method)(sender, key); };
}

// A colour: fixed RGB, or one of the desktop's palette colours, resolved when
// it is applied.
class TColor {
 public:
  enum class System : std::uint8_t { None, BtnFace, WindowText };

  static constexpr TColor Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return TColor(System::None, r, g, b);
  }
  constexpr explicit TColor(System s) : TColor(s, 0, 0, 0) {}

  constexpr System SystemColor() const { return system_; }
  constexpr std::uint8_t R() const { return r_; }
  constexpr std::uint8_t G() const { return g_; }
  constexpr std::uint8_t B() const { return b_; }
  friend constexpr bool operator==(const TColor&, const TColor&) = default;

 private:
  constexpr TColor(System s, std::uint8_t r, std::uint8_t g, std::uint8_t b)
      : system_(s), r_(r), g_(g), b_(b) {}
  System system_;
  std::uint8_t r_, g_, b_;
};

inline constexpr TColor clRed = TColor::Rgb(255, 0, 0);
inline constexpr TColor clBlue = TColor::Rgb(0, 0, 255);
inline constexpr TColor clGreen = TColor::Rgb(0, 128, 0);
inline constexpr TColor clBtnFace{TColor::System::BtnFace};
inline constexpr TColor clWindowText{TColor::System::WindowText};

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

  // The native side, for the layer's sources and for tests that look behind it.
  ventana::detail::Peer& Handle() const { return *peer_; }

 protected:
  // `peer` is the native side, created by the derived class; the native
  // parent owns it.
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
  T* Create(const typename T::Props& props) {
    auto control = std::make_unique<T>(this, props);
    T* created = control.get();
    Adopt(std::move(control));
    return created;
  }

  // The controls in tab order, depth first: what Tab walks through.
  std::vector<TControl*> TabStops() const;

 protected:
  TWinControl(TWinControl* parent, std::unique_ptr<ventana::detail::Peer> peer,
              const TBounds& bounds, int tabOrder);
  virtual bool IsTabStop() const { return false; }

 private:
  friend class TForm;
  void Adopt(std::unique_ptr<TControl> control);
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

 private:
  TEdit(TWinControl* parent, const Props& props, ventana::detail::PeerEdit* peer);
  ventana::detail::PeerEdit& peer_;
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

 private:
  TLabel(TWinControl* parent, const Props& props, ventana::detail::PeerLabel* peer);
  ventana::detail::PeerLabel& peer_;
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

 private:
  TGroupBox(TWinControl* parent, const Props& props, ventana::detail::PeerGroupBox* peer);
  ventana::detail::PeerGroupBox& peer_;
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

 private:
  TCheckBox(TWinControl* parent, const Props& props, ventana::detail::PeerCheckBox* peer);
  ventana::detail::PeerCheckBox& peer_;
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

// The one border the programs use: a small caption with only a close box,
// not resizable.  A form names it; every form has it.
enum class TFormBorderStyle { bsToolWindow };
enum class TPosition { poDesigned, poScreenCenter };

class TForm : public TWinControl {
 public:
  struct Props {
    std::string Caption{};
    int ClientWidth = 0;
    int ClientHeight = 0;
    TFormBorderStyle BorderStyle = TFormBorderStyle::bsToolWindow;
    // The window's background, and that of every control on it that has
    // none of its own (labels, group boxes, check boxes, images).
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

  // The separator the form's figures are written with: the application's,
  // "." while there is none.
  const std::string& DecimalSeparator() const;

 private:
  friend class ventana::detail::Ventana;
  TForm(const Props& props, ventana::detail::Ventana* ventana);
  void HandleActivation();
  void HandleLocaleChange(std::string_view separator);

  ventana::detail::Ventana& ventana_;
  TPosition position_;
  bool activated_ = false;
  bool shown_ = false;
};

// The error box, the title, the loop, and everything the application owns.
class TApplication : public TObject {
 public:
  // Creates the platform's application.  The program's command line is not
  // read: the platform sees only the program's path.
  TApplication();
  ~TApplication() override;

  void Initialize();

  // Creates a form owned by the application; the first becomes the main form.
  // A form the window system cannot make (it refused a window) is reported
  // in the error box, and the program then shows nothing: Run returns 1.
  template <class F>
  void CreateForm(F*& reference) {
    reference = nullptr;
    try {
      auto form = std::make_unique<F>();
      reference = form.get();
      AdoptForm(std::move(form));
    } catch (const std::exception& error) {
      failed_ = true;
      ShowException(error);
    }
  }
  TForm* MainForm() const { return mainForm_; }

  // Shows the main form and runs the loop until it is closed; 1 at once when
  // a form could not be made.
  int Run();
  // Handles whatever the window system has queued, as the loop would, and
  // returns.
  void ProcessMessages();

  // Defaults to the program file's name: see DefaultTitle.
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  void SetIcon(TXpm icon);

  // The error box: the message and a full stop, the title as caption, an
  // error icon and one OK button, over `over` (by default the main form).
  // Modal; returns when the user answers, and gives `over` the focus back.
  // The message is always one left-to-right paragraph.  Its part between
  // IsolateBegin and IsolateEnd, if it has one, is the text of the user's
  // (see below): when the whole message is too wide for the screen, that
  // part is shortened in its middle, so that the rest stays in sight.
  void ShowException(const std::exception& error, TForm* over = nullptr);

  // The user's decimal separator (UTF-8; may be more than one byte), read at
  // start and again whenever a window reports a change of its regional
  // settings.
  const std::string& DecimalSeparator() const { return decimalSeparator_; }

 private:
  friend class TForm;
  friend const ventana::detail::Fuentes& ventana::detail::FuentesCargadas();
  void AdoptForm(std::unique_ptr<TForm> form);
  // The box itself, with the message as it is shown, over `over` (none:
  // over the active window); each back end's own.
  void ShowErrorBox(const std::string& message, TForm* over);

  // What the platform's own application holds (Qt's application object,
  // Windows' message loop and fonts).
  struct Nativo;
  std::unique_ptr<Nativo> nativo_;
  std::string title_;
  std::string decimalSeparator_ = ".";
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
  bool failed_ = false;
};

// A text that came from the user and goes into a message (a paste that is
// not a number, say) is put between these two marks, a first-strong
// isolate: it then reads in its own direction, whatever it holds, without
// moving the words around it, and the error box knows which part of a
// message it may shorten.
inline constexpr std::string_view IsolateBegin = "\u2068";  // FIRST STRONG ISOLATE
inline constexpr std::string_view IsolateEnd = "\u2069";    // POP DIRECTIONAL ISOLATE

// The one application object; set while a TApplication exists.
extern TApplication* Application;

// The program file's name without its folder, cut at its first full stop,
// every character after the first in lower case: "/usr/bin/VelorinLongitud"
// gives "Velorinlongitud".
std::string DefaultTitle(std::string_view programPath);
