// The bridge between the window layer and Qt: the Qt side of each control,
// and the conversions between the layer's types and Qt's; the dispatch every
// handler runs in is the layer's own (comun/despacho.h).  Only the layer's own sources include it,
// and the tests and benchmarks that look behind the layer (target ventana_por_dentro); the forms
// cannot, as it is not on their include path.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "comun/despacho.h"
#include "ventana/ventana.h"

class QCheckBox;
class QGroupBox;
class QLabel;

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

// --- Conversions between the layer's types and Qt's (conversiones.cpp) ----

QString Q(std::string_view utf8);
// Field texts are short and nearly always ASCII: those are copied straight
// into the string's own buffer, with no allocation on the keystroke path.
std::string U(const QString& text);
QColor Resolver(TColor color);

// One size of a bitmap face, as a face file of its own (estampas.cpp).
struct Estampa {
  int altura = 0;   // the character height, as a negative font height names it
  int pixeles = 0;  // the size Qt knows it by
  QByteArray datos;
};
// Every size of a bitmap face file; none for a file it cannot read.
std::vector<Estampa> SepararEstampas(const QByteArray& fuente);

// The faces loaded for the forms' fonts, held by the application.
struct Fuentes {
  // The window font's sizes that Qt has, by character height.
  std::vector<Estampa> msSansSerif;
};
// Loads the faces the forms ask for by name; called once at start.
Fuentes CargarFuentes();
const Fuentes& FuentesCargadas();
QFont FuenteQt(const TFont& font, const Fuentes& fuentes = FuentesCargadas());

// The Qt parent of a control's widget.
inline QWidget* QtDe(TWinControl* padre) {
  return padre != nullptr ? padre->Handle().widget : nullptr;
}

}  // namespace ventana::detail

namespace ventana {

// The Qt widget behind a control.
inline QWidget* Widget(const TControl& control) {
  return control.Handle().widget;
}

}  // namespace ventana
