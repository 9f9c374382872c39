#pragma once

// Pieces of the tests of the host clients: the toolkit their timers need, and an event
// handler that keeps a copy of every event of one type it receives.
#include "tests/support/EventLoop.h"

#include <wx/event.h>

#include <vector>

namespace ProtocolTest {

// A first base of a fixture, so that the toolkit stands before any client is built.
struct SToolkit {
    SToolkit() { TestSupport::EnsureToolkit(); }
};

template <typename TEvent> class TEventRecorder : public wxEvtHandler {
public:
    explicit TEventRecorder(wxEventType type) {
        Bind(wxEventTypeTag<TEvent>(type), [this](TEvent& event) { events.push_back(event); });
    }
    std::vector<TEvent> events;
};

} // namespace ProtocolTest
