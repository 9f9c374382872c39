/*
 * Turns each file manager callback into a line of plain text and appends it to `events` in call
 * order, so that a test can compare a whole run with a list of strings. Enum values are written as
 * numbers. Two public members let the test act back on the sender: `cancel` is the answer to
 * progress calls, and `onCompleted` runs inside the completion callback.
 */
#pragma once

// A listener that writes down every event it hears, one line each.

#include "lib/filemanager/base/Callback.h"

#include <functional>
#include <string>
#include <vector>

namespace FileManagerTest {

using namespace Quarn::FileManager;

class CRecordingListener : public Quarn::FileManager::ICallback {
public:
    void OnState(uint32_t partition, EState state, const wxString& text) override {
        Log("state " + std::to_string(partition) + " " + std::to_string(state) + " " + text.ToStdString());
    }
    // Logged as "state4" to keep it apart from the shorter overload; `text` is left out of the
    // line.
    void OnState(uint32_t partition, EState state, EState other, const wxString& text) override {
        Log("state4 " + std::to_string(partition) + " " + std::to_string(state) + " " +
            std::to_string(other));
    }
    void OnCommandStarted(uint32_t partition, ECommand command, const wxString& text) override {
        Log("started " + std::to_string(partition) + " " + std::to_string(command) + " " +
            text.ToStdString());
    }
    bool OnCommandProgress(uint32_t partition, ECommand command, const SInfo& info) override {
        Log("progress " + std::to_string(partition) + " " + std::to_string(command));
        return cancel;
    }
    void OnCommandCompleted(const SCmdInfo& info) override {
        Log("completed " + std::to_string(info.spec.partition) + "/" + std::to_string(info.spec.bank) + "/" +
            std::to_string(info.spec.location) + " " + std::to_string(info.command) + " " +
            std::to_string(info.result) + " " + info.message.ToStdString() + " " + info.info.ToStdString());
        // The line is logged before the hook runs, so the hook already finds it in `events`, and
        // whatever it triggers is listed after it. An empty std::function must be skipped, as
        // calling one throws.
        if (onCompleted)
            onCompleted();
    }
    void OnPartitionState(uint32_t partition, EResult result,
                          const Quarn::Protocol::FileTransfer::CPartInfo& info,
                          const Quarn::Protocol::FileTransfer::CFilePtrList& files, const wxString& text,
                          bool local) override {
        // An empty text still leaves its separating space, as in "partition 1 0 20 3 ".
        Log("partition " + std::to_string(partition) + " " + std::to_string(result) + " " +
            std::to_string(info.freeBlocks) + " " + std::to_string(files.GetCnt()) + " " +
            text.ToStdString() + (local ? " local" : ""));
    }
    void OnFileState(uint32_t partition, const Quarn::Protocol::FileTransfer::CFile& file) override {
        Log("file " + std::to_string(partition) + " " + file.GetMetaData().GetName().ToStdString());
    }

    std::vector<std::string> events;
    bool cancel = false;
    std::function<void()> onCompleted;

private:
    void Log(const std::string& line) { events.push_back(line); }
};

} // namespace FileManagerTest
