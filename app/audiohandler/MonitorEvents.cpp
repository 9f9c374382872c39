#include "app/audiohandler/MonitorEvents.h"

// Defined together in this one file, so they are handed out in this order.
const wxEventType EVENT_RECORD_REQUEST = wxNewEventType();
const wxEventType EVENT_RECORD_RESPONSE = wxNewEventType();
const wxEventType EVENT_RECORD_MOINITOR_REQUEST = wxNewEventType();
const wxEventType EVENT_RECORD_MONITOR_DATA = wxNewEventType();
const wxEventType EVENT_PLAYER_MONITOR_DATA = wxNewEventType();
