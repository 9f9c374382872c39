#pragma once

// A sound-manager feature: a listener of the file manager that issues its requests through
// the command interface and reports to its owner. A feature runs at most one job at a time,
// on the main thread. The connection closing destroys it, also inside one of its nested
// loops: each of them goes through Dialogs(), and the feature leaves at once when one
// answers that it has gone.

#include "app/core/DialogService.h"
#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/feature/ProgCalc.h"

#include <wx/string.h>

#include <memory>
#include <vector>

namespace Quarn::FileManager::Feature {

class CFeatureBase;

// What a feature tells its owner; every call names the feature first. The owner is never
// deleted through this interface.
class IFeature {
public:
    virtual void Feature_OnStarted(CFeatureBase* feature) = 0;
    virtual void Feature_OnCompleted(CFeatureBase* feature) = 0;
    virtual void Feature_SetStatusLabel(CFeatureBase* feature, const wxString& text) = 0;
    virtual void Feature_ShowErrorDialog(CFeatureBase* feature, const wxString& message,
                                         const wxString& caption) = 0;
    // True when the user has asked to cancel.
    virtual bool Feature_SetProgress(CFeatureBase* feature, const ICallback::SInfo& info) = 0;
    virtual void Feature_CancelEnable(CFeatureBase* feature, bool enable) = 0;
    virtual void Feature_SetFocus(CFeatureBase* feature, const std::vector<SFileSpec>& files) = 0;

protected:
    ~IFeature() = default;
};

class CFeatureBase : public ICallback {
public:
    CFeatureBase(ICommandEx& command, IFeature& owner)
        : m_command(command), m_owner(owner), m_progCalc(std::make_unique<CProgCalc>()) {}
    CFeatureBase(const CFeatureBase&) = delete;
    CFeatureBase& operator=(const CFeatureBase&) = delete;

    // The ready state of a running request queue arrives here in queue order; a feature
    // learns that its requests are done through OnReady instead.
    void OnState(uint32_t, EState, EState, const wxString&) override {}
    using ICallback::OnState;

    // The request queue the feature started has drained.
    virtual void OnReady() = 0;
    // A request queue has started.
    virtual void OnBusy() = 0;
    // The connection is closing.
    virtual void OnClose() = 0;
    // A queued request of the feature failed.
    virtual void OnError(const wxString& text) = 0;

protected:
    CDialogsOf Dialogs(wxWindow* parent = nullptr) const { return m_loops.Dialogs(parent); }
    bool IsInNestedLoop() const { return m_loops.IsInNestedLoop(); }
    // The owner's error box, a nested loop of the feature: false when the feature went inside it.
    bool ShowErrorDialog(const wxString& message, const wxString& caption) {
        return Dialogs().Run([&] { m_owner.Feature_ShowErrorDialog(this, message, caption); });
    }

    ICommandEx& m_command;
    IFeature& m_owner;
    std::unique_ptr<CProgCalc> m_progCalc;

private:
    CLoopOwner m_loops;
};

} // namespace Quarn::FileManager::Feature
