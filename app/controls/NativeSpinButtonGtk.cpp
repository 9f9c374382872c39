#include "app/controls/NativeSpinButton.h"

#include <algorithm>

// A GTK spin button draws its two arrows side by side and clips them in a narrow
// upright box, so here it is always horizontal and never smaller than its best size.
wxSpinButton* CreateNativeSpinButton(wxWindow* parent, int id, const wxSize& size, long style) {
    auto* spin = new wxSpinButton(parent, id, wxDefaultPosition, wxDefaultSize,
                                  (style & ~wxSP_VERTICAL) | wxSP_HORIZONTAL, "wxSpinButton");
    const wxSize best = spin->GetBestSize();
    const wxSize fitted(std::max(best.x, size.x), std::max(best.y, size.y));
    spin->SetSize(fitted);
    spin->SetMinSize(fitted);
    spin->SetRange(-10000, 10000);
    spin->SetValue(0);
    return spin;
}
