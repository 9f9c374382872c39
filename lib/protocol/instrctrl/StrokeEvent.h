#pragma once

#include "lib/protocol/port/ClientEvent.h"

#include <cstdint>

namespace Quarn::Protocol::InstrCtrl {

// A stroke the instrument played, as the instrument-control client reports it.
class CStrokeEvent : public Port::CClientEvent {
public:
    // 0 and 1 are the instrument's own stroke kinds; every other kind reads as 2.
    enum EKind : int32_t { kKind0 = 0, kKind1 = 1, kKindOther = 2 };

    CStrokeEvent();
    CStrokeEvent(int32_t kind, int32_t closed, int32_t code, int32_t aux2, int32_t aux3);
    CStrokeEvent(const CStrokeEvent& other) = default;

    wxEvent* Clone() const override { return new CStrokeEvent(*this); }

    int32_t GetKind() const { return m_kind; }
    // 1 when the port closed and every stroke counts as ended.
    int32_t GetClosed() const { return m_closed; }
    int32_t GetCode() const { return m_code; }
    int32_t GetAux2() const { return m_aux2; }
    int32_t GetAux3() const { return m_aux3; }

private:
    int32_t m_kind = 0;
    int32_t m_closed = 0;
    int32_t m_code = 0;
    int32_t m_aux2 = 0;
    int32_t m_aux3 = 0;
};

wxDECLARE_EVENT(wxEVT_STROKE_EVENT, CStrokeEvent);

} // namespace Quarn::Protocol::InstrCtrl
