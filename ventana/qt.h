// The Qt side of the window layer.  Only the layer's sources and the tests
// include this; the forms never do.
#pragma once

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <string>
#include <string_view>

#include "ventana/ventana.h"

namespace ventana::detail {

// The Qt widget behind a control.  The Qt parent owns it; one without a
// parent belongs to the peer.
struct Peer {
  explicit Peer(QWidget* w) : widget(w) {}
  virtual ~Peer() {
    if (widget != nullptr && widget->parent() == nullptr) delete widget;
  }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;
  // Guarded: Qt deletes a parent's widgets along with it.
  QPointer<QWidget> widget;
};

inline QString Q(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
// Field texts are short and nearly always ASCII: those are copied straight
// into the string's own buffer, with no allocation on the keystroke path.
inline std::string U(const QString& text) {
  std::string ascii;
  for (QChar c : text) {
    if (c.unicode() >= 0x80) return text.toUtf8().toStdString();
    ascii += static_cast<char>(c.unicode());
  }
  return ascii;
}

QColor Resolver(TColor color);
QFont FuenteQt(const TFont& font);

// Where every handler runs: whatever it throws ends it and is shown in the
// error box, so nothing ever unwinds into Qt.
// The box goes over the window of `origen`, the control whose event ran the
// handler.
void MostrarError(const std::exception& error, const TControl& origen) noexcept;
void MostrarErrorDesconocido(const TControl& origen) noexcept;

template <class Fn>
void Despachar(const TControl& origen, Fn&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    MostrarError(error, origen);
  } catch (...) {
    MostrarErrorDesconocido(origen);
  }
}

// Loads the faces the forms ask for by name; called once at start.
void CargarFuentes();

// Reads the decimal separator of the regional settings again.
void ActualizarSeparador(const QLocale& locale);

}  // namespace ventana::detail

namespace ventana {

// For tests: the Qt widget behind a control.
inline QWidget* Widget(const TControl& control) {
  return control.Nativo().widget;
}

}  // namespace ventana
