#pragma once

#include "lib/protocol/filetransfer/FileTransfer.h"
#include "tests/support/siminstrument/SimConnection.h"
#include "tests/support/siminstrument/SimFileTransfer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace FileTransferTest {

namespace FT = Quarn::Protocol::FileTransfer;
namespace Wire = Dufa::Protocol::FileTransfer;
using FT::SFileSpec;

// One callback the client made.
struct SCall {
    std::string name;
    int result = -1;
    wxString text;
    SFileSpec spec;
    double value = 0;
    double rate = 0;
    unsigned int total = 0;
    unsigned int erased = 0;
    FT::CFile file;
    std::vector<FT::SDepSpec> deps;
    std::vector<FT::CFile> files;
};

// Records every callback; the progress callbacks answer what `progressAnswer` says.
class CRecorder : public FT::IFileTransfer {
public:
    std::vector<SCall> calls;
    std::function<int(double percent)> progressAnswer = [](double) { return 0; };

    int Count(const std::string& name) const;
    // The last call of that name; fails the test when there is none.
    const SCall& Last(const std::string& name) const;
    std::vector<std::string> Names() const;

    void OnDownloadStarted() override { Add("OnDownloadStarted"); }
    int OnDownloadProgress(double percent, double rate) override;
    void OnDownloadFileCreateLocationChange(const SFileSpec& requested, const SFileSpec& actual) override;
    void OnDownloadCompleted(FT::EResult result, const SFileSpec& spec, double rate,
                             const wxString& text) override;
    void OnUploadStarted() override { Add("OnUploadStarted"); }
    int OnUploadProgress(double percent, double rate) override;
    void OnUploadCompleted(FT::EResult result, const SFileSpec& spec, double rate,
                           const wxString& text) override;
    void OnDeleteStarted() override { Add("OnDeleteStarted"); }
    void OnDeleteCompleted(FT::EResult result, const wxString& text) override;
    void OnConvertStarted() override { Add("OnConvertStarted"); }
    void OnConvertCompleted(FT::EResult result, const SFileSpec& spec, const wxString& text) override;
    void OnEraseStarted() override { Add("OnEraseStarted"); }
    int OnEraseProgress(double percent, double rate) override;
    void OnEraseCompleted(FT::EResult result, unsigned int total, unsigned int erased, double rate,
                          const wxString& text) override;
    void OnResetSent(FT::EResult result, const wxString& text) override;
    void OnContentVersion(unsigned int version) override;
    void OnBeginSent(FT::EResult result, unsigned int partition, const wxString& text) override;
    void OnEndSent(FT::EResult result, unsigned int partition, const wxString& text) override;
    void OnMoveCompleted(FT::EResult result, const SFileSpec& spec, const wxString& text) override;
    void OnRenameCompleted(FT::EResult result, const SFileSpec& spec, const wxString& text) override;
    void OnSwapCompleted(FT::EResult result, const wxString& text) override;
    void OnCopyCompleted(FT::EResult result, const SFileSpec& spec, const wxString& text) override;
    void OnPartitionList(FT::EResult result, const FT::CPartInfo* infos, int count,
                         const wxString& text) override;
    void OnPartitionState(FT::EResult result, const FT::CPartInfo& info, const wxString& text) override;
    void OnPartitionState(FT::EResult result, const FT::CFilePtrList& files, const FT::CPartInfo& info,
                          const wxString& text) override;
    void OnFileInfoCompleted(FT::EResult result, const FT::CFile& file, const wxString& text) override;
    void OnGetDependency(FT::EResult result, const SFileSpec& spec, const std::vector<FT::SDepSpec>& deps,
                         const wxString& text) override;
    void OnSetDependency(FT::EResult result, const SFileSpec& spec, const wxString& text) override;
    void OnError(const wxString& text, const wxString& details) override;
    void OnDeviceConnect() override { Add("OnDeviceConnect"); }
    void OnDeviceDisconnect() override { Add("OnDeviceDisconnect"); }
    void OnInvalidateEnableCompleted(FT::EResult result, unsigned int partition) override;
    void OnInvalidatePartition(unsigned int partition) override;
    void OnInvalidateBank(unsigned int partition, unsigned int bank) override;
    void OnInvalidateFile(unsigned int partition, unsigned int bank, unsigned int location) override;
    void OnSetFocusCompleted(FT::EResult result, const wxString& text) override;
    void OnSetCategoryCompleted(FT::EResult result, const wxString& text) override;
    void OnGetFocusCompleted(FT::EResult result, const SFileSpec& spec, const wxString& text) override;

private:
    SCall& Add(const std::string& name, int result = -1, const wxString& text = {},
               const SFileSpec& spec = {});
};

// The client on a port open on the simulated instrument.
class ClientTest : public ::testing::Test {
protected:
    explicit ClientTest(TestSupport::Sim::SModel model = TestSupport::Sim::CSimInstrument::DefaultModel());
    void SetUp() override;

    TestSupport::Sim::CSimInstrument& Instrument() { return m_sim.Instrument(); }
    TestSupport::Sim::SModel& Model() { return m_sim.Instrument().Model(); }
    TestSupport::Sim::CSimFileTransfer& Family();
    // Runs the event loop until the recorder holds `count` calls of that name.
    bool WaitFor(const std::string& name, int count = 1);
    // Reads the partitions and banks, then opens the partition.
    void Discover();
    void Open(unsigned int partition);
    // The requests of the file-transfer protocol the instrument received with that id.
    int Received(unsigned int messageId);

    TestSupport::Sim::CSimConnection m_sim;
    CRecorder m_recorder;
    std::unique_ptr<FT::CFileTransfer> m_client;
};

} // namespace FileTransferTest
