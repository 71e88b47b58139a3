// The window of the longitude converter.  Every handler applies one input
// rule of misfunc to the field that raised it and ends in Convertir, which
// reads the three fields and the box, calls ConvertirMeridiano and writes the
// results: the texts of the fields are the program's whole state.
#pragma once

#include "ventana/ventana.h"

// Each program has its own TFormVelorin; the namespace keeps the two apart.
namespace velorinlongitud {

class TFormVelorin : public TForm {
 public:
  // The controls, owned by the form through their parents.
  TGroupBox* GroupBoxAconvertir;
  TEdit* EditGrados1;
  TEdit* EditMinutos1;
  TEdit* EditSegundos1;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TCheckBox* CheckBoxEste;
  TGroupBox* GroupBox1;
  TLabel* Label4;
  TLabel* Label5;
  TLabel* Label6;
  TEdit* EditGrados2;
  TEdit* EditMinutos2;
  TEdit* EditSegundos2;
  TLabel* LabelEsteOeste;
  TImage* Image1;

  void EditGrados1KeyPress(TObject* Sender, char32_t& Key);
  void EditGrados1Change(TObject* Sender);
  void CheckBoxEsteClick(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormLocaleChange(TObject* Sender);

  TFormVelorin();

 private:
  void Convertir();
};

extern TFormVelorin* FormVelorin;

}  // namespace velorinlongitud
