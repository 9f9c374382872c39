#pragma once

#include "Src/Framework/AppState.h"

#include <wx/event.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace Project {
class CProject;
class CSync;
} // namespace Project
namespace Quarn::FileManager {
class ICommandEx;
class CPartition;
} // namespace Quarn::FileManager

// The status line of the single-page editor: what the application is doing and whether the
// instrument holds the current version of the sample, computed from the application states of
// the global progress, the connection, the readiness of the instrument's file manager and the
// project. Main thread only.
namespace Status {

extern const wxString s_kUnsaved;
extern const wxString s_kSaving;
extern const wxString s_kSaved;
extern const wxString s_kGenerating;
extern const wxString s_kGenerated;
extern const wxString s_kSynchronizing;
extern const wxString s_kTransferring;
extern const wxString s_kTransferred;
extern const wxString s_kNotTransferred;
extern const wxString s_kNotConnected;
extern const wxString s_kWelcome;
extern const wxString s_kNoFiles;

struct SStatus {
    enum EState : int32_t {
        kNothing = 0,
        kInfo = 1,
        kDone = 2,
        kError = 3,
        kBusy = 4,
        kCancelled = 5,
        // Why something the user asked for was not done, shown over the status under it.
        kRefused = 6
    };

    bool operator==(const SStatus&) const = default;

    int32_t m_state = kNothing;
    wxString m_msg;
    int32_t m_progress = 0;
    // The text reports something the user has to act on.
    bool m_changes = false;
};

struct SResolve {
    EAppState m_appState = kAppStateCnt;
    wxString m_msg;
    int32_t m_progress = 0;
    bool m_focusValid = false;
    // Leaving would ask to save: an edit since the project was last written, or a project whose
    // only copy is in the program's temporary folder.
    bool m_projectChanged = false;
    wxString m_sampleName;
    uint32_t m_sampleCRC = 0xFFFFFFFF;
    bool m_fileManagerReady = false;
    bool m_projectSaved = false;
    // The project has changes that no sample generated from it holds.
    bool m_sampleOutdated = false;
};

// What happened since the last project was opened.
struct SSession {
    bool m_connectPrompted = false;
    bool m_generated = false;
};

// Returns the application state to Idle, at once or 50 ms later.
class CAppStateChanger : public wxEvtHandler {
public:
    static constexpr int kDelayMs = 50;

    CAppStateChanger();
    ~CAppStateChanger() override;

    void SetIdle();
    // Unless a delayed return is already pending.
    void SetIdle_Delayed();
    void Cancel();
    bool IsPending() const { return m_timer.IsRunning(); }

private:
    void OnTimer(wxTimerEvent& event);

    wxTimer m_timer;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CAppStateChanger);
};

class CStatus {
public:
    // The states of the sample on the instrument that GetSampleFileState answers.
    enum ESampleFile : int32_t { kCurrent = 0, kOtherVersion = 1, kAbsent = 2, kUnknown = 3 };
    // How long a refusal stays over the status under it, at most; tests may shorten it.
    static int s_refusalShownMs;

    CStatus();
    ~CStatus();
    CStatus(const CStatus&) = delete;
    CStatus& operator=(const CStatus&) = delete;

    void OnEvent(const CEventAppState& event);
    // True when any input changed.
    bool OnSynchronize(const Project::CProject& project, const Project::CSync& sync);

    // The connected instrument's file manager, or null when it goes away; resolves nothing.
    void SetFileManager(Quarn::FileManager::ICommandEx* fileManager);
    void SetFileManagerReady(bool ready);
    bool SetProjectFocusValid(bool valid);
    bool SetProjectChanged(bool changed);
    bool SetProjectSaved(bool saved);
    bool SetSampleName(const wxString& name);
    bool SetSampleCRC(uint32_t crc);
    bool IsProjectChanged() const { return m_resolve.m_projectChanged; }

    // A bracket: inputs changed inside it resolve once, when the outermost closes.
    void Pre() { ++m_nesting; }
    void Post();

    SStatus GetStatus() const;
    // Called when a refusal's time is over and the status under it shows again.
    void SetOnRefusalEnded(std::function<void()> onEnded) { m_onRefusalEnded = std::move(onEnded); }
    bool IsConnected() const;
    // The free and deleted blocks of the sample library, in bytes.
    uint64_t GetAvailableSamplibSpace() const;
    ESampleFile GetSampleFileState() const;
    void ResetProgressHack() { m_lastTransferProgress = 0; }
    const CAppStateChanger& GetAppStateChanger() const { return *m_appStateChanger; }

private:
    void ResolveStatus();
    // The sample library of the connected instrument's file manager, an empty one when its model
    // has none; null while no instrument is connected.
    const Quarn::FileManager::CPartition* SampLib() const;
    void SetStatus_Idle();
    void SetStatus_Generating();
    void SetStatus_GenerateComplete();
    void SetStatus_Downloading();
    // Applies an error or cancel state with the event's message and progress.
    void SetStatus_Ended(SStatus::EState state, const wxString& msg);
    // A refusal is shown until the status under it changes its state or text, or the project's
    // document is edited.
    void Refuse(const wxString& why);
    void KeepOrDropRefusal();
    void OnRefusalTimer(wxTimerEvent& event);

    std::unique_ptr<CAppStateChanger> m_appStateChanger;
    Quarn::FileManager::ICommandEx* m_fileManager = nullptr;
    SStatus m_status;
    wxString m_refusal;
    // The status the refusal was shown over.
    SStatus m_refused;
    wxEvtHandler m_refusalTimerOwner;
    wxTimer m_refusalTimer;
    std::function<void()> m_onRefusalEnded;
    SResolve m_resolve;
    // The text of the failure the error state shows, empty until one came.
    wxString m_failure;
    int32_t m_lastTransferProgress = 0;
    SSession m_session;
    int32_t m_nesting = 0;
    bool m_resolvePending = false;
};

// The bracket of CStatus as an object.
class CScopedResolve {
public:
    explicit CScopedResolve(CStatus& status) : m_status(status) { m_status.Pre(); }
    ~CScopedResolve() { m_status.Post(); }
    CScopedResolve(const CScopedResolve&) = delete;
    CScopedResolve& operator=(const CScopedResolve&) = delete;

private:
    CStatus& m_status;
};

} // namespace Status
