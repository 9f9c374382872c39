#pragma once

// The desktop drops a pane has received and not yet handled. The toolkit hands a drop over
// inside its own drag-and-drop handling, where no dialog may be shown; each drop is therefore
// held with its own files and location for 100 ms and then announced to the pane with a queued
// EVT_LIBRARIANCTRL_DROP_FILE, after which the pane takes the drops in the order they came.
// The waiting is a one-shot timer of the main thread that the pane owns: a pane destroyed in
// the meantime takes its timer and its queued events with it, and nothing arrives.

#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/base/Command.h"
#include "lib/foundation/delegate/Delayed.h"

#include <wx/event.h>

#include <chrono>
#include <deque>

class wxWindow;

namespace Quarn::FileManager::View {

wxDECLARE_EVENT(EVT_LIBRARIANCTRL_DROP_FILE, wxCommandEvent);

class CDeferredDrops {
public:
    static constexpr std::chrono::milliseconds kDelay{100};

    struct SDrop {
        SFileSpec m_where;
        CLocalFileCollection m_files;
    };

    // The events go to the window's event handler, with its identifier.
    explicit CDeferredDrops(wxWindow& pane);

    void Hold(const SFileSpec& where, const CLocalFileCollection& files);
    // Takes the oldest drop whose wait is over; false when there is none.
    bool TakeReady(SDrop& drop);

private:
    using Clock = std::chrono::steady_clock;
    struct SWaiting {
        SDrop m_drop;
        Clock::time_point m_due;
    };

    void OnDelay();
    void StartDelay(Clock::time_point due);

    wxWindow& m_pane;
    std::deque<SWaiting> m_waiting;
    std::deque<SDrop> m_ready;
    Delegate::CDelayed<void()> m_delay;
};

} // namespace Quarn::FileManager::View
