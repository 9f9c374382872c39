// The plan of a restore for one partition of 3,000 files: the archive's names checked for
// duplicates, the instrument files that go, and the swaps and moves that bring the files
// the archive shares with the instrument to their stored places. Half of the instrument's
// files sit far from where the archive keeps them, one in ten is not in the archive. No
// instrument and no transfers: the partition is a cached file list.
#include "lib/filemanager/backup/Backup.h"
#include "tests/lib/product/ConnectionStub.h"
#include "tests/support/ScratchDir.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>

namespace {

using Quarn::FileManager::CLocalFile;
using Quarn::FileManager::CLocalFileCollection;
using Quarn::FileManager::SFileSpec;
using Quarn::FileManager::Feature::CBackup;
using Quarn::FileManager::Feature::CFeatureBase;

constexpr uint32_t kFiles = 3000;

class CQuietOwner : public Quarn::FileManager::Feature::IFeature {
public:
    void Feature_OnStarted(CFeatureBase*) override {}
    void Feature_OnCompleted(CFeatureBase*) override {}
    void Feature_SetStatusLabel(CFeatureBase*, const wxString&) override {}
    void Feature_ShowErrorDialog(CFeatureBase*, const wxString&, const wxString&) override {}
    bool Feature_SetProgress(CFeatureBase*, const Quarn::FileManager::ICallback::SInfo&) override {
        return false;
    }
    void Feature_CancelEnable(CFeatureBase*, bool) override {}
    void Feature_SetFocus(CFeatureBase*, const std::vector<SFileSpec>&) override {}
};

void RestorePlanOf3000Files(benchmark::State& state) {
    ProductTest::CConnection connection({"Samp Lib"});
    Quarn::Protocol::FileTransfer::CPartInfo info;
    info.props.name = "Samp Lib";
    info.props.bankCount = 1;
    info.props.banks[0].SetEntryCnt(2 * kFiles);
    connection.GetPartition(0)->SetInfo(info);
    TestSupport::CScratchDir scratch;
    CLocalFileCollection archive;
    std::vector<SFileSpec> preferred;
    for (uint32_t i = 0; i < kFiles; ++i) {
        const std::string name = "Sound " + std::to_string(i);
        if (i % 10 != 9) {
            const std::string path = scratch / (name + ".vsmp");
            TestSupport::WriteFileBytes(path, "");
            archive.Add(CLocalFile::S_GetPtr(wxString::FromUTF8(path)));
            preferred.emplace_back(0, 0, i);
        }
        Quarn::Protocol::FileTransfer::CFile file(SFileSpec(0, 0, i % 2 ? kFiles + i : i));
        file.GetMetaData().SetName(name);
        connection.GetPartition(0)->AddFile(file);
    }
    CQuietOwner owner;
    CBackup backup(connection, owner, CBackup::SConfig());
    for (auto _ : state) {
        wxArrayString duplicates;
        CBackup::FileSpecs deletes, moveSources, moveTargets, swapSources, swapTargets;
        benchmark::DoNotOptimize(Quarn::FileManager::Feature::HasDuplicates(archive, duplicates));
        backup.Restore_BuildDeleteList(0, CBackup::SConfig::kModeByFile, archive, deletes);
        backup.Restore_BuildMoveAndSwapLists(0, CBackup::SConfig::kModeByFile, archive, preferred, deletes,
                                             &moveSources, &moveTargets, &swapSources, &swapTargets);
        state.counters["deletes"] = double(deletes.size());
        state.counters["moves_and_swaps"] = double(moveSources.size() + swapSources.size());
    }
}

BENCHMARK(RestorePlanOf3000Files)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    wxInitializer toolkit;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
