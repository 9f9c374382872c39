// A backup of the instrument's files into an archive and the restore from it, through the
// protocol manager's backup feature against the simulated instrument, and the archive phase
// alone (zipping a prepared working folder, unpacking the archive). The size is the
// environment's VESK_BENCH_BACKUP_MB (default 1024), in files of 16 MB. Reports the time and
// how far the process's peak memory rose above what it held before the step; the simulated
// instrument keeps its own files in memory, which the restore counts as it writes them back.
// Runs on a display: the restore confirms its contents dialog.
#include "lib/filemanager/backup/Backup.h"
#include "lib/filemanager/backup/DlgBackupContents.h"
#include "lib/filemanager/feature/FeatureMakers.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/product/Product.h"
#include "lib/protocolmanager/ConnectionChecks.h"
#include "lib/protocolmanager/FeatureHandler.h"
#include "lib/protocolmanager/Manager.h"
#include "lib/usb/Settings.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/siminstrument/SimConnection.h"
#include "tests/support/siminstrument/SimInstrument.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Quarn::FileManager::Feature::CBackup;
using Quarn::FileManager::Feature::CDlgBackupContents;
using namespace Quarn::ProtocolManager;

// The registered family, the simulated model and the device spec all carry this id; they must
// agree for the manager to find the instrument and build its product model.
constexpr uint16_t kBenchId = 94;
// 16,777,216 bytes. The file count divides by this value shifted back to megabytes, so it should
// stay a whole number of them.
constexpr uint32_t kFileBytes = 16u << 20;

uint32_t SizeMB() {
    const char* text = std::getenv("VESK_BENCH_BACKUP_MB");
    // Text that is not a number reads as 0, which the file count later raises to one file.
    return text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : 1024;
}

// The process's peak resident memory in kB; Reset starts a new peak from what it holds now.
long PeakKB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}
long ResidentKB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}
void ResetPeak() {
    // Writing 5 makes the Linux kernel lower the peak to the current resident size. Without it a
    // step would report the peak of an earlier, larger one.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Stands in for a running main loop: it dispatches events on this thread until the condition holds
// or thirty minutes have passed. Work that reports back through events would make no progress if
// the caller merely slept.
bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        while (loop && loop->Pending())
            loop->Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        // The pause leaves the processor to other threads instead of spinning between checks.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more, so a condition that came true just at the deadline still counts as success.
    return done();
}

// A model with one sample library that takes part in backups.
class CBenchModel : public Quarn::Product::CProductBase {
public:
    CBenchModel() : CProductBase("Bench", Quarn::Product::SCaps{kBenchId, 100, 1}) {
        using namespace Quarn::Product;
        auto samples = std::make_unique<SPartition>(kPartitionSampLib, "Samp Lib", "sound");
        samples->fileSpecs.Add(CFileSpec(Quarn::FileSystem::CFileExtension("vsmp"),
                                         Quarn::FileSystem::CFileType::s_kVSMP, 100, 400, "4.00"));
        samples->isBackedUp = true;
        partitions["Samp Lib"] = std::move(samples);
        backupExt = Quarn::FileSystem::CFileExtension("vbk");
    }
};

// Counts the ready calls and keeps the last text shown. Status labels and error dialogs share one
// field, so a step can compare it with the success message and, on failure, report whatever text
// came last.
class CQuietApp : public ICallback {
public:
    void OnPartitionRegistration() override {}
    void OnUSBOpened(EResult) override {}
    void OnUSBClosed() override {}
    void OnProtocolNotSupported(const wxString&) override {}
    void OnReady(EResult) override { ++readies; }
    void OnBusy() override {}
    void OnShutdown() override {}
    void SetStatusLabel(const wxString& text, int) override { status = text; }
    void OnProtocolEvent(wxEvent&) override {}
    void OnErrorDialog(const wxString& text, const wxString&) override { status = text; }
    void OnPartitionCheck(unsigned, ECheckResult, const wxString&) override {}

    int readies = 0;
    wxString status;
};

// Drops the progress reports, so no drawing of a progress window enters the timings.
class CQuietProgress : public IProgress {
public:
    void OnStatusLabel(const wxString&) override {}
    void OnErrorDialog(const wxString&, const wxString&) override {}
    void OnCancelEnable(bool) override {}
    void OnSetFocus(const std::vector<Dufa::Protocol::FileTransfer::SFileSpec>&) override {}
    void OnSetView(unsigned, unsigned) override {}
    int32_t OnProgress(const SProgress&) override { return 0; }
};

// Presses Restore in the contents dialog once it is shown.
class CRestorePresser : public wxTimer {
public:
    // The timer repeats every 20 ms because the dialog does not exist yet when the presser is
    // made. Its ticks arrive through the event loop that the modal dialog runs.
    CRestorePresser() { Start(20); }
    void Notify() override {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CDlgBackupContents*>(window); dialog && dialog->IsModal()) {
                // Stopped before the click is queued, so that a later tick cannot press the button
                // a second time.
                Stop();
                wxCommandEvent click(wxEVT_BUTTON, CDlgBackupContents::kIdRestore);
                click.SetEventObject(dialog->FindWindow(CDlgBackupContents::kIdRestore));
                // Queued rather than handled at once: the dialog acts on it after Notify has
                // returned, not while the list of windows is being walked.
                dialog->GetEventHandler()->AddPendingEvent(click);
            }
    }
};

// The instrument with its files, the connected manager and the archive, shared by the steps.
class CBench {
public:
    // The process id in the folder's name keeps two runs at the same time from sharing archives.
    CBench() : m_folder(fs::temp_directory_path() / ("vesk-backup-bench-" + std::to_string(getpid()))) {
        fs::create_directories(m_folder);
        // The family, the backup feature and the USB settings are in place before the manager is
        // created, since it connects with them.
        Quarn::Product::g_product.RegisterFamily(
            kBenchId,
            {[](const Quarn::Product::SCaps&, std::unique_ptr<Quarn::Product::CProductBase>& model) {
                 model = std::make_unique<CBenchModel>();
                 return Quarn::Product::kResultOk;
             },
             nullptr});
        Quarn::FileManager::Feature::RegisterBackupFeature();
        Quarn::USB::SetVendorId(TestSupport::Sim::CSimConnection::kVendorId);
        // Short waits keep the connection from adding idle time before the first step.
        Quarn::USB::Timings().startupScan = std::chrono::milliseconds(5);
        Quarn::USB::Timings().openRetry = std::chrono::milliseconds(1);

        TestSupport::Sim::SModel model = TestSupport::Sim::CSimInstrument::DefaultModel();
        model.productId = kBenchId;
        model.protocols = {{6, 1}, {7, 0}, {12, 10}, {13, 0}};
        model.partitions[0].info.flags[8] = true;
        model.partitions[0].freeBlocks = 1u << 24;
        // The default of 1024 MB gives 64 files. A size of 100 gives 6, as the division rounds
        // down, and anything below 16 still gives one.
        const uint32_t files = std::max<uint32_t>(1, SizeMB() / (kFileBytes >> 20));
        model.partitions[0].banks[0].entryCount = files;
        for (uint32_t i = 0; i < files; ++i) {
            std::vector<uint8_t> data(kFileBytes);
            for (size_t b = 0; b < data.size(); b += 64)
                data[b] = static_cast<uint8_t>(b >> 6 ^ i);
            auto& file = model.AddFile({0, 0, i}, "Sound " + std::to_string(i), std::move(data));
            file.type = Quarn::FileSystem::CFileType::s_kVSMP.GetType();
            file.version = 200;
            file.date = 1600000000 + i;
        }
        // Counts what was really stored, not what was asked for: a requested 100 MB is reported as
        // 96.
        m_bytes = uint64_t{files} * kFileBytes;
        m_instrument = std::make_unique<TestSupport::Sim::CSimInstrument>(m_bus, std::move(model));
        m_instrument->Plug();
        const Quarn::USB::CDeviceSpec spec({kBenchId}, Dufa::USB::kInterfaceMain);
        // The manager is handed m_app and m_progress, which are members of this object and must
        // outlive it.
        m_manager = std::make_unique<CManager>(
            spec, kSpecFileTransfer | kSpecDisplay | kSpecMIDIX, kFeatureBackup, m_app, m_progress,
            Quarn::FileManager::SConfig(),
            [](Quarn::Port::CPortUSB* port, const Quarn::FileManager::SConfig& config,
               Quarn::FileManager::IFileCache* cache) {
                return std::make_unique<Quarn::FileManager::CFileManager>(port, config, cache);
            },
            m_bus->MakeBackend());
        // Returns with the feature present or after the time limit; Measure checks IsConnected
        // before it runs a step.
        RunUntil([&] { return m_app.readies > 0 && m_manager->GetFeatureHandler().Get(kFeatureBackup); });
    }
    ~CBench() {
        // The manager goes first, while the instrument it talks to still exists, and the folder is
        // removed once both are gone.
        m_manager.reset();
        m_instrument.reset();
        fs::remove_all(m_folder);
    }

    bool IsConnected() const { return m_manager->GetFeatureHandler().Get(kFeatureBackup) != nullptr; }
    // Call this only when IsConnected is true, because the pointer is dereferenced without a test.
    CBackup& Backup() { return dynamic_cast<CBackup&>(*m_manager->GetFeatureHandler().Get(kFeatureBackup)); }
    bool WaitIdle() {
        // Both must be idle: the job's own state and the manager that carries its transfers.
        return RunUntil([&] { return Backup().GetJobState() == CBackup::kJobIdle && m_manager->IsIdle(); });
    }
    wxString Path(const std::string& name) const { return wxString::FromUTF8((m_folder / name).string()); }
    uint64_t Bytes() const { return m_bytes; }
    // The live model, not a copy, so a change here alters what the instrument holds.
    TestSupport::Sim::SModel& Memory() { return m_instrument->Model(); }

    TestSupport::CScriptedDialogs script;
    CQuietApp m_app;

private:
    fs::path m_folder;
    uint64_t m_bytes = 0;
    // Declared ahead of the instrument and the manager, whose construction uses the bus.
    std::shared_ptr<Quarn::USB::CVirtualBus> m_bus = Quarn::USB::CVirtualBus::Create();
    std::unique_ptr<TestSupport::Sim::CSimInstrument> m_instrument;
    CQuietProgress m_progress;
    std::unique_ptr<CManager> m_manager;
};

// Gives the benchmark functions, which take just a state, access to the shared bench. Set only
// while the benchmarks run.
CBench* g_bench = nullptr;

// Times one step and reports its rate and how far the peak memory rose above the start, also
// without the files the step stored in the simulated instrument's memory.
void Measure(benchmark::State& state, const std::function<bool()>& step, uint64_t stored = 0) {
    if (!g_bench->IsConnected()) {
        state.SkipWithError("the simulated instrument did not connect");
        return;
    }
    for (auto _ : state) {
        // The resident size is read before the peak is reset, and both before the clock starts, so
        // reading them is not timed.
        const long before = ResidentKB();
        ResetPeak();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = step();
        // The measured time reaches the report only for benchmarks registered with UseManualTime.
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["peak_rise_MB"] = double(PeakKB() - before) / 1024.0;
        // With 1024 MB stored and a rise of 1100 MB this shows 76. Steps that store nothing in the
        // instrument show the same value in both counters.
        state.counters["beyond_instrument_MB"] =
            double(PeakKB() - before) / 1024.0 - double(stored) / (1 << 20);
        if (!ok)
            state.SkipWithError(g_bench->m_app.status.utf8_string().c_str());
    }
    // The bytes of one pass, which is the total because each benchmark is registered for a single
    // iteration.
    state.SetBytesProcessed(int64_t(g_bench->Bytes()));
    state.counters["data_MB"] = double(g_bench->Bytes()) / (1 << 20);
}

void BackupThroughInstrument(benchmark::State& state) {
    Measure(state, [] {
        // Backup takes no path, so the archive's name is supplied beforehand as the answer to its
        // file dialog.
        g_bench->script.files.push_back(wxArrayString(1, g_bench->Path("Bench.vbk")));
        // A successful return is not the end of the job. The step waits for idle and then compares
        // the final text, so a job that ended with another message counts as failed.
        return g_bench->Backup().Backup() == CBackup::kSuccess && g_bench->WaitIdle() &&
               g_bench->m_app.status == "Backup completed successfully.";
    });
}

void ZipPreparedFolder(benchmark::State& state) {
    const wxString folder = g_bench->Path("prepared");
    // Needs the archive written by BackupThroughInstrument. Unpacking it here, outside Measure,
    // keeps it out of the zipping time.
    if (g_bench->Backup().Extract(g_bench->Path("Bench.vbk"), folder) != CBackup::kSuccess) {
        state.SkipWithError("the archive did not unpack");
        return;
    }
    Measure(state, [&] {
        return g_bench->Backup().Compress(g_bench->Path("Again.vbk"), folder) == CBackup::kSuccess;
    });
    Quarn::FileSystem::Fix_RemoveDirRecursive(folder);
}

void UnzipArchive(benchmark::State& state) {
    const wxString folder = g_bench->Path("unpacked");
    // Reads the archive that ZipPreparedFolder wrote, so that benchmark must have run first.
    Measure(state, [&] {
        return g_bench->Backup().Extract(g_bench->Path("Again.vbk"), folder) == CBackup::kSuccess;
    });
    Quarn::FileSystem::Fix_RemoveDirRecursive(folder);
}

void RestoreIntoEmptiedInstrument(benchmark::State& state) {
    // Emptied before Measure takes its baseline, so the memory freed here does not hide what the
    // restore adds.
    g_bench->Memory().partitions[0].banks[0].files.clear();
    const auto restore = [] {
        // Must exist before Restore is called, because the contents dialog blocks that call until
        // its button is pressed.
        CRestorePresser presser;
        return g_bench->Backup().Restore(g_bench->Path("Bench.vbk")) == CBackup::kSuccess &&
               g_bench->WaitIdle() && g_bench->m_app.status == "Restore completed successfully.";
    };
    Measure(state, restore, g_bench->Bytes());
}

// Benchmarks run in the order of registration, and these depend on it: the first two write
// archives that the later ones read.
BENCHMARK(BackupThroughInstrument)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(ZipPreparedFolder)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(UnzipArchive)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(RestoreIntoEmptiedInstrument)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new wxApp);
    // wxEntryStart sets up the toolkit without entering its main loop, which leaves control with
    // this function.
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->CallOnInit();
    // No loop is run here, but RunUntil dispatches through the active one and would find none
    // without this line.
    wxEventLoopBase::SetActive(new wxGUIEventLoop);
    benchmark::Initialize(&argc, argv);
    {
        // The inner scope destroys the bench, with its manager and scripted dialogs, before
        // wxEntryCleanup takes the toolkit down.
        CBench bench;
        g_bench = &bench;
        benchmark::RunSpecifiedBenchmarks();
        g_bench = nullptr;
    }
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
