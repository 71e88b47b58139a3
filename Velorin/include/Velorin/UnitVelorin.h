// The window of the datum converter.  Every handler applies one input rule
// of misfunc to the field that raised it and ends in Convertir, which reads
// all the input fields, calls ConvertirDatum and writes the results: the
// texts of the fields are the program's whole state.
#pragma once

#include "ventana/ventana.h"

// Each program has its own TFormVelorin; the namespace keeps the two apart.
namespace velorin {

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
  TLabel* Label4;
  TLabel* Label5;
  TLabel* Label6;
  TEdit* EditGrados2;
  TEdit* EditMinutos2;
  TEdit* EditSegundos2;
  TCheckBox* CheckBoxEste;
  TLabel* LabelEsteOeste;
  TEdit* EditGradosN1;
  TEdit* EditMinutosN1;
  TEdit* EditSegundosN1;
  TLabel* Label7;
  TEdit* EditGradosN2;
  TEdit* EditMinutosN2;
  TEdit* EditSegundosN2;
  TLabel* Label8;
  TEdit* EditAltura;
  TLabel* Label9;
  TEdit* EditCent1;
  TEdit* EditCent2;
  TLabel* Label10;
  TLabel* Label11;
  TImage* Image1;

  void EditGrados1KeyPress(TObject* Sender, char32_t& Key);
  void EditGrados1Change(TObject* Sender);
  void CheckBoxEsteClick(TObject* Sender);
  void EditAlturaChange(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormLocaleChange(TObject* Sender);
  void EditCent2Change(TObject* Sender);

  TFormVelorin();

 private:
  void Convertir();
};

extern TFormVelorin* FormVelorin;

}  // namespace velorin
