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

// Input levels in dB relative to full scale, -120 until measured.
class CRecordMonitorDataEvent : public wxCommandEvent {
public:
    CRecordMonitorDataEvent(int type, int id);
    CRecordMonitorDataEvent(const CRecordMonitorDataEvent& other) = default;
    ~CRecordMonitorDataEvent() override = default;
    wxEvent* Clone() const override { return new CRecordMonitorDataEvent(*this); }

    int GetChCnt() const { return m_chCnt; }
    void SetChCnt(int count) { m_chCnt = count; }
    float GetRMSLeft() const { return m_rmsLeft; }
    void SetRMSLeft(float dB) { m_rmsLeft = dB; }
    float GetRMSRight() const { return m_rmsRight; }
    void SetRMSRight(float dB) { m_rmsRight = dB; }
    float GetPeakLeft() const { return m_peakLeft; }
    void SetPeakLeft(float dB) { m_peakLeft = dB; }
    float GetPeakRight() const { return m_peakRight; }
    void SetPeakRight(float dB) { m_peakRight = dB; }

private:
    int m_chCnt = 2;
    float m_rmsLeft = -120.0f;
    float m_rmsRight = -120.0f;
    float m_peakLeft = -120.0f;
    float m_peakRight = -120.0f;
};

// Output levels in dB relative to the player's full scale, -120 until measured.
class CPlayerMonitorDataEvent : public wxCommandEvent {
public:
    CPlayerMonitorDataEvent(int type, int id);
    CPlayerMonitorDataEvent(const CPlayerMonitorDataEvent& other) = default;
    ~CPlayerMonitorDataEvent() override = default;
    wxEvent* Clone() const override { return new CPlayerMonitorDataEvent(*this); }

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
