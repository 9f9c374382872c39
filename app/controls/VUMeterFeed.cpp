/*
 * Subscribes to two kinds of monitor event at the source handler for the lifetime of the feed and
 * turns each event into one reading for the meter. Both handlers end in OnLevels, which uses only
 * what the two event types share.
 */
#include "app/controls/VUMeterFeed.h"

#include "app/audiohandler/MonitorEvents.h"
#include "app/controls/VUMeter.h"

namespace {

// Made when used: the event types are numbered while the program starts.
wxEventTypeTag<CRecordMonitorDataEvent> RecordMonitor() {
    return wxEventTypeTag<CRecordMonitorDataEvent>(EVENT_RECORD_MONITOR_DATA);
}
wxEventTypeTag<CPlayerMonitorDataEvent> PlayerMonitor() {
    return wxEventTypeTag<CPlayerMonitorDataEvent>(EVENT_PLAYER_MONITOR_DATA);
}

} // namespace

CVUMeterFeed::CVUMeterFeed(wxEvtHandler& source, CVUMeter& meter) : m_source(source), m_meter(meter) {
    m_source.Bind(RecordMonitor(), &CVUMeterFeed::OnRecordMonitor, this);
    m_source.Bind(PlayerMonitor(), &CVUMeterFeed::OnPlayerMonitor, this);
}

CVUMeterFeed::~CVUMeterFeed() {
    // Nothing else drops the bindings: without these calls, which must name the same arguments as
    // Bind, the source would go on calling a destroyed feed.
    m_source.Unbind(RecordMonitor(), &CVUMeterFeed::OnRecordMonitor, this);
    m_source.Unbind(PlayerMonitor(), &CVUMeterFeed::OnPlayerMonitor, this);
}

void CVUMeterFeed::OnRecordMonitor(CRecordMonitorDataEvent& event) {
    m_meter.SetChCnt(event.GetChCnt());
    OnLevels(event);
}

void CVUMeterFeed::OnPlayerMonitor(CPlayerMonitorDataEvent& event) {
    OnLevels(event);
}

void CVUMeterFeed::OnLevels(CMonitorLevelsEvent& event) {
    m_meter.AddMeterData(event.GetRMSLeft(), event.GetRMSRight(), event.GetPeakLeft(), event.GetPeakRight());
    // Lets further handlers of the same event receive it too.
    event.Skip();
}
