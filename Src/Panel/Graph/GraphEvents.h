#pragma once

#include <wx/event.h>

// The plot's size after a change, processed at once with the plot's window id.
class CGraphSizeEvent : public wxCommandEvent {
public:
    CGraphSizeEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}

    wxEvent* Clone() const override { return new CGraphSizeEvent(*this); }

    wxSize size{0, 0};
};

wxDECLARE_EVENT(wxEVT_GRAPH_SIZE, CGraphSizeEvent);
