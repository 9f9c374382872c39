/*
 * Two directions meet here: wishes leave as request events, and answers come in through
 * SetRecordState, where alone m_recordState changes. A wish therefore leaves the state as it was
 * unless an answer arrives while the event is being processed.
 */
#include "Src/Tab/Simple/RecordHandler.h"

#include "Src/Tab/Simple/GraphHandler.h"
#include "app/audiohandler/MonitorEvents.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"

#include <wx/event.h>

namespace TabSimple {

namespace {

enum ERequest : int { kRequestArm = 0, kRequestStart = 1, kRequestStop = 2 };
// The threshold trigger: a press only arms.
constexpr int32_t kTriggerThreshold = 1;
// A stop answered with this brought no new stroke.
constexpr int32_t kStoppedWithoutStroke = 1;

} // namespace

CRecordHandler::CRecordHandler(IRecordHandlerNotify& notify, wxEvtHandler& eventHandler,
                               CGraphHandler& graphHandler)
    : m_notify(notify), m_graphHandler(graphHandler), m_eventHandler(eventHandler) {}

void CRecordHandler::Request(int id) {
    // ProcessEvent runs the handlers before it returns, so an answer may already have changed
    // m_recordState when the caller goes on.
    wxCommandEvent request(EVENT_RECORD_REQUEST, id);
    m_eventHandler.ProcessEvent(request);
}

void CRecordHandler::RequestRecordState(int32_t wanted) {
    if (wanted == m_recordState)
        return;
    switch (wanted) {
    case kRecordRecording:
        Request(kRequestStart);
        break;
    case kRecordArmed:
        Request(kRequestArm);
        break;
    case kRecordIdle:
        // The importing mode must be set before the stop request: an answer given during that
        // request disables record mode, and setting the mode afterwards would overwrite it.
        if (m_recordState == kRecordRecording)
            m_graphHandler.SetRecordModeImporting();
        Request(kRequestStop);
        break;
    default:
        break;
    }
}

void CRecordHandler::SetRecordState(int32_t state, int32_t value) {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (state == kRecordRecording) {
        m_graphHandler.SetRecordModeRecording();
    } else if (state == kRecordArmed) {
        m_graphHandler.SetRecordModeArm(value);
        // No stroke is shown while recording.
        if (project && project->Focus_IsValid()) {
            // Saved only while a focus exists, so arming again with the focus already parked keeps
            // the earlier note. If note 60 was parked, a stop answered with 1 focuses 60 again.
            m_savedNote = project->Focus_GetNoteId();
            project->Focus_SetInvalid();
        }
    } else if (state == kRecordIdle) {
        m_graphHandler.SetRecordModeDisabled();
        if (value == kStoppedWithoutStroke && m_savedNote != -1 && project)
            project->Focus_SetNote(m_savedNote, Project::EMultiSel::kSingle);
    }
    // Stored before the notification, so that a page asking for the state in RecordStateUpdated
    // reads the new one.
    m_recordState = state;
    m_notify.RecordStateUpdated();
}

void CRecordHandler::HandleRecordButton(CRegistry::ERecordTrig trigger) {
    switch (m_recordState) {
    case kRecordIdle:
        RequestRecordState(kRecordArmed);
        if (trigger != kTriggerThreshold)
            RequestRecordState(kRecordRecording);
        break;
    case kRecordArmed:
        RequestRecordState(kRecordRecording);
        break;
    case kRecordRecording:
        RequestRecordState(kRecordIdle);
        break;
    default:
        break;
    }
}

} // namespace TabSimple
