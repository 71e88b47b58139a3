/*
 * Builds the datum converter's window: a group of Madrid-referenced longitude, latitude and
 * altitude fields, and a group of read-only Greenwich result fields. Every editable field shares
 * one key filter, and its change handler first applies a misfunc rule to the field that raised it
 * and then calls Convertir. Convertir reads every input field, passes them with the current
 * decimal separator to ConvertirDatum, and writes the hemisphere label and the six results.
 * Activation and locale changes also rerun Convertir, so the results always match the inputs and
 * settings of the moment.
 */
#include "Velorin/UnitVelorin.h"

#include "conversion/datum.h"
#include "misfunc/misfunc.h"
#include "recursos/logo.h"

namespace velorin {

// Stays null until assigned; the shown main functions hand it to CreateForm.
TFormVelorin* FormVelorin = nullptr;

namespace {

// Shared by the altitude label and the altitude field, so both show the same hint.
constexpr const char* HintAltitud = "La altitud NO es significativa";
// The bigger fonts of the labels; every one is "MS Sans Serif".
const TFont Grande{.Name = "MS Sans Serif", .Height = -13, .Color = clBlue};
// Used only by the two "." labels that sit between the seconds and the hundredths fields.
const TFont Punto{.Name = "MS Sans Serif", .Height = -24};
// Used only by the altitude label.
const TFont Verde{.Name = "MS Sans Serif", .Height = -13, .Color = clGreen};

}  // namespace

TFormVelorin::TFormVelorin()
    : TForm({.Caption = "Conversión de Datum Madrid a Greenwich",
             .ClientWidth = 300,
             .ClientHeight = 321,
             .BorderStyle = TFormBorderStyle::bsToolWindow,
             .Color = clBtnFace,
             .Font = {.Name = "MS Sans Serif", .Height = -11, .Color = clWindowText},
             .Position = TPosition::poScreenCenter,
             .Icon = Logo(),
             .OnActivate = Bind(this, &TFormVelorin::FormActivate),
             .OnLocaleChange = Bind(this, &TFormVelorin::FormLocaleChange)}) {
  // Bound to the degree, minute and second fields; the hundredths fields use centesimas instead,
  // which applies the free rule rather than the sexagesimal one.
  const TNotifyEvent sexagesimal = Bind(this, &TFormVelorin::EditGrados1Change);
  const TNotifyEvent centesimas = Bind(this, &TFormVelorin::EditCent2Change);
  // Every input field, the altitude included, goes through this same key filter.
  const TKeyPressEvent filtro = Bind(this, &TFormVelorin::EditGrados1KeyPress);

  // clang-format off
  Image1 = Create<TImage>({.Bounds = {0, 165, 41, 41}, .Picture = Logo(), .Transparent = true});

  // Tab orders count within each parent, so the inner fields start again at 0.
  GroupBoxAconvertir = Create<TGroupBox>({.Bounds = {32, 16, 233, 153}, .Caption = "Coordenadas según Madrid", .TabOrder = 0});
  TGroupBox* const madrid = GroupBoxAconvertir;
  Label1         = madrid->Create<TLabel>({.Bounds = {32, 16, 34, 13}, .Caption = "Grados"});
  Label2         = madrid->Create<TLabel>({.Bounds = {72, 16, 37, 13}, .Caption = "Minutos"});
  Label3         = madrid->Create<TLabel>({.Bounds = {128, 16, 48, 13}, .Caption = "Segundos"});
  // Each sexagesimal input holds at most two digits and starts at "00", which Convertir reads at
  // the first activation.
  EditGrados1    = madrid->Create<TEdit>({.Bounds = {32, 36, 33, 21}, .Text = "00", .MaxLength = 2, .TabOrder = 0, .OnChange = sexagesimal, .OnKeyPress = filtro});
  EditMinutos1   = madrid->Create<TEdit>({.Bounds = {72, 36, 33, 21}, .Text = "00", .MaxLength = 2, .TabOrder = 1, .OnChange = sexagesimal, .OnKeyPress = filtro});
  EditSegundos1  = madrid->Create<TEdit>({.Bounds = {120, 36, 33, 21}, .Text = "00", .MaxLength = 2, .TabOrder = 2, .OnChange = sexagesimal, .OnKeyPress = filtro});
  Label10        = madrid->Create<TLabel>({.Bounds = {155, 32, 6, 29}, .Caption = ".", .Font = Punto});
  // The longitude's hundredths field; it sits to the right of the "." label so that it reads as a
  // decimal part of the seconds.
  EditCent1      = madrid->Create<TEdit>({.Bounds = {162, 36, 25, 21}, .Text = "00", .MaxLength = 2, .TabOrder = 3, .OnChange = centesimas, .OnKeyPress = filtro});
  CheckBoxEste   = madrid->Create<TCheckBox>({.Bounds = {32, 64, 113, 17}, .Caption = "Al Este de Madrid", .Checked = false, .TabOrder = 4, .OnClick = Bind(this, &TFormVelorin::CheckBoxEsteClick)});
  EditGradosN1   = madrid->Create<TEdit>({.Bounds = {32, 92, 33, 21}, .Text = "00", .MaxLength = 2, .TabOrder = 5, .OnChange = sexagesimal, .OnKeyPress = filtro});
  EditMinutosN1  = madrid->Create<TEdit>({.Bounds = {72, 92, 33, 21}, .Text = "00", .MaxLength = 2, .TabOrder = 6, .OnChange = sexagesimal, .OnKeyPress = filtro});
  EditSegundosN1 = madrid->Create<TEdit>({.Bounds = {120, 92, 33, 21}, .Text = "00", .MaxLength = 2, .TabOrder = 7, .OnChange = sexagesimal, .OnKeyPress = filtro});
  Label11        = madrid->Create<TLabel>({.Bounds = {155, 80, 6, 29}, .Caption = ".", .Font = Punto});
  EditCent2      = madrid->Create<TEdit>({.Bounds = {162, 92, 25, 21}, .Text = "00", .MaxLength = 2, .TabOrder = 8, .OnChange = centesimas, .OnKeyPress = filtro});
  Label7         = madrid->Create<TLabel>({.Bounds = {191, 96, 33, 16}, .Caption = "Norte", .Font = Grande});
  Label9         = madrid->Create<TLabel>({.Bounds = {32, 128, 90, 16}, .Caption = "Altitud..................", .Font = Verde, .Hint = HintAltitud, .ShowHint = true});
  // The altitude starts at 525 and is handled by the free rule, not the sexagesimal one.
  EditAltura     = madrid->Create<TEdit>({.Bounds = {128, 120, 81, 21}, .Text = "525", .MaxLength = 0, .TabOrder = 9, .Hint = HintAltitud, .ShowHint = true, .OnChange = Bind(this, &TFormVelorin::EditAlturaChange), .OnKeyPress = filtro});

  // The group is used only as a parent here, so it is kept in a local rather than a member.
  TGroupBox* const greenwich = Create<TGroupBox>({.Bounds = {32, 184, 233, 121}, .Caption = "Coordenadas según Greenwich", .TabOrder = 1});
  Label4         = greenwich->Create<TLabel>({.Bounds = {32, 16, 34, 13}, .Caption = "Grados"});
  Label5         = greenwich->Create<TLabel>({.Bounds = {80, 16, 37, 13}, .Caption = "Minutos"});
  Label6         = greenwich->Create<TLabel>({.Bounds = {128, 16, 48, 13}, .Caption = "Segundos"});
  // The result fields are read-only; only Convertir writes them.
  EditGrados2    = greenwich->Create<TEdit>({.Bounds = {32, 36, 33, 21}, .Text = "00", .MaxLength = 2, .ReadOnly = true, .TabOrder = 0});
  EditMinutos2   = greenwich->Create<TEdit>({.Bounds = {80, 36, 33, 21}, .Text = "00", .MaxLength = 2, .ReadOnly = true, .TabOrder = 1});
  // The seconds result is wider and takes five characters, as in "00.00", because it carries two
  // decimals.
  EditSegundos2  = greenwich->Create<TEdit>({.Bounds = {128, 36, 57, 21}, .Text = "00.00", .MaxLength = 5, .ReadOnly = true, .TabOrder = 2});
  // Starts as "Oeste" and is rewritten by MostrarHemisferio on every Convertir.
  LabelEsteOeste = greenwich->Create<TLabel>({.Bounds = {80, 64, 36, 16}, .Caption = "Oeste", .Font = Grande, .Color = clBtnFace});
  EditGradosN2   = greenwich->Create<TEdit>({.Bounds = {32, 84, 33, 21}, .Text = "00", .MaxLength = 2, .ReadOnly = true, .TabOrder = 3});
  EditMinutosN2  = greenwich->Create<TEdit>({.Bounds = {80, 84, 33, 21}, .Text = "00", .MaxLength = 2, .ReadOnly = true, .TabOrder = 4, .OnKeyPress = filtro});
  EditSegundosN2 = greenwich->Create<TEdit>({.Bounds = {128, 84, 57, 21}, .Text = "00.00", .MaxLength = 5, .ReadOnly = true, .TabOrder = 5, .OnKeyPress = filtro});
  Label8         = greenwich->Create<TLabel>({.Bounds = {192, 88, 33, 16}, .Caption = "Norte", .Font = Grande});
  // clang-format on

  // What a screen reader says of each field; the hemisphere label is read by
  // its caption, which it announces whenever it changes.
  NombrarCoordenada({EditGrados1, EditMinutos1, EditSegundos1, EditCent1}, madrid->Caption(),
                    "longitud");
  NombrarCoordenada({EditGradosN1, EditMinutosN1, EditSegundosN1, EditCent2}, madrid->Caption(),
                    "latitud");
  // The accessible name is built by concatenation, giving "Altitud, Coordenadas según Madrid".
  EditAltura->SetAccessibleName("Altitud, " + madrid->Caption());
  // The results have no hundredths field, so only three fields are named per coordinate.
  NombrarCoordenada({EditGrados2, EditMinutos2, EditSegundos2}, greenwich->Caption(), "longitud");
  NombrarCoordenada({EditGradosN2, EditMinutosN2, EditSegundosN2}, greenwich->Caption(), "latitud");
  // A description rather than a name, so the screen reader keeps reading the caption itself.
  LabelEsteOeste->SetAccessibleDescription("Hemisferio de la longitud, " + greenwich->Caption());
}

// Key is passed by reference, so FiltrarTecla can replace or drop the character before the field
// sees it.
void TFormVelorin::EditGrados1KeyPress(TObject* Sender, char32_t& Key) {
  FiltrarTecla(CampoDe(Sender), Key);
}

// The rule runs first so that Convertir reads the text as the rule leaves it.
void TFormVelorin::EditGrados1Change(TObject* Sender) {
  ReglaSexagesimal(CampoDe(Sender));
  Convertir();
}

// Only the hemisphere flag changed, but the whole conversion is redone.
void TFormVelorin::CheckBoxEsteClick(TObject*) {
  Convertir();
}

void TFormVelorin::EditAlturaChange(TObject* Sender) {
  ReglaLibre(CampoDe(Sender));
  Convertir();
}

// The constructor never converts, so this produces the first results from the default texts.
void TFormVelorin::FormActivate(TObject*) {
  Convertir();
}

// The figures follow the separator of the settings as soon as it changes.
void TFormVelorin::FormLocaleChange(TObject*) {
  Convertir();
}

// Bound to both hundredths fields, not only EditCent2.
void TFormVelorin::EditCent2Change(TObject* Sender) {
  ReglaLibre(CampoDe(Sender));
  Convertir();
}

void TFormVelorin::Convertir() {
  // A braced list is evaluated in order: the fields are read, and a bad text
  // stops the reading, in exactly this order.
  const EntradaDatum entrada{
      .lonGrados = EnteroDe(*EditGrados1),
      .lonMinutos = EnteroDe(*EditMinutos1),
      .lonSegundos = EnteroDe(*EditSegundos1),
      .lonCentesimas = EnteroDe(*EditCent1),
      .alEste = CheckBoxEste->Checked(),
      .latGrados = EnteroDe(*EditGradosN1),
      .latMinutos = EnteroDe(*EditMinutosN1),
      .latSegundos = EnteroDe(*EditSegundosN1),
      .latCentesimas = EnteroDe(*EditCent2),
      .altitud = EnteroDe(*EditAltura),
  };
  // The separator is read on every call, which is how a locale change reaches the results.
  const SalidaDatum salida = ConvertirDatum(entrada, DecimalSeparator());
  // If a read above stopped, nothing below runs and the results keep their previous texts.
  MostrarHemisferio(*LabelEsteOeste, salida.hemisferio);
  EditGradosN2->SetText(salida.latGrados);
  EditMinutosN2->SetText(salida.latMinutos);
  EditSegundosN2->SetText(salida.latSegundos);
  EditGrados2->SetText(salida.lonGrados);
  EditMinutos2->SetText(salida.lonMinutos);
  EditSegundos2->SetText(salida.lonSegundos);
}

}  // namespace velorin
