#pragma once

// A progress sink that writes down the status texts and dialogs it is asked to show.

#include "lib/protocolmanager/IProgress.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ProtocolManagerTest {

class CRecordingProgress : public Quarn::ProtocolManager::IProgress {
public:
    void OnStatusLabel(const wxString& text) override { calls.push_back("status " + text.ToStdString()); }
    void OnErrorDialog(const wxString& text, const wxString& title) override {
        calls.push_back("dialog " + title.ToStdString() + ": " + text.ToStdString());
        if (inDialog)
            std::exchange(inDialog, {})();
    }
    void OnCancelEnable(bool) override {}
    void OnSetFocus(const std::vector<Dufa::Protocol::FileTransfer::SFileSpec>& files) override {
        focus.push_back(files);
    }
    void OnSetView(unsigned partition, unsigned bank) override {
        calls.push_back("view " + std::to_string(partition) + " " + std::to_string(static_cast<int>(bank)));
    }
    int32_t OnProgress(const SProgress& progress) override {
        last = progress;
        return answer;
    }

    std::vector<std::string> calls;
    // The files of each request to show files selected.
    std::vector<std::vector<Dufa::Protocol::FileTransfer::SFileSpec>> focus;
    SProgress last;
    int32_t answer = 0;
    // Done inside the next error dialog, as if events had come while it was open.
    std::function<void()> inDialog;
};

} // namespace ProtocolManagerTest
