#include "tests/lib/protocol/filetransfer/ClientFixture.h"

#include "tests/support/siminstrument/SimFileTransfer.h"

namespace FileTransferTest {

int CRecorder::Count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const SCall& call) { return call.name == name; }));
}

const SCall& CRecorder::Last(const std::string& name) const {
    for (auto call = calls.rbegin(); call != calls.rend(); ++call)
        if (call->name == name)
            return *call;
    ADD_FAILURE() << "no call " << name;
    static const SCall none;
    return none;
}

std::vector<std::string> CRecorder::Names() const {
    std::vector<std::string> names;
    for (const SCall& call : calls)
        names.push_back(call.name);
    return names;
}

SCall& CRecorder::Add(const std::string& name, int result, const wxString& text, const SFileSpec& spec) {
    SCall& call = calls.emplace_back();
    call.name = name;
    call.result = result;
    call.text = text;
    call.spec = spec;
    return call;
}

int CRecorder::OnDownloadProgress(double percent, double rate) {
    SCall& call = Add("OnDownloadProgress");
    call.value = percent;
    call.rate = rate;
    return progressAnswer(percent);
}

void CRecorder::OnDownloadFileCreateLocationChange(const SFileSpec& requested, const SFileSpec& actual) {
    Add("OnDownloadFileCreateLocationChange", -1, {}, actual).file.SetSpec(requested);
}

void CRecorder::OnDownloadCompleted(FT::EResult result, const SFileSpec& spec, double rate,
                                    const wxString& text) {
    Add("OnDownloadCompleted", result, text, spec).rate = rate;
}

int CRecorder::OnUploadProgress(double percent, double rate) {
    SCall& call = Add("OnUploadProgress");
    call.value = percent;
    call.rate = rate;
    return progressAnswer(percent);
}

void CRecorder::OnUploadCompleted(FT::EResult result, const SFileSpec& spec, double rate,
                                  const wxString& text) {
    Add("OnUploadCompleted", result, text, spec).rate = rate;
}

void CRecorder::OnDeleteCompleted(FT::EResult result, const wxString& text) {
    Add("OnDeleteCompleted", result, text);
}

void CRecorder::OnConvertCompleted(FT::EResult result, const SFileSpec& spec, const wxString& text) {
    Add("OnConvertCompleted", result, text, spec);
}

int CRecorder::OnEraseProgress(double percent, double rate) {
    SCall& call = Add("OnEraseProgress");
    call.value = percent;
    call.rate = rate;
    return progressAnswer(percent);
}

void CRecorder::OnEraseCompleted(FT::EResult result, unsigned int total, unsigned int erased, double rate,
                                 const wxString& text) {
    SCall& call = Add("OnEraseCompleted", result, text);
    call.total = total;
    call.erased = erased;
    call.rate = rate;
}

void CRecorder::OnResetSent(FT::EResult result, const wxString& text) {
    Add("OnResetSent", result, text);
}

void CRecorder::OnContentVersion(unsigned int version) {
    Add("OnContentVersion").value = version;
}

void CRecorder::OnBeginSent(FT::EResult result, unsigned int partition, const wxString& text) {
    Add("OnBeginSent", result, text, SFileSpec(partition));
}

void CRecorder::OnEndSent(FT::EResult result, unsigned int partition, const wxString& text) {
    Add("OnEndSent", result, text, SFileSpec(partition));
}

void CRecorder::OnMoveCompleted(FT::EResult result, const SFileSpec& spec, const wxString& text) {
    Add("OnMoveCompleted", result, text, spec);
}

void CRecorder::OnRenameCompleted(FT::EResult result, const SFileSpec& spec, const wxString& text) {
    Add("OnRenameCompleted", result, text, spec);
}

void CRecorder::OnSwapCompleted(FT::EResult result, const wxString& text) {
    Add("OnSwapCompleted", result, text);
}

void CRecorder::OnCopyCompleted(FT::EResult result, const SFileSpec& spec, const wxString& text) {
    Add("OnCopyCompleted", result, text, spec);
}

void CRecorder::OnPartitionList(FT::EResult result, const FT::CPartInfo*, int count, const wxString& text) {
    Add("OnPartitionList", result, text).total = static_cast<unsigned int>(count);
}

void CRecorder::OnPartitionState(FT::EResult result, const FT::CPartInfo& info, const wxString& text) {
    Add("OnPartitionState", result, text).total = info.fileCount;
}

void CRecorder::OnPartitionState(FT::EResult result, const FT::CFilePtrList& files, const FT::CPartInfo& info,
                                 const wxString& text) {
    SCall& call = Add("OnPartitionStateAndFiles", result, text);
    call.total = info.fileCount;
    for (auto file = files.Begin(); file != files.End(); ++file)
        call.files.push_back(*file->second);
}

void CRecorder::OnFileInfoCompleted(FT::EResult result, const FT::CFile& file, const wxString& text) {
    Add("OnFileInfoCompleted", result, text, file.GetSpec()).file = file;
}

void CRecorder::OnGetDependency(FT::EResult result, const SFileSpec& spec,
                                const std::vector<FT::SDepSpec>& deps, const wxString& text) {
    Add("OnGetDependency", result, text, spec).deps = deps;
}

void CRecorder::OnSetDependency(FT::EResult result, const SFileSpec& spec, const wxString& text) {
    Add("OnSetDependency", result, text, spec);
}

void CRecorder::OnError(const wxString& text, const wxString& details) {
    EXPECT_EQ(text, details);
    Add("OnError", -1, text);
}

void CRecorder::OnInvalidateEnableCompleted(FT::EResult result, unsigned int partition) {
    Add("OnInvalidateEnableCompleted", result, {}, SFileSpec(partition));
}

void CRecorder::OnInvalidatePartition(unsigned int partition) {
    Add("OnInvalidatePartition", -1, {}, SFileSpec(partition));
}

void CRecorder::OnInvalidateBank(unsigned int partition, unsigned int bank) {
    Add("OnInvalidateBank", -1, {}, SFileSpec(partition, bank));
}

void CRecorder::OnInvalidateFile(unsigned int partition, unsigned int bank, unsigned int location) {
    Add("OnInvalidateFile", -1, {}, SFileSpec(partition, bank, location));
}

void CRecorder::OnSetFocusCompleted(FT::EResult result, const wxString& text) {
    Add("OnSetFocusCompleted", result, text);
}

void CRecorder::OnSetCategoryCompleted(FT::EResult result, const wxString& text) {
    Add("OnSetCategoryCompleted", result, text);
}

void CRecorder::OnGetFocusCompleted(FT::EResult result, const SFileSpec& spec, const wxString& text) {
    Add("OnGetFocusCompleted", result, text, spec);
}

ClientTest::ClientTest(TestSupport::Sim::SModel model) : m_sim(std::move(model)) {}

void ClientTest::SetUp() {
    ASSERT_TRUE(m_sim.Connect());
    m_client = std::make_unique<FT::CFileTransfer>(&m_sim.Port(), &m_recorder);
    ASSERT_EQ(m_recorder.Count("OnDeviceConnect"), 1) << "a client made on an open port is told so";
    m_client->SetProtocolVersion(static_cast<int>(Model().protocols[Dufa::Port::kProtocolFileTransfer]));
}

TestSupport::Sim::CSimFileTransfer& ClientTest::Family() {
    return Instrument().Family<TestSupport::Sim::CSimFileTransfer>();
}

bool ClientTest::WaitFor(const std::string& name, int count) {
    return m_sim.WaitFor([&] { return m_recorder.Count(name) >= count; });
}

void ClientTest::Discover() {
    const int before = m_recorder.Count("OnPartitionList");
    ASSERT_EQ(m_client->GetPartitionListAsync(), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnPartitionList", before + 1));
    ASSERT_EQ(m_recorder.Last("OnPartitionList").result, FT::kSuccess);
}

void ClientTest::Open(unsigned int partition) {
    const int before = m_recorder.Count("OnBeginSent");
    ASSERT_EQ(m_client->SendBeginAsync(partition), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnBeginSent", before + 1));
    ASSERT_EQ(m_recorder.Last("OnBeginSent").result, FT::kSuccess);
}

int ClientTest::Received(unsigned int messageId) {
    const auto& received = m_sim.Instrument().Received();
    return static_cast<int>(std::count_if(received.begin(), received.end(), [&](const auto& request) {
        return request.protocolId == Dufa::Port::kProtocolFileTransfer && request.messageId == messageId;
    }));
}

} // namespace FileTransferTest
