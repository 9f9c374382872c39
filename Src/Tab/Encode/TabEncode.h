#pragma once

#include "Src/Tab/Encode/EncodeEngine.h"
#include "Src/Tab/TabBase.h"
#include "lib/protocolmanager/Callback.h"

#include <wx/listctrl.h>

#include <memory>

class wxTextCtrl;

namespace Quarn::ProtocolManager {
class IProgress;
}

// The list of the batch-encode layout; it has no behaviour of its own.
class CEntryList : public wxListCtrl {
    wxDECLARE_DYNAMIC_CLASS(CEntryList);
    wxDECLARE_EVENT_TABLE();
};

// The expert page "Encode" and the engine that generates the sample file and transfers it in
// both modes; it stays hidden and does its work behind the single page. The batch-encode
// controls of its layout have no behaviour: only the message area is used. The view controller
// asks it to generate and forwards the instrument-connection callbacks to it. Main thread.
class CTabEncode : public CTabBase, public Quarn::ProtocolManager::ICallback {
public:
    CTabEncode();
    ~CTabEncode() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    void CreateControls(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    bool EncodeAndDownloadAsync(const Quarn::Codec::SCodec& codec, const Codec::CEncodeName& name,
                                bool transfer, IEncode* receiver);
    CDownloader::EStart OpenManager() { return m_engine->OpenManager(); }
    CEncodeEngine& GetEngine() { return *m_engine; }

    void OnProjectOpen(const Project::CProject& project) override;
    void OnProjectClose(const Project::CProject& project) override;
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override;
    void PostCreateInit() override {}

    // The protocol manager's partitions are known.
    void OnPartitionRegistration(Quarn::ProtocolManager::CManager* manager,
                                 Quarn::ProtocolManager::IProgress* progress);
    void OnPartitionRegistration() override {}
    void OnUSBOpened(Quarn::ProtocolManager::EResult) override {}
    void OnUSBClosed() override { m_engine->OnUSBClosed(); }
    void OnProtocolNotSupported(const wxString&) override {}
    void OnReady(Quarn::ProtocolManager::EResult result) override { m_engine->OnReady(result); }
    void OnBusy() override {}
    void OnShutdown() override {}
    void SetStatusLabel(const wxString&, int) override {}
    void OnProtocolEvent(wxEvent&) override {}
    void OnErrorDialog(const wxString&, const wxString&) override {}
    void OnPartitionCheck(unsigned, ECheckResult, const wxString&) override {}

private:
    wxWindow* FindControl(const char* name, const char* className);

    std::unique_ptr<CEncodeEngine> m_engine;
    wxTextCtrl* m_log = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CTabEncode);
    wxDECLARE_EVENT_TABLE();
};
