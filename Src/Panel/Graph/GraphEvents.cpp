#include "Src/Panel/Graph/GraphEvents.h"

// The event types are obtained in this order when the program starts.
wxDEFINE_EVENT(wxEVT_PLAYPOS, CPlayPosEvent);
wxDEFINE_EVENT(wxEVT_GRAPH_MOUSE, CGraphMouseEvent);
wxDEFINE_EVENT(wxEVT_GRAPH_MARKER, CGraphMarkerEvent);
wxDEFINE_EVENT(wxEVT_GRAPH_CURVE, CGraphCurveEvent);
wxDEFINE_EVENT(wxEVT_GRAPH_SIZE, CGraphSizeEvent);

CPlayPosEvent::CPlayPosEvent(EType type, CPnlWavePlot* plot)
    : wxEvent(wxID_ANY, wxEVT_PLAYPOS), m_type(type), m_plot(plot) {}
