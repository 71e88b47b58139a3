// What a form does the same on every platform: its first activation, and
// its share of the regional settings.

#include "comun/despacho.h"
#include "comun/nativo.h"

void TForm::HandleActivation() {
  if (activated_) return;
  activated_ = true;
  const std::vector<TControl*> paradas = TabStops();
  if (!paradas.empty()) ventana::detail::EntrarEnLaPrimera(ventana_, *paradas.front());
  ventana::detail::Despachar(*this, [this] {
    if (OnActivate) OnActivate(this);
  });
}

const std::string& TForm::DecimalSeparator() const {
  static const std::string punto = ".";
  return Application != nullptr ? Application->DecimalSeparator() : punto;
}

void TForm::HandleLocaleChange(std::string_view separator) {
  // The separator is the application's: every window writes its figures with it.
  if (Application != nullptr) Application->decimalSeparator_ = separator;
  // Before the first activation there are no figures to show yet.
  if (!activated_) return;
  ventana::detail::Despachar(*this, [this] {
    if (OnLocaleChange) OnLocaleChange(this);
  });
}
