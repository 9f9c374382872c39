/*
 * Declares a recording implementation of the file-transfer callback interface and the record it
 * keeps for each call. One record type serves all callbacks, so a field has meaning only for those
 * that fill it and otherwise keeps its default. A test passes the recorder to a client, runs the
 * transfer and then reads the calls in the order they came. The start and connection callbacks
 * carry no data and are recorded inline; the others are defined in the source file.
 */
#pragma once

#include "lib/protocol/filetransfer/IFileTransfer.h"

#include <functional>
#include <string>
#include <vector>

namespace TestSupport::Sim {

namespace Client = Quarn::Protocol::FileTransfer;
using Client::SFileSpec;

// One callback the client made.
struct SCall {
    // The callback's method name, except that the OnPartitionState overload with files is stored
    // as "OnPartitionStateAndFiles".
    std::string name;
    // Stays -1 for callbacks that report no result, such as progress, OnError and the
    // invalidations.
    int result = -1;
    wxString text;
    // For callbacks that name only a partition, bank or location, a spec built from those numbers.
    SFileSpec spec;
    // The percentage in progress calls, the version number in OnContentVersion.
    double value = 0;
    double rate = 0;
    // The total given by OnEraseCompleted, the number of partitions in OnPartitionList, or the
    // partition's file count in both forms of OnPartitionState.
    unsigned int total = 0;
    unsigned int erased = 0;
    // The whole file in OnFileInfoCompleted; in OnDownloadFileCreateLocationChange only its spec
    // is set, to the requested location.
    Client::CFile file;
    std::vector<Client::SDepSpec> deps;
    std::vector<Client::CFile> files;
};

// Records every callback of a file-transfer client; the progress callbacks answer what
// `progressAnswer` says.
class CRecorder : public Client::IFileTransfer {
public:
    // In order of arrival and never cleared by the recorder. A test with several transfers can
    // clear it between them, or compare counts from before and after.
    std::vector<SCall> calls;
    // Its return value goes to the client unchanged, for download, upload and erase alike. A test
    // may replace it, for example to answer differently from 50 percent on, but must not leave it
    // empty: calling an empty std::function throws.
    std::function<int(double percent)> progressAnswer = [](double) { return 0; };

    int Count(const std::string& name) const;
    // The last call of that name; fails the test when there is none.
    const SCall& Last(const std::string& name) const;
    // Copies the names in order of arrival, so a test can compare a whole sequence of callbacks at
    // once.
    std::vector<std::string> Names() const;

    void OnDownloadStarted() override { Add("OnDownloadStarted"); }
    int OnDownloadProgress(double percent, double rate) override;
    void OnDownloadFileCreateLocationChange(const SFileSpec& requested, const SFileSpec& actual) override;
    void OnDownloadCompleted(Client::EResult result, const SFileSpec& spec, double rate,
                             const wxString& text) override;
    void OnUploadStarted() override { Add("OnUploadStarted"); }
    int OnUploadProgress(double percent, double rate) override;
    void OnUploadCompleted(Client::EResult result, const SFileSpec& spec, double rate,
                           const wxString& text) override;
    void OnDeleteStarted() override { Add("OnDeleteStarted"); }
    void OnDeleteCompleted(Client::EResult result, const wxString& text) override;
    void OnConvertStarted() override { Add("OnConvertStarted"); }
    void OnConvertCompleted(Client::EResult result, const SFileSpec& spec, const wxString& text) override;
    void OnEraseStarted() override { Add("OnEraseStarted"); }
    int OnEraseProgress(double percent, double rate) override;
    void OnEraseCompleted(Client::EResult result, unsigned int total, unsigned int erased, double rate,
                          const wxString& text) override;
    void OnResetSent(Client::EResult result, const wxString& text) override;
    void OnContentVersion(unsigned int version) override;
    void OnBeginSent(Client::EResult result, unsigned int partition, const wxString& text) override;
    void OnEndSent(Client::EResult result, unsigned int partition, const wxString& text) override;
    void OnMoveCompleted(Client::EResult result, const SFileSpec& spec, const wxString& text) override;
    void OnRenameCompleted(Client::EResult result, const SFileSpec& spec, const wxString& text) override;
    void OnSwapCompleted(Client::EResult result, const wxString& text) override;
    void OnCopyCompleted(Client::EResult result, const SFileSpec& spec, const wxString& text) override;
    void OnPartitionList(Client::EResult result, const Client::CPartInfo* infos, int count,
                         const wxString& text) override;
    void OnPartitionState(Client::EResult result, const Client::CPartInfo& info,
                          const wxString& text) override;
    void OnPartitionState(Client::EResult result, const Client::CFilePtrList& files,
                          const Client::CPartInfo& info, const wxString& text) override;
    void OnFileInfoCompleted(Client::EResult result, const Client::CFile& file,
                             const wxString& text) override;
    void OnGetDependency(Client::EResult result, const SFileSpec& spec,
                         const std::vector<Client::SDepSpec>& deps, const wxString& text) override;
    void OnSetDependency(Client::EResult result, const SFileSpec& spec, const wxString& text) override;
    void OnError(const wxString& text, const wxString& details) override;
    void OnDeviceConnect() override { Add("OnDeviceConnect"); }
    void OnDeviceDisconnect() override { Add("OnDeviceDisconnect"); }
    void OnInvalidateEnableCompleted(Client::EResult result, unsigned int partition) override;
    void OnInvalidatePartition(unsigned int partition) override;
    void OnInvalidateBank(unsigned int partition, unsigned int bank) override;
    void OnInvalidateFile(unsigned int partition, unsigned int bank, unsigned int location) override;
    void OnSetFocusCompleted(Client::EResult result, const wxString& text) override;
    void OnSetCategoryCompleted(Client::EResult result, const wxString& text) override;
    void OnGetFocusCompleted(Client::EResult result, const SFileSpec& spec, const wxString& text) override;

private:
    // The defaults suit callbacks without data: result -1, no text and a default spec.
    SCall& Add(const std::string& name, int result = -1, const wxString& text = {},
               const SFileSpec& spec = {});
};

} // namespace TestSupport::Sim
