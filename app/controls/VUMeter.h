#pragma once

#include "app/controls/VUMeterLevels.h"
#include "app/controls/WidgetBase.h"

#include <wx/timer.h>

class CRegistry;

// The vertical level meter of the editor: peak bars on a three-zone dB scale with a
// peak-hold line, fed with level blocks by its owner and updated by its own 50 ms
// timer. It also carries the record threshold as a handle that the user drags or
// moves with the wheel; each move is sent as a queued wxEVT_SLIDER command event whose
// integer is the new threshold in tenths of a dB.
class CVUMeter : public CWidgetBase {
public:
    static constexpr int kTimerId = 36100;

    CVUMeter();
    CVUMeter(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0);
    ~CVUMeter() override;

    void Activate(bool on);
    bool IsActive() const { return m_active; }
    void Start();
    void Stop();
    void Reset();
    void AddMeterData(float rmsLeft, float rmsRight, float peakLeft, float peakRight);
    void SetChCnt(int count) { m_channelCount = count; }
    int GetChCnt() const { return m_channelCount; }
    void SetRecording(bool recording);
    bool IsRecording() const { return m_recording; }

    static int GetPixelPosFromDB(double dB, int height) { return VUMeter::GetPixelPosFromDB(dB, height); }
    static double GetDBFromPixelPos(int pos, int height) { return VUMeter::GetDBFromPixelPos(pos, height); }
    static VUMeter::EMeterSegmentZone GetSegment(double dB) { return VUMeter::GetSegment(dB); }

    // The settings the threshold is read from; the application's when none is given.
    void UseRegistry(const CRegistry* registry) { m_registry = registry; }

    const VUMeter::CLevels& GetLevels() const { return m_levels; }
    const wxTimer& GetTimer() const { return m_timer; }
    const wxRect& GetHandleRect() const { return m_handleRect; }
    bool IsDragging() const { return m_dragging; }
    bool IsHighlighted() const { return m_highlighted; }

protected:
    void Paint(wxDC& dc, int width, int height, const SColor& colors) override;
    void OnLeave() override;
    void OnLeftDown() override;
    void OnLeftUp() override;
    void OnMotion(const wxPoint& pos) override;
    void OnDrag(const wxPoint& from, const wxPoint& to) override;

private:
    void Init();
    void OnTimer(wxTimerEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void DrawVertical(wxDC& dc, int width, int height);
    void DrawChannel(wxDC& dc, int channel, int barWidth);
    void DrawThreshold(wxDC& dc, int width, int barWidth);
    int ScaleY(double dB) const;
    void SetHighlighted(bool highlighted);
    void StartDragging();
    void SendThreshold(double dB);
    const CRegistry* Registry() const;

    VUMeter::CLevels m_levels;
    wxTimer m_timer;
    const CRegistry* m_registry = nullptr;
    bool m_active = false;
    bool m_recording = false;
    bool m_dragging = false;
    bool m_highlighted = false;
    int m_channelCount = 2;
    wxRect m_handleRect;
    int m_scaleTop = 66;
    int m_scaleBottom = 0;
    int m_scaleHeight = 0;

    wxDECLARE_DYNAMIC_CLASS(CVUMeter);
};
