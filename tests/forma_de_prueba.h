// A small form for the checks of the window layer: a group holding two
// fields and a box, a field after it.  The tab orders inside the group put
// `segundo` before `primero`.
#pragma once

#include "ventana/ventana.h"

namespace prueba {

class FormaDePrueba : public TForm {
 public:
  FormaDePrueba()
      : TForm({.Caption = "Prueba de ventana",
               .ClientWidth = 200,
               .ClientHeight = 150,
               .BorderStyle = TFormBorderStyle::bsToolWindow,
               .Position = TPosition::poScreenCenter,
               .OnActivate = [this](TObject*) { ++activaciones; }}) {
    grupo = Create<TGroupBox>({.Bounds = {10, 10, 180, 100}, .Caption = "Grupo", .TabOrder = 0});
    primero = grupo->Create<TEdit>({.Bounds = {10, 20, 40, 21}, .Text = "00", .TabOrder = 1});
    segundo = grupo->Create<TEdit>({.Bounds = {60, 20, 40, 21}, .Text = "11", .TabOrder = 0});
    casilla = grupo->Create<TCheckBox>(
        {.Bounds = {10, 50, 100, 17}, .Caption = "Casilla", .TabOrder = 2});
    limitado = Create<TEdit>({.Bounds = {10, 120, 60, 21}, .MaxLength = 2, .TabOrder = 1});
  }

  TGroupBox* grupo;
  TEdit* primero;
  TEdit* segundo;
  TCheckBox* casilla;
  TEdit* limitado;
  int activaciones = 0;
};

}  // namespace prueba
