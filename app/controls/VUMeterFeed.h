#pragma once

class CMonitorLevelsEvent;
class CRecordMonitorDataEvent;
class CPlayerMonitorDataEvent;
class CVUMeter;
class wxEvtHandler;

// Passes the level readings of the recorder and of the players, which arrive as
// monitor events at the given handler, on to a level meter: the record monitor also
// sets how many bars it shows. The feed lives no longer than the meter and the handler.
class CVUMeterFeed {
public:
    CVUMeterFeed(wxEvtHandler& source, CVUMeter& meter);
    ~CVUMeterFeed();
    CVUMeterFeed(const CVUMeterFeed&) = delete;
    CVUMeterFeed& operator=(const CVUMeterFeed&) = delete;

private:
    void OnRecordMonitor(CRecordMonitorDataEvent& event);
    void OnPlayerMonitor(CPlayerMonitorDataEvent& event);
    void OnLevels(CMonitorLevelsEvent& event);

    wxEvtHandler& m_source;
    CVUMeter& m_meter;
};
