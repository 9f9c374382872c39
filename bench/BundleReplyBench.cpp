// One dependency reply of a bundle upload as the main thread handles it: the chosen program
// uses as many files as one dependency list can name (65,000), and the bundle feature takes
// the instrument's answer for it. The instrument is its cached file lists and takes the
// requests at once. Sounds are leaves, so the handler goes on to queue the upload of the
// whole bundle; layered programs keep dependencies of their own, so it asks for theirs.
#include "lib/filemanager/bundlefeature/Bundle.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/support/ScratchDir.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>

namespace {

namespace FM = Quarn::FileManager;
namespace FT = Dufa::Protocol::FileTransfer;
using FM::Feature::CBundle;
using FM::Feature::CFeatureBase;

constexpr uint32_t kSampLib = 0;
constexpr uint32_t kPrograms = 1;
const FM::SFileSpec kChosen(kPrograms, 0, 0);

// The instrument's cached partitions: the chosen program using its files, sounds by name or
// layered programs by address. Requests are counted and taken at once.
class CInstrument : public ProductTest::CConnection {
public:
    CInstrument(uint32_t count, bool layered) : CConnection({"Samp Lib", "Program"}) {
        Quarn::Protocol::FileTransfer::CPartInfo sounds;
        sounds.props.name = "Samp Lib";
        sounds.props.bankCount = 1;
        sounds.props.blockSize = 4096;
        sounds.props.banks[0].SetBankName("Bank A");
        sounds.props.banks[0].SetEntryCnt(count);
        sounds.freeBlocks = 2 * count;
        GetPartition(kSampLib)->SetInfo(sounds);
        Quarn::Protocol::FileTransfer::CPartInfo programs;
        programs.props.name = "Program";
        programs.props.bankCount = 1;
        programs.props.flags[5] = true; // counted in locations
        programs.props.depsSupported = true;
        programs.props.banks[0].SetBankName("Programs");
        programs.props.banks[0].SetEntryCnt(count + 1);
        GetPartition(kPrograms)->SetInfo(programs);

        AddFile(kChosen, "Chosen");
        std::vector<FT::SDepSpec> deps;
        for (uint32_t i = 0; i < count; ++i) {
            const std::string name = (layered ? "Layer " : "Sound ") + std::to_string(i);
            if (layered) {
                deps.emplace_back(AddFile(FM::SFileSpec(kPrograms, 0, i + 1), name));
            } else {
                AddFile(FM::SFileSpec(kSampLib, 0, i), name);
                FT::SDepSpec& dep = deps.emplace_back();
                dep.partition = kSampLib;
                dep.status = 0;
                FT::SetName(dep.name, name.c_str());
            }
        }
        GetPartition(kPrograms)->PostExec_SetDeps(kChosen, FM::CFile::kDepsValid, deps);
    }

    EResult GetDependencyAsync(const FileSpecs& files) override {
        asked += files.size();
        return kSuccess;
    }
    EResult UploadAsync(const FileSpecs& files, EFolderMode, const Quarn::FileSystem::CFolder&) override {
        uploads += files.size();
        return kSuccess;
    }

    size_t asked = 0;
    size_t uploads = 0;

private:
    const FM::SFileSpec& AddFile(const FM::SFileSpec& spec, const std::string& name) {
        FM::CFile file(spec);
        file.GetMetaData().SetName(name);
        file.GetMetaData().SetSize(5000);
        GetPartition(spec.partition)->AddFile(file);
        return spec;
    }
};

// Keeps the last status and whether an error box was asked for, and shows nothing.
class COwner : public FM::Feature::IFeature {
public:
    void Feature_OnStarted(CFeatureBase*) override {}
    void Feature_OnCompleted(CFeatureBase*) override {}
    void Feature_SetStatusLabel(CFeatureBase*, const wxString& text) override { status = text; }
    void Feature_ShowErrorDialog(CFeatureBase*, const wxString& message, const wxString&) override {
        error = message;
    }
    bool Feature_SetProgress(CFeatureBase*, const FM::ICallback::SInfo&) override { return false; }
    void Feature_CancelEnable(CFeatureBase*, bool) override {}
    void Feature_SetFocus(CFeatureBase*, const std::vector<FM::SFileSpec>&) override {}

    wxString status;
    wxString error;
};

void OneDependencyReply(benchmark::State& state) {
    wxInitializer toolkit;
    const bool layered = state.range(0) != 0;
    const auto count = static_cast<uint32_t>(state.range(1));
    CInstrument instrument(count, layered);
    FileManagerTest::CInstalledModel model(instrument);
    TestSupport::CScratchDir scratch;
    const FM::CLocalFilePtr archive = FM::CLocalFile::S_GetPtr(wxString::FromUTF8(scratch / "Chosen.vbnd"));
    COwner owner;
    // What the handler has left to the instrument once it is done.
    const size_t requests = layered ? count : count + 1;
    const uint32_t next = layered ? CBundle::kStateUploadDeps : CBundle::kStateUploading;
    for (auto _ : state) {
        state.PauseTiming();
        {
            CBundle bundle(instrument, owner, FM::Feature::kSampleSupport_Yes);
            instrument.asked = instrument.uploads = 0;
            if (bundle.Upload({kChosen}, archive, 0) != CBundle::kSuccess) {
                state.SkipWithError("the upload did not start");
                break;
            }
            state.ResumeTiming();
            bundle.OnCommandCompleted(FM::ICallback::SCmdInfo(kPrograms, FM::ICallback::kCmdGetDependency,
                                                              FM::ICallback::kSuccess, kChosen, {}, {}));
            state.PauseTiming();
            const size_t made = layered ? instrument.asked - 1 : instrument.uploads;
            if (bundle.GetState() != next || made != requests || !owner.error.empty()) {
                const std::string why =
                    ("the reply was not handled: " + owner.status + owner.error).utf8_string();
                state.SkipWithError(why.c_str());
                break;
            }
        }
        state.ResumeTiming();
    }
}

BENCHMARK(OneDependencyReply)
    ->ArgNames({"layered", "deps"})
    ->ArgsProduct({{0, 1}, {4000, 16000, 65000}})
    ->Unit(benchmark::kMillisecond);

} // namespace
