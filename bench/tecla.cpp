// What one keystroke costs in the real datum converter's window, on Qt's
// offscreen platform, against the same keystroke into a bare QLineEdit with
// nothing bound to it:
//  - Tecla*: from the key event delivered to the field to the six result
//    fields written (for the bare field: to its text changed);
//  - TeclaYPintado*: the same keystroke through the window system's path,
//    with the event loop run until the window is painted again;
//  - ClicEnLaCasilla: a click on the box, through the window system.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "Velorin/UnitVelorin.h"
#include "privado/qt.h"

namespace {

using velorin::TFormVelorin;

QWindow* Ventana(QWidget* w) {
  return w->window()->windowHandle();
}

// One digit typed after the text and taken back with Backspace: two
// keystrokes, each ending in a full recomputation in the window.
void TeclearYBorrar(QWidget* campo) {
  QKeyEvent siete(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
  QCoreApplication::sendEvent(campo, &siete);
  QKeyEvent retroceso(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b");
  QCoreApplication::sendEvent(campo, &retroceso);
}

void TeclearYBorrarYPintar(QWindow* ventana) {
  QTest::sendKeyEvent(QTest::Press, ventana, Qt::Key_7, "7", Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Release, ventana, Qt::Key_7, "7", Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Press, ventana, Qt::Key_Backspace, "\b", Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Release, ventana, Qt::Key_Backspace, "\b", Qt::NoModifier);
  QCoreApplication::processEvents();
}

std::unique_ptr<TFormVelorin> FormaActiva() {
  auto forma = std::make_unique<TFormVelorin>();
  forma->Show();
  static_cast<void>(QTest::qWaitForWindowActive(ventana::Widget(*forma)));
  return forma;
}

QWidget* CampoListo(TFormVelorin& forma) {
  QWidget* campo = ventana::Widget(*forma.EditSegundos1);
  forma.EditSegundos1->SetText("1");
  campo->setFocus(Qt::OtherFocusReason);
  static_cast<QLineEdit*>(campo)->end(false);
  return campo;
}

bool Bien(const TFormVelorin& forma) {
  return forma.EditSegundos2->Text() == "14.84";
}

void TeclaEnVelorin(benchmark::State& estado) {
  const auto forma = FormaActiva();
  QWidget* campo = CampoListo(*forma);
  for (auto _ : estado)
    TeclearYBorrar(campo);
  estado.SetItemsProcessed(2 * estado.iterations());
  if (!Bien(*forma)) estado.SkipWithError("the results went wrong");
}
BENCHMARK(TeclaEnVelorin)->Unit(benchmark::kMicrosecond);

std::unique_ptr<QLineEdit> CampoSolo() {
  auto campo = std::make_unique<QLineEdit>("1");
  campo->show();
  campo->activateWindow();
  static_cast<void>(QTest::qWaitForWindowActive(campo.get()));
  campo->end(false);
  return campo;
}

void TeclaEnUnQLineEditSolo(benchmark::State& estado) {
  const auto campo = CampoSolo();
  for (auto _ : estado)
    TeclearYBorrar(campo.get());
  estado.SetItemsProcessed(2 * estado.iterations());
}
BENCHMARK(TeclaEnUnQLineEditSolo)->Unit(benchmark::kMicrosecond);

void TeclaYPintadoEnVelorin(benchmark::State& estado) {
  const auto forma = FormaActiva();
  QWindow* ventana = Ventana(CampoListo(*forma));
  for (auto _ : estado)
    TeclearYBorrarYPintar(ventana);
  estado.SetItemsProcessed(2 * estado.iterations());
  if (!Bien(*forma)) estado.SkipWithError("the results went wrong");
}
BENCHMARK(TeclaYPintadoEnVelorin)->Unit(benchmark::kMicrosecond);

void TeclaYPintadoEnUnQLineEditSolo(benchmark::State& estado) {
  const auto campo = CampoSolo();
  QWindow* ventana = Ventana(campo.get());
  for (auto _ : estado)
    TeclearYBorrarYPintar(ventana);
  estado.SetItemsProcessed(2 * estado.iterations());
}
BENCHMARK(TeclaYPintadoEnUnQLineEditSolo)->Unit(benchmark::kMicrosecond);

void ClicEnLaCasilla(benchmark::State& estado) {
  const auto forma = FormaActiva();
  QWidget* casilla = ventana::Widget(*forma->CheckBoxEste);
  forma->EditGrados1->SetText("5");
  for (auto _ : estado)
    QTest::mouseClick(casilla, Qt::LeftButton);
  estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(ClicEnLaCasilla)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TApplication aplicacion;
  aplicacion.Initialize();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
