// Entry point of the window checks on Windows: one application object for
// the whole run.
#include <gtest/gtest.h>

#include "ventana/ventana.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  TApplication aplicacion;
  aplicacion.Initialize();
  return RUN_ALL_TESTS();
}
