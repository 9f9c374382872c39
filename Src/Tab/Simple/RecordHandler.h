#pragma once

#include "app/controls/TooltipInterfaces.h"
#include "app/core/Registry.h"

#include <cstdint>

class wxEvtHandler;

namespace TabSimple {

class CGraphHandler;

enum ERecordState : int32_t {
    kRecordIdle = 0,
    kRecordArmed = 1, // waiting for the input to pass the threshold, or about to start
    kRecordRecording = 2,
};

// The page, told whenever the record state changed.
class IRecordHandlerNotify {
public:
    virtual void RecordStateUpdated() = 0;

protected:
    ~IRecordHandlerNotify() = default;
};

// The recording state of the single page. It records nothing itself: the page's wishes become
// record requests (EVENT_RECORD_REQUEST: 0 arm, 1 start, 2 stop) processed through the page's
// event handler, up to the view that owns the recorder, and only the view's answers, relayed
// by the page, change the state: they put the graph into the matching record mode and park
// the project focus while recording. Main thread only.
class CRecordHandler : public Tooltip::IRecordState {
public:
    CRecordHandler(IRecordHandlerNotify& notify, wxEvtHandler& eventHandler, CGraphHandler& graphHandler);
    CRecordHandler(const CRecordHandler&) = delete;
    CRecordHandler& operator=(const CRecordHandler&) = delete;

    int GetRecordState() const override { return m_recordState; }
    bool IsArmedOrRecording() const {
        return m_recordState == kRecordArmed || m_recordState == kRecordRecording;
    }

    // Asks for a state; nothing changes until the answer arrives.
    void RequestRecordState(int32_t wanted);
    // The view's answer: the new state and, on arming, the note recorded into (or -1), on
    // stopping 1 when the recording brought no new stroke.
    void SetRecordState(int32_t state, int32_t value);
    // The record button: idle arms (and starts at once unless the trigger waits for the
    // threshold), armed starts, recording stops.
    void HandleRecordButton(CRegistry::ERecordTrig trigger);

private:
    void Request(int id);

    IRecordHandlerNotify& m_notify;
    CGraphHandler& m_graphHandler;
    wxEvtHandler& m_eventHandler;
    int32_t m_recordState = kRecordIdle;
    int32_t m_savedNote = -1;
};

} // namespace TabSimple
