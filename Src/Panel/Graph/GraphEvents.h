#pragma once

#include "Src/Panel/Graph/GraphModifier.h"
#include "app/audio/Types.h"

#include <wx/event.h>

class CPnlWavePlot;

// The phase of a drag that marker and curve events carry. kDragEnd follows every
// drag, finished or aborted.
enum EDrag : int {
    kDragStart = 0,
    kDragMove = 1,
    kDragStop = 2,
    kDragEnd = 3,
    kDragNone = 4,
};

// The play position of a plot moved (type 0) or the plot is to repaint (type 1);
// queued from the audio thread, with no window id.
class CPlayPosEvent : public wxEvent {
public:
    enum EType : int { kPosChanged = 0, kRepaint = 1 };

    CPlayPosEvent(EType type = kPosChanged, CPnlWavePlot* plot = nullptr);
    wxEvent* Clone() const override { return new CPlayPosEvent(*this); }

    EType GetType() const { return m_type; }
    CPnlWavePlot* GetPlot() const { return m_plot; }

private:
    EType m_type;
    CPnlWavePlot* m_plot;
};

// A mouse action on the plot.
class CGraphMouseEvent : public wxCommandEvent {
public:
    enum EAction : int {
        kRightDown = 0,
        kRightUp = 1,
        kLeftDown = 2,
        kLeftUp = 3,
        kWheelUp = 4,
        kWheelDown = 5,
        kDoubleClick = 6,
        kNone = 7,
    };

    CGraphMouseEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}
    wxEvent* Clone() const override { return new CGraphMouseEvent(*this); }

    int x = 0;
    double xRel = 0.0;
    int frame = 0;
    double mediaPos = 0.0;
    int action = kNone;
    int markerType = 0;
    bool phased = false;
    CKbdModifier_Graph modifiers;
};

// A marker, or the selection, dragged on the plot: the dragged copy's range.
class CGraphMarkerEvent : public wxCommandEvent {
public:
    CGraphMarkerEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}
    wxEvent* Clone() const override { return new CGraphMarkerEvent(*this); }

    int markerType = 0;
    EDrag phase = kDragNone;
    VAudio::SFrmRange range;
    double mediaPos = 0.0;
    CKbdModifier_Graph modifiers;
};

// The waveform dragged or scrolled: the wish to shift the view and zoom the levels.
class CGraphCurveEvent : public wxCommandEvent {
public:
    CGraphCurveEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}
    wxEvent* Clone() const override { return new CGraphCurveEvent(*this); }

    EDrag phase = kDragNone;
    VAudio::SFrmRange frmRangeAtStart;
    int startFrame = 0;
    int frameShift = 0;
    int yStep = 0;
};

// The plot's size after a change, processed at once with the plot's window id.
class CGraphSizeEvent : public wxCommandEvent {
public:
    CGraphSizeEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}
    wxEvent* Clone() const override { return new CGraphSizeEvent(*this); }

    wxSize size{0, 0};
};

wxDECLARE_EVENT(wxEVT_PLAYPOS, CPlayPosEvent);
wxDECLARE_EVENT(wxEVT_GRAPH_MOUSE, CGraphMouseEvent);
wxDECLARE_EVENT(wxEVT_GRAPH_MARKER, CGraphMarkerEvent);
wxDECLARE_EVENT(wxEVT_GRAPH_CURVE, CGraphCurveEvent);
wxDECLARE_EVENT(wxEVT_GRAPH_SIZE, CGraphSizeEvent);

// Static event table entries of the graph events for one window id.
typedef void (wxEvtHandler::*CGraphMouseEventFunction)(CGraphMouseEvent&);
typedef void (wxEvtHandler::*CGraphMarkerEventFunction)(CGraphMarkerEvent&);
typedef void (wxEvtHandler::*CGraphCurveEventFunction)(CGraphCurveEvent&);
typedef void (wxEvtHandler::*CGraphSizeEventFunction)(CGraphSizeEvent&);
#define EVT_GRAPH_MOUSE(id, fn)                                                                              \
    wx__DECLARE_EVT1(wxEVT_GRAPH_MOUSE, id, wxEVENT_HANDLER_CAST(CGraphMouseEventFunction, fn))
#define EVT_GRAPH_MARKER(id, fn)                                                                             \
    wx__DECLARE_EVT1(wxEVT_GRAPH_MARKER, id, wxEVENT_HANDLER_CAST(CGraphMarkerEventFunction, fn))
#define EVT_GRAPH_CURVE(id, fn)                                                                              \
    wx__DECLARE_EVT1(wxEVT_GRAPH_CURVE, id, wxEVENT_HANDLER_CAST(CGraphCurveEventFunction, fn))
#define EVT_GRAPH_SIZE(id, fn)                                                                               \
    wx__DECLARE_EVT1(wxEVT_GRAPH_SIZE, id, wxEVENT_HANDLER_CAST(CGraphSizeEventFunction, fn))
