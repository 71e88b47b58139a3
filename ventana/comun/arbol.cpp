// The tree of controls and the tab order through it, the same on every
// platform.

#include <algorithm>

#include "comun/despacho.h"

// Walks the tree of controls: Form climbs parent links to the root and returns it only if it is a
// TForm, null otherwise; TabStops gathers tab stops depth-first, each control before its own
// children, siblings ordered by tabOrder_.
TForm* TControl::Form() const {
  const TControl* control = this;
  while (control->parent_ != nullptr)
    control = control->parent_;
  return dynamic_cast<TForm*>(const_cast<TControl*>(control));
}

// --- TWinControl ----------------------------------------------------------

void TWinControl::Adopt(std::unique_ptr<TControl> control) {
  controls_.push_back(std::move(control));
}

std::vector<TControl*> TWinControl::TabStops() const {
  std::vector<TControl*> paradas;
  AddTabStops(paradas);
  return paradas;
}

void TWinControl::AddTabStops(std::vector<TControl*>& out) const {
  std::vector<TWinControl*> hijos;
  for (const auto& control : controls_) {
    if (auto* w = dynamic_cast<TWinControl*>(control.get())) hijos.push_back(w);
  }
  // Stable, so siblings with equal tabOrder_ keep the order in which they were adopted.
  std::stable_sort(hijos.begin(), hijos.end(), [](const TWinControl* a, const TWinControl* b) {
    return a->tabOrder_ < b->tabOrder_;
  });
  for (TWinControl* hijo : hijos) {
    if (hijo->IsTabStop()) out.push_back(hijo);
    hijo->AddTabStops(out);
  }
}
