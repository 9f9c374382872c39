#pragma once

// The progress sink through which the protocol manager reports to the application.
// Only this interface exists so far; the manager itself joins it here later.

#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace Dufa::Protocol::FileTransfer {
struct SFileSpec;
}

namespace Quarn::ProtocolManager {

class IProgress {
public:
    // One progress report of the running command.
    struct SProgress {
        double m_percent = 0.0;     // overall percentage of the queued work
        double m_rate = 0.0;        // transfer rate
        bool m_hasEstimate = false; // whether m_remaining holds an estimate
        double m_remaining = 0.0;   // estimated remaining time
        uint32_t m_command = 0;     // the command reporting, 20 for a working feature
    };

    virtual ~IProgress() = default;

    virtual void OnStatusLabel(const wxString& text) = 0;
    virtual void OnErrorDialog(const wxString& text, const wxString& title) = 0;
    virtual void OnCancelEnable(bool enable) = 0;
    virtual void OnSetFocus(const std::vector<Dufa::Protocol::FileTransfer::SFileSpec>& files) = 0;
    virtual void OnSetView(unsigned partition, unsigned bank) = 0;
    // Answers 1 when the user asked to cancel.
    virtual int32_t OnProgress(const SProgress& progress) = 0;
};

} // namespace Quarn::ProtocolManager
