/*
 * Builds the events that carry a state, a message and a progress value, and names the states. A
 * part the caller leaves out gets a marker value, which the Is... methods test for.
 */
#include "Src/Framework/AppState.h"

wxDEFINE_EVENT(wxEVT_APPSTATE, CEventAppState);

const wxString CEventAppState::s_kUndefinedMsg = "____undefined____";

CEventAppState::CEventAppState() : CEventAppState(kAppStateCnt, s_kUndefinedMsg) {}

CEventAppState::CEventAppState(EAppState state) : CEventAppState(state, s_kUndefinedMsg) {}

// The other constructors end here, so each part starts out defined. A message equal to
// s_kUndefinedMsg counts as none.
CEventAppState::CEventAppState(EAppState state, const wxString& msg)
    : wxEvent(wxID_ANY, wxEVT_APPSTATE), m_state(state), m_msg(msg), m_progress(s_kNoProgress) {}

CEventAppState::CEventAppState(EAppState state, int progress) : CEventAppState(state, s_kUndefinedMsg) {
    // Set in the body because a delegating constructor cannot initialise members itself.
    m_progress = progress;
}

wxString CEventAppState::S_GetStatusString(EAppState state) {
    switch (state) {
    case kAppStateIdle:
        return "Idle";
    case kAppStateProjectOpened:
        return "Project opened";
    case kAppStateGenerating:
        return "Generating";
    case kAppStateGenerateComplete:
        return "Generate complete";
    case kAppStateDownloading:
        return "Downloading";
    case kAppStateDownloadComplete:
        return "Download complete";
    case kAppStateProjectClosed:
        return "Project closed";
    case kAppStateError:
        return "Error";
    case kAppStateCancel:
        return "Cancel";
    case kAppStateCnt:
        return "Cnt";
    }
    // Reached only by a value outside the enumerators, such as a cast of 10.
    return "Unknown";
}
