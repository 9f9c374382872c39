/*
 * Defines the event type strokes travel under and two constructors, one leaving the five values at
 * 0, the other storing them unchecked.
 */
#include "lib/protocol/instrctrl/StrokeEvent.h"

namespace Quarn::Protocol::InstrCtrl {

wxDEFINE_EVENT(wxEVT_STROKE_EVENT, CStrokeEvent);

CStrokeEvent::CStrokeEvent() : CClientEvent(wxEVT_STROKE_EVENT) {}

CStrokeEvent::CStrokeEvent(int32_t kind, int32_t closed, int32_t code, int32_t aux2, int32_t aux3)
    : CClientEvent(wxEVT_STROKE_EVENT), m_kind(kind), m_closed(closed), m_code(code), m_aux2(aux2),
      m_aux3(aux3) {}

} // namespace Quarn::Protocol::InstrCtrl
