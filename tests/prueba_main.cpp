// Entry point of the window tests: one application object for the whole run,
// on Qt's offscreen platform unless the caller chose another.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/prueba.h"
#include "ventana/ventana.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  prueba::CallarAvisosDeOffscreen();
  TApplication aplicacion;
  aplicacion.Initialize();
  return RUN_ALL_TESTS();
}
