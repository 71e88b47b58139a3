/*
 * Builds the longitude-only converter's window: three Madrid fields and an east box, plus three
 * read-only Greenwich fields and the hemisphere label. Each field change applies the sexagesimal
 * rule to the field that raised it and calls Convertir. The box, activation and locale changes
 * call Convertir directly. Convertir reads the three fields and the box, passes them with the
 * current decimal separator to ConvertirMeridiano, and writes the hemisphere label and the three
 * results. There is no latitude, hundredths or altitude here.
 */
#include "VelorinLongitud/UnitVelorin.h"

#include "conversion/meridiano.h"
#include "misfunc/misfunc.h"
#include "recursos/logo.h"

namespace velorinlongitud {

// Stays null until assigned; VelorinLongitud's main hands it to CreateForm.
TFormVelorin* FormVelorin = nullptr;

namespace {

// The bigger font of the hemisphere label.
const TFont Grande{.Name = "MS Sans Serif", .Height = -13, .Color = clBlue};

}  // namespace

TFormVelorin::TFormVelorin()
    : TForm({.Caption = "Conversión de Datum Madrid a Greenwich",
             .ClientWidth = 288,
             .ClientHeight = 228,
             .BorderStyle = TFormBorderStyle::bsToolWindow,
             .Color = clBtnFace,
             .Font = {.Name = "MS Sans Serif", .Height = -11, .Color = clWindowText},
             .Position = TPosition::poScreenCenter,
             .Icon = Logo(),
             .OnActivate = Bind(this, &TFormVelorin::FormActivate),
             .OnLocaleChange = Bind(this, &TFormVelorin::FormLocaleChange)}) {
  // Only the sexagesimal change handler and the key filter exist here, since there is no
  // hundredths or altitude field.
  const TNotifyEvent sexagesimal = Bind(this, &TFormVelorin::EditGrados1Change);
  const TKeyPressEvent filtro = Bind(this, &TFormVelorin::EditGrados1KeyPress);

  // clang-format off
  Image1 = Create<TImage>({.Bounds = {0, 100, 41, 41}, .Picture = Logo(), .Transparent = true});

  // The form's tab order puts the Madrid group first and the Greenwich group second.
  GroupBoxAconvertir = Create<TGroupBox>({.Bounds = {42, 12, 209, 89}, .Caption = "Coordenadas según Madrid", .TabOrder = 0});
  TGroupBox* const madrid = GroupBoxAconvertir;
  Label1         = madrid->Create<TLabel>({.Bounds = {32, 16, 34, 13}, .Caption = "Grados"});
  Label2         = madrid->Create<TLabel>({.Bounds = {80, 16, 37, 13}, .Caption = "Minutos"});
  Label3         = madrid->Create<TLabel>({.Bounds = {128, 16, 48, 13}, .Caption = "Segundos"});
  // Each input holds at most two digits and starts at "00", the values used by the first
  // conversion on activation.
  EditGrados1    = madrid->Create<TEdit>({.Bounds = {32, 36, 33, 21}, .Text = "00", .MaxLength = 2, .TabOrder = 0, .OnChange = sexagesimal, .OnKeyPress = filtro});
  EditMinutos1   = madrid->Create<TEdit>({.Bounds = {80, 36, 33, 21}, .Text = "00", .MaxLength = 2, .TabOrder = 1, .OnChange = sexagesimal, .OnKeyPress = filtro});
  EditSegundos1  = madrid->Create<TEdit>({.Bounds = {128, 36, 33, 21}, .Text = "00", .MaxLength = 2, .TabOrder = 2, .OnChange = sexagesimal, .OnKeyPress = filtro});
  CheckBoxEste   = madrid->Create<TCheckBox>({.Bounds = {48, 64, 113, 17}, .Caption = "Al Este de Madrid", .Checked = false, .TabOrder = 3, .OnClick = Bind(this, &TFormVelorin::CheckBoxEsteClick)});

  // Unlike the datum window, the Greenwich group is also kept as a member, GroupBox1.
  GroupBox1 = Create<TGroupBox>({.Bounds = {42, 121, 209, 89}, .Caption = "Coordenadas según Greenwich", .TabOrder = 1});
  TGroupBox* const greenwich = GroupBox1;
  Label4         = greenwich->Create<TLabel>({.Bounds = {32, 16, 34, 13}, .Caption = "Grados"});
  Label5         = greenwich->Create<TLabel>({.Bounds = {80, 16, 37, 13}, .Caption = "Minutos"});
  Label6         = greenwich->Create<TLabel>({.Bounds = {128, 16, 48, 13}, .Caption = "Segundos"});
  EditGrados2    = greenwich->Create<TEdit>({.Bounds = {32, 36, 33, 21}, .Text = "00", .MaxLength = 2, .ReadOnly = true, .TabOrder = 0});
  EditMinutos2   = greenwich->Create<TEdit>({.Bounds = {80, 36, 33, 21}, .Text = "00", .MaxLength = 2, .ReadOnly = true, .TabOrder = 1});
  // Here the seconds result starts as "00" with MaxLength 2, whereas the datum window gives it
  // five characters.
  EditSegundos2  = greenwich->Create<TEdit>({.Bounds = {128, 36, 33, 21}, .Text = "00", .MaxLength = 2, .ReadOnly = true, .TabOrder = 2});
  // Starts as "Oeste" and is rewritten by MostrarHemisferio on every Convertir.
  LabelEsteOeste = greenwich->Create<TLabel>({.Bounds = {80, 64, 36, 16}, .Caption = "Oeste", .Font = Grande, .Color = clBtnFace});
  // clang-format on

  // What a screen reader says of each field; the hemisphere label is read by
  // its caption, which it announces whenever it changes.
  NombrarCoordenada({EditGrados1, EditMinutos1, EditSegundos1}, madrid->Caption(), "longitud");
  // Accessible names are given to the longitude fields only, since there is no latitude.
  NombrarCoordenada({EditGrados2, EditMinutos2, EditSegundos2}, greenwich->Caption(), "longitud");
  LabelEsteOeste->SetAccessibleDescription("Hemisferio de la longitud, " + greenwich->Caption());
}

// Key is passed by reference, so FiltrarTecla can replace or drop the character.
void TFormVelorin::EditGrados1KeyPress(TObject* Sender, char32_t& Key) {
  FiltrarTecla(CampoDe(Sender), Key);
}

// The rule runs before Convertir so that the conversion reads the adjusted text.
void TFormVelorin::EditGrados1Change(TObject* Sender) {
  ReglaSexagesimal(CampoDe(Sender));
  Convertir();
}

// Toggling the box flips the direction of the offset, so everything is recomputed.
void TFormVelorin::CheckBoxEsteClick(TObject*) {
  Convertir();
}

// The constructor does not convert, so the first results come from here.
void TFormVelorin::FormActivate(TObject*) {
  Convertir();
}

// The figures follow the separator of the settings as soon as it changes.
void TFormVelorin::FormLocaleChange(TObject*) {
  Convertir();
}

// If a read stops, the results keep their previous texts.
void TFormVelorin::Convertir() {
  // A braced list is evaluated in order: the fields are read, and a bad text
  // stops the reading, in exactly this order.
  const EntradaMeridiano entrada{
      .grados = EnteroDe(*EditGrados1),
      .minutos = EnteroDe(*EditMinutos1),
      .segundos = EnteroDe(*EditSegundos1),
      .alEste = CheckBoxEste->Checked(),
  };
  // The separator is read on each call, so a locale change shows in the next results.
  const SalidaMeridiano salida = ConvertirMeridiano(entrada, DecimalSeparator());
  MostrarHemisferio(*LabelEsteOeste, salida.hemisferio);
  EditGrados2->SetText(salida.grados);
  EditMinutos2->SetText(salida.minutos);
  EditSegundos2->SetText(salida.segundos);
}

}  // namespace velorinlongitud
