#pragma once

#include <wx/event.h>
#include <wx/string.h>

#include <cstdint>

namespace Quarn::ProtocolManager {

// The outcome the manager reports to the application.
enum EResult : int32_t { kResultSuccess = 0, kResultFailed = 1, kResultCancelled = 2 };

// What the application hears from the protocol manager.
class ICallback {
public:
    enum ECheckResult : int32_t { kCheckPassed = 0, kCheckFailed = 1, kCheckFileVersionFailed = 2 };
    // The kind of status text: 4 the connection label, 0 the ordinary status line.
    static constexpr int kLabelStatus = 0;
    static constexpr int kLabelConnection = 4;

    // The partition list of a new connection is known: listeners may register now.
    virtual void OnPartitionRegistration() = 0;
    // The start-up run of a connection has ended with this result.
    virtual void OnUSBOpened(EResult result) = 0;
    virtual void OnUSBClosed() = 0;
    virtual void OnProtocolNotSupported(const wxString& text) = 0;
    // A run has ended and nothing more is pending.
    virtual void OnReady(EResult result) = 0;
    virtual void OnBusy() = 0;
    virtual void OnShutdown() = 0;
    virtual void SetStatusLabel(const wxString& text, int kind) = 0;
    // An instrument-control stroke or a MIDI-extension message, passed on unchanged.
    virtual void OnProtocolEvent(wxEvent& event) = 0;
    virtual void OnErrorDialog(const wxString& text, const wxString& title) = 0;
    virtual void OnPartitionCheck(unsigned partition, ECheckResult result, const wxString& text) = 0;
    virtual ~ICallback() = default;
};

} // namespace Quarn::ProtocolManager
