// The baseline of the start-up benchmark: a bare Qt Widgets window with as
// many widgets of each kind as a program's window, shown and given the
// focus, and nothing else.
// Usage: base <group boxes> <edits> <labels> <check boxes> <images>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 6) return 2;
  const int grupos = std::atoi(argv[1]), campos = std::atoi(argv[2]),
            etiquetas = std::atoi(argv[3]), casillas = std::atoi(argv[4]),
            imagenes = std::atoi(argv[5]);
  int unoSolo = 1;
  char* nombre[] = {argv[0], nullptr};
  QApplication app(unoSolo, nombre);
  QWidget ventana;
  ventana.setWindowTitle("Base");
  ventana.setFixedSize(300, 321);
  QWidget* padre = &ventana;
  for (int i = 0; i < grupos; ++i) {
    auto* grupo = new QGroupBox("Grupo", &ventana);
    grupo->setGeometry(32, 16 + 168 * i, 233, 153);
    padre = grupo;
  }
  QLineEdit* primero = nullptr;
  for (int i = 0; i < campos; ++i) {
    auto* campo = new QLineEdit("00", padre);
    campo->setGeometry(10 + 40 * (i % 5), 20 + 25 * (i / 5), 33, 21);
    if (primero == nullptr) primero = campo;
  }
  for (int i = 0; i < etiquetas; ++i)
    new QLabel("Etiqueta", &ventana);
  for (int i = 0; i < casillas; ++i)
    new QCheckBox("Casilla", &ventana);
  for (int i = 0; i < imagenes; ++i)
    (new QLabel(&ventana))->setPixmap(QPixmap(32, 32));
  ventana.show();
  ventana.activateWindow();
  if (primero != nullptr) primero->setFocus();
  return app.exec();
}
