/*
 * Turns each callback of the file-transfer client into an SCall appended to one list, which tests
 * then query by name. The handlers go through Add, which stores the name, result, text and spec,
 * and they fill in further fields through the reference it returns. Arguments without a field of
 * their own are folded into a shared one, such as a partition number into the spec. Progress
 * handlers also pass the test's answer back to the client.
 */
#include "tests/support/siminstrument/FileTransferRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace TestSupport::Sim {

// Names are compared exactly, so a misspelt name gives 0 and not an error.
int CRecorder::Count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const SCall& call) { return call.name == name; }));
}

// Searches from the newest call backwards. The reference points into calls, so a callback recorded
// later may invalidate it; copy the SCall if the event loop runs in between.
const SCall& CRecorder::Last(const std::string& name) const {
    for (auto call = calls.rbegin(); call != calls.rend(); ++call)
        if (call->name == name)
            return *call;
    ADD_FAILURE() << "no call " << name;
    // The failure above is not fatal and the caller goes on, so it needs something valid to read:
    // a default call with an empty name and result -1.
    static const SCall none;
    return none;
}

std::vector<std::string> CRecorder::Names() const {
    std::vector<std::string> names;
    for (const SCall& call : calls)
        names.push_back(call.name);
    return names;
}

// The returned reference holds only until the next Add, since growing the vector may move its
// elements. Handlers therefore finish filling one call before anything else is recorded.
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
    // The call is recorded before the answer is asked for, so a progressAnswer that looks at calls
    // finds this one as the last.
    return progressAnswer(percent);
}

void CRecorder::OnDownloadFileCreateLocationChange(const SFileSpec& requested, const SFileSpec& actual) {
    // Two specs arrive but SCall has one spec field: the actual location goes there, and the
    // requested one into the spec of the call's file.
    Add("OnDownloadFileCreateLocationChange", -1, {}, actual).file.SetSpec(requested);
}

void CRecorder::OnDownloadCompleted(Client::EResult result, const SFileSpec& spec, double rate,
                                    const wxString& text) {
    Add("OnDownloadCompleted", result, text, spec).rate = rate;
}

int CRecorder::OnUploadProgress(double percent, double rate) {
    SCall& call = Add("OnUploadProgress");
    call.value = percent;
    call.rate = rate;
    return progressAnswer(percent);
}

void CRecorder::OnUploadCompleted(Client::EResult result, const SFileSpec& spec, double rate,
                                  const wxString& text) {
    Add("OnUploadCompleted", result, text, spec).rate = rate;
}

void CRecorder::OnDeleteCompleted(Client::EResult result, const wxString& text) {
    Add("OnDeleteCompleted", result, text);
}

void CRecorder::OnConvertCompleted(Client::EResult result, const SFileSpec& spec, const wxString& text) {
    Add("OnConvertCompleted", result, text, spec);
}

int CRecorder::OnEraseProgress(double percent, double rate) {
    SCall& call = Add("OnEraseProgress");
    call.value = percent;
    call.rate = rate;
    return progressAnswer(percent);
}

void CRecorder::OnEraseCompleted(Client::EResult result, unsigned int total, unsigned int erased, double rate,
                                 const wxString& text) {
    SCall& call = Add("OnEraseCompleted", result, text);
    call.total = total;
    call.erased = erased;
    call.rate = rate;
}

void CRecorder::OnResetSent(Client::EResult result, const wxString& text) {
    Add("OnResetSent", result, text);
}

void CRecorder::OnContentVersion(unsigned int version) {
    // The version shares the field that holds the percentage in progress calls; a double holds any
    // 32-bit version exactly.
    Add("OnContentVersion").value = version;
}

void CRecorder::OnBeginSent(Client::EResult result, unsigned int partition, const wxString& text) {
    // The partition number is kept as a spec made from it alone, so tests compare it with
    // SFileSpec(partition).
    Add("OnBeginSent", result, text, SFileSpec(partition));
}

void CRecorder::OnEndSent(Client::EResult result, unsigned int partition, const wxString& text) {
    Add("OnEndSent", result, text, SFileSpec(partition));
}

void CRecorder::OnMoveCompleted(Client::EResult result, const SFileSpec& spec, const wxString& text) {
    Add("OnMoveCompleted", result, text, spec);
}

void CRecorder::OnRenameCompleted(Client::EResult result, const SFileSpec& spec, const wxString& text) {
    Add("OnRenameCompleted", result, text, spec);
}

void CRecorder::OnSwapCompleted(Client::EResult result, const wxString& text) {
    Add("OnSwapCompleted", result, text);
}

void CRecorder::OnCopyCompleted(Client::EResult result, const SFileSpec& spec, const wxString& text) {
    Add("OnCopyCompleted", result, text, spec);
}

void CRecorder::OnPartitionList(Client::EResult result, const Client::CPartInfo*, int count,
                                const wxString& text) {
    // Only the number of partitions is kept; the array of infos is not read.
    Add("OnPartitionList", result, text).total = static_cast<unsigned int>(count);
}

void CRecorder::OnPartitionState(Client::EResult result, const Client::CPartInfo& info,
                                 const wxString& text) {
    Add("OnPartitionState", result, text).total = info.fileCount;
}

void CRecorder::OnPartitionState(Client::EResult result, const Client::CFilePtrList& files,
                                 const Client::CPartInfo& info, const wxString& text) {
    // Recorded under a name of its own, so that Count and Last can tell this overload from the one
    // without files.
    SCall& call = Add("OnPartitionStateAndFiles", result, text);
    call.total = info.fileCount;
    // The list's entries hold pointers to files. The files themselves are copied, so the record
    // does not depend on the list after the callback returns.
    for (auto file = files.Begin(); file != files.End(); ++file)
        call.files.push_back(*file->second);
}

void CRecorder::OnFileInfoCompleted(Client::EResult result, const Client::CFile& file, const wxString& text) {
    // The spec is stored twice, on its own and within the file, so tests can check it as they do
    // for other calls.
    Add("OnFileInfoCompleted", result, text, file.GetSpec()).file = file;
}

void CRecorder::OnGetDependency(Client::EResult result, const SFileSpec& spec,
                                const std::vector<Client::SDepSpec>& deps, const wxString& text) {
    Add("OnGetDependency", result, text, spec).deps = deps;
}

void CRecorder::OnSetDependency(Client::EResult result, const SFileSpec& spec, const wxString& text) {
    Add("OnSetDependency", result, text, spec);
}

void CRecorder::OnError(const wxString& text, const wxString& details) {
    // Beyond recording, this demands that both texts are equal, and a client error whose details
    // differ fails the running test. This is why only the text is stored.
    EXPECT_EQ(text, details);
    Add("OnError", -1, text);
}

void CRecorder::OnInvalidateEnableCompleted(Client::EResult result, unsigned int partition) {
    Add("OnInvalidateEnableCompleted", result, {}, SFileSpec(partition));
}

void CRecorder::OnInvalidatePartition(unsigned int partition) {
    Add("OnInvalidatePartition", -1, {}, SFileSpec(partition));
}

void CRecorder::OnInvalidateBank(unsigned int partition, unsigned int bank) {
    // The spec carries as many parts as the callback names: partition here, then bank, and for a
    // single file the location too.
    Add("OnInvalidateBank", -1, {}, SFileSpec(partition, bank));
}

void CRecorder::OnInvalidateFile(unsigned int partition, unsigned int bank, unsigned int location) {
    Add("OnInvalidateFile", -1, {}, SFileSpec(partition, bank, location));
}

void CRecorder::OnSetFocusCompleted(Client::EResult result, const wxString& text) {
    Add("OnSetFocusCompleted", result, text);
}

void CRecorder::OnSetCategoryCompleted(Client::EResult result, const wxString& text) {
    Add("OnSetCategoryCompleted", result, text);
}

void CRecorder::OnGetFocusCompleted(Client::EResult result, const SFileSpec& spec, const wxString& text) {
    Add("OnGetFocusCompleted", result, text, spec);
}

} // namespace TestSupport::Sim
