// A header click on the file list of a partition of 5,000 instrument files, for each
// column, from the order of another column: the sort and what the click does around it
// (sort marks, selection kept). The
// goal is under 50 ms per click on a quiet machine. Needs a display.
#include "lib/filemanager/gui/FileListCtrl.h"
#include "lib/product/Partition.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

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
};

// 5,000 files over 32 banks with names, versions, categories, sizes, dates and states
// that vary in no column's order.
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
            m_files.Add(file);
        }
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

} // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
