#pragma once

#include <wx/event.h>

// The record controls and the level meters: requests of the record controls,
// the view's answers, and the level readings of the recorder and the player.
// The request and answer events are plain command events whose id carries a code.
extern const wxEventType EVENT_RECORD_REQUEST;
extern const wxEventType EVENT_RECORD_RESPONSE;
extern const wxEventType EVENT_RECORD_MOINITOR_REQUEST;
extern const wxEventType EVENT_RECORD_MONITOR_DATA;
extern const wxEventType EVENT_PLAYER_MONITOR_DATA;

// Left and right levels in dB, -120 until measured.
class CMonitorLevelsEvent : public wxCommandEvent {
public:
    CMonitorLevelsEvent(int type, int id) : wxCommandEvent(type, id) {}

    float GetRMSLeft() const { return m_rmsLeft; }
    void SetRMSLeft(float dB) { m_rmsLeft = dB; }
    float GetRMSRight() const { return m_rmsRight; }
    void SetRMSRight(float dB) { m_rmsRight = dB; }
    float GetPeakLeft() const { return m_peakLeft; }
    void SetPeakLeft(float dB) { m_peakLeft = dB; }
    float GetPeakRight() const { return m_peakRight; }
    void SetPeakRight(float dB) { m_peakRight = dB; }

private:
    float m_rmsLeft = -120.0f;
    float m_rmsRight = -120.0f;
    float m_peakLeft = -120.0f;
    float m_peakRight = -120.0f;
};

// Input levels relative to full scale, with the input's channel count.
class CRecordMonitorDataEvent : public CMonitorLevelsEvent {
public:
    CRecordMonitorDataEvent(int type, int id) : CMonitorLevelsEvent(type, id) {}
    wxEvent* Clone() const override { return new CRecordMonitorDataEvent(*this); }

    int GetChCnt() const { return m_chCnt; }
    void SetChCnt(int count) { m_chCnt = count; }

private:
    int m_chCnt = 2;
};

// Output levels relative to the player's full scale.
class CPlayerMonitorDataEvent : public CMonitorLevelsEvent {
public:
    CPlayerMonitorDataEvent(int type, int id) : CMonitorLevelsEvent(type, id) {}
    wxEvent* Clone() const override { return new CPlayerMonitorDataEvent(*this); }
};
