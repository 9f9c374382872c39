// A header click on the file list of a partition of 5,000 instrument files, for each
// column, from the order of another column: the sort and what the click does around it
// (sort marks, selection kept); and a librarian pane of the same files filtered by a search
// text and listed again. The goal is under 50 ms per click and per search on a quiet
// machine. Needs a display.
#include "lib/filemanager/gui/FileListCtrl.h"
#include "lib/filemanager/gui/LibrarianCtrl.h"
#include "lib/product/Partition.h"
#include "lib/soundlibrary/SoundLibrary.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/srchctrl.h>

#include <memory>
#include <string>

namespace {

using namespace Quarn::FileManager::View;
using Quarn::Protocol::FileTransfer::CFile;

constexpr unsigned kFiles = 5000;
constexpr unsigned kBanks = 32;

// The pane of a partition whose files depend on nothing.
class CBenchPane : public IFileListCtrl {
public:
    wxDragResult OnFilesDropped(const SFileSpec&, wxFileDataObject*, wxDragResult) override {
        return wxDragNone;
    }
    wxDragResult OnListDataDropped(const SFileSpec&, IDListDataObject*, wxDragResult) override {
        return wxDragNone;
    }
    unsigned GetCurrentPartition() const override { return 0; }
    wxString GetCurrentPartitionName() const override { return "Samp Lib"; }
    unsigned GetCurrentBank() const override { return 0; }
    wxString GetBankName(unsigned bank) const override { return wxString::Format("Bank %u", bank + 1); }
    bool IsAllBanks() const override { return true; }
    bool IsOneBank() const override { return false; }
    void SetStatusLabel(const wxString&) override {}
    unsigned GetActualFileSize(unsigned size) const override { return (size + 4095) / 4096 * 4096; }
    wxString GetItemDepString(const CItem&, unsigned* count) const override {
        *count = 0;
        return wxString();
    }
    wxString GetItemRefString(const CItem&, unsigned* count) const override {
        *count = 0;
        return wxString();
    }
    Quarn::FileManager::ICommandEx& GetCmd() override { std::abort(); }
    wxString GetItemSelectedString(const CItem&) const override { return wxString(); }
    Quarn::CDialogsOf Dialogs() override { return m_loops.Dialogs(nullptr); }

private:
    Quarn::CLoopOwner m_loops;
};

// 5,000 files over 32 banks with names, versions, categories, sizes, dates and states
// that vary in no column's order.
void AddFiles(Quarn::Protocol::FileTransfer::CFilePtrList& files) {
    for (unsigned i = 0; i < kFiles; ++i) {
        const unsigned mix = (i * 7919u) % kFiles;
        auto* file = new CFile(SFileSpec(0, i % kBanks, i / kBanks));
        auto& meta = file->GetMetaData();
        meta.SetName(wxString::Format("%s Sound_%u", mix % 3 ? "Warm" : "bright", mix));
        meta.SetVersion(100 + mix % 300);
        meta.SetCategory(((mix % 19) << 16) | (mix % 5));
        meta.SetSize(1000 + mix * 37);
        meta.SetDate(wxDateTime(wxLongLong(1600000000000LL + mix * 86400000LL)));
        file->SetStatus(static_cast<Dufa::Protocol::FileTransfer::EFileStatus>(mix % 50 == 0 ? 2 : 0));
        file->SetFlag(static_cast<CFile::EFlag>(mix % 5));
        files.Add(file);
    }
}

class CBenchList {
public:
    CBenchList() : m_frame(new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1400, 800))) {
        m_list = new CFileListCtrl(&m_pane, m_frame, kFileListId, wxDefaultPosition, wxSize(1400, 800),
                                   wxLC_REPORT | wxLC_VIRTUAL);
        SConfig config;
        config.m_formatter = &m_partition;
        config.m_showColCategory = true;
        config.m_showColDate = true;
        m_list->SetConfig(config);
        CFileListCtrl::SProps props;
        props.m_dateOk = true;
        m_list->RefreshProps(props);
        AddFiles(m_files);
        wxArrayString headers;
        for (const char* header :
             {"Bank", "Location", "Name", "Info", "Version", "Category", "Size", "Date", ""})
            headers.Add(header);
        m_list->RefreshList(&headers, m_files, false, false);
        m_list->Enable(true);
    }
    ~CBenchList() {
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
        m_files.Free();
    }
    CFileListCtrl& List() { return *m_list; }

private:
    CBenchPane m_pane;
    Quarn::Product::SPartition m_partition{Quarn::Product::kPartitionSampLib, "Samp Lib", "sound"};
    Quarn::Protocol::FileTransfer::CFilePtrList m_files;
    wxFrame* m_frame;
    CFileListCtrl* m_list;
};

void BM_HeaderClick(benchmark::State& state) {
    CBenchList bench;
    const auto column = static_cast<EColumn>(state.range(0));
    // Each click starts from the order of another column, as a user's click does.
    const EColumn other = column == kColName ? kColSize : kColName;
    for (auto _ : state) {
        state.PauseTiming();
        bench.List().OnColumnClick(other);
        state.ResumeTiming();
        bench.List().OnColumnClick(column);
    }
    state.SetLabel(std::to_string(kFiles) + " files");
}
BENCHMARK(BM_HeaderClick)->DenseRange(kColBank, kColDownloadState)->Unit(benchmark::kMillisecond);

// A pane of the partition's 5,000 files: a search text filters them, and the empty text
// lists them all again.
void BM_PaneSearch(benchmark::State& state) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1400, 800));
    auto* pane = new CLibrarianCtrl(frame, wxID_ANY, nullptr);
    const Quarn::Product::SPartition partition{Quarn::Product::kPartitionSampLib, "Samp Lib", "sound"};
    SConfig config;
    config.m_formatter = &partition;
    config.m_showColCategory = true;
    pane->SetConfig(config);
    pane->SetPartition(0);
    Quarn::Protocol::FileTransfer::CPartInfo info;
    info.index = 0;
    info.props.name = "Samp Lib";
    info.props.bankCount = kBanks;
    info.props.blockSize = 4096;
    for (unsigned bank = 0; bank < kBanks; ++bank)
        info.props.banks[bank].SetEntryCnt(kFiles / kBanks + 1);
    Quarn::Protocol::FileTransfer::CFilePtrList files;
    AddFiles(files);
    pane->OnPartitionState(0, Quarn::FileManager::ICallback::kSuccess, info, files, wxString(), false);
    files.Free();
    for (auto _ : state) {
        pane->GetSearchCtrl().ChangeValue("sound_1");
        pane->DoSearch();
        pane->GetSearchCtrl().ChangeValue(wxString());
        pane->DoSearch();
    }
    state.SetLabel(std::to_string(kFiles) + " files, " + std::to_string(pane->GetMatchCount()) +
                   " listed again");
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(BM_PaneSearch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The pane started the sound library, whose job thread must end before the toolkit does.
    Quarn::SoundLibrary::CSoundLibrary::S_Destroy();
    wxEntryCleanup();
    return 0;
}
