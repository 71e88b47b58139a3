// What the application does the same on every platform: it owns the forms,
// and words the error box's message before a back end shows it.

#include "ventana/ventana.h"

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
  if (mainForm_ == nullptr) mainForm_ = form.get();
  forms_.push_back(std::move(form));
}

void TApplication::ShowException(const std::exception& error, TForm* over) {
  std::string mensaje = error.what();
  if (mensaje.empty() || mensaje.back() != '.') mensaje += '.';
  ShowErrorBox(mensaje, over != nullptr ? over : mainForm_);
}
