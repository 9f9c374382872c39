#include "Src/Panel/Graph/GraphModifier.h"

#include <wx/utils.h>

CKbdModifier_Graph::CKbdModifier_Graph() : m_bits(kNone) {
    const wxMouseState state = wxGetMouseState();
    m_bits = (state.ControlDown() ? kCtrl : kNone) | (state.ShiftDown() ? kShift : kNone) |
             (state.AltDown() ? kAlt : kNone);
}
