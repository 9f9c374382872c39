// The encode engine on a small project: generated and downloaded into the simulated
// instrument with the application states, texts and progress of each step; generate only;
// every way a generation ends early, each leaving the sample file that stood at the output
// path before; the size of the file on disk when a project opens.
#include "Src/Framework/ProgressPnl.h"
#include "Src/Tab/Encode/SampleFiles.h"
#include "app/project/Instrument.h"
#include "tests/Src/Tab/Encode/EngineFixture.h"
#include "tests/app/audio/RenderFixture.h"
#include "tests/support/GuiEnvironment.h"

#include <wx/filename.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace EngineTest;

constexpr EAppState kNone = kAppStateCnt;

class EncodeEngineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BuildProject();
        name = Name();
        path = name->GetInstrumentName();
    }
    bool Generate(bool transfer) {
        states.seen.clear();
        return engine->EncodeAndDownloadAsync(Codec(), *name, transfer, &receiver);
    }
    // The states the progress sent, only those that carry a state change or a message.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const std::string& seen : states.seen)
            if (seen.find(" - ") == std::string::npos || seen.rfind("- ", 0) != 0)
                if (steps.empty() || steps.back() != seen)
                    steps.push_back(seen);
        return steps;
    }
    // The progress values sent while in the state.
    std::vector<int> Progress(EAppState state) const {
        std::vector<int> values;
        for (const std::string& seen : states.seen)
            if (seen.rfind(std::to_string(state) + " ", 0) == 0 && seen.back() != '-')
                values.push_back(std::stoi(seen.substr(seen.rfind(' ') + 1)));
        return values;
    }
    bool Heard(const std::string& step) const {
        return std::find(states.seen.begin(), states.seen.end(), step) != states.seen.end();
    }
    // A sample file that stood at the output path before the generation.
    void WriteEarlierFile() { TestSupport::WriteFileBytes(path.utf8_string(), "earlier sample"); }
    void ExpectEarlierFileIntact() {
        std::string bytes;
        if (wxFileExists(path))
            bytes = TestSupport::ReadFileBytes(path.utf8_string());
        EXPECT_EQ(bytes, "earlier sample");
    }
    // Presses Cancel of the progress panel at the first progress report at or above the value.
    void CancelAt(int value) {
        states.onState = [this, value](const CEventAppState& event) {
            if (event.IsProgress() && event.GetProgress() >= value && event.GetProgress() > 0)
                panel->Cancel();
        };
    }

    // The namings of the sample files of every format under the project's name, as a reopen looks
    // at them.
    std::vector<Codec::CEncodeName> Namings() {
        std::vector<Codec::CEncodeName> names;
        for (const int row : {0, 3, 4})
            names.push_back(*Name("Cello_Soft 4.2", row));
        return names;
    }

    std::unique_ptr<Codec::CEncodeName> name;
    wxString path;
};

TEST_F(EncodeEngineTest, GeneratesAndDownloadsTheProjectAndSelectsTheNewSample) {
    // The first version of the file-transfer protocol that selects files.
    SModel model = Instrument();
    model.protocols[Dufa::Port::kProtocolFileTransfer] = 4;
    Connect(model);
    ASSERT_TRUE(Generate(true));
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"started"});
    ASSERT_TRUE(WaitForIdle());
    Settle();

    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"started", "completed 0 " + Text(path)}));
    EXPECT_TRUE(Heard("2 Buffering... 0"));
    EXPECT_TRUE(Heard("2 Generating... -"));
    EXPECT_TRUE(Heard("3 Generate completed. -"));
    EXPECT_TRUE(Heard("4 Initiating file transfer... 0"));
    EXPECT_EQ(states.seen.back(), "5 Download completed successfully. 100");
    const std::vector<int> generating = Progress(kAppStateGenerating);
    ASSERT_FALSE(generating.empty());
    EXPECT_TRUE(std::is_sorted(generating.begin(), generating.end()));
    EXPECT_GE(generating.back(), 50);
    EXPECT_LE(generating.back(), 100);
    EXPECT_EQ(StatusText(), "Download completed successfully.");
    EXPECT_EQ(engine->GetPhase(), CEncodeEngine::kIdle);

    // The instrument holds the bytes of the file on disk, and selected it.
    const std::vector<std::string> samples = InstrumentSamples();
    ASSERT_EQ(samples.size(), 1u);
    const SFileSpec focus = m_sim->Instrument().Model().focus;
    EXPECT_EQ(samples[0],
              std::to_string(focus.bank) + "/" + std::to_string(focus.location) + " Cello_Soft 4.2");
    EXPECT_EQ(InstrumentBytes(SFileSpec(kSampLib, focus.bank, focus.location)), Payload(path));
    // The size of the generated sample.
    EXPECT_GT(project->System_Get(Project::EParamSystem::vsmpSize).GetNumber(), 0.0);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(EncodeEngineTest, AnInstrumentWithoutSelectionOfFilesGetsTheSampleUnselected) {
    SModel model = Instrument();
    model.protocols[Dufa::Port::kProtocolFileTransfer] = 3;
    Connect(model);
    const SFileSpec before = m_sim->Instrument().Model().focus;
    ASSERT_TRUE(Generate(true));
    ASSERT_TRUE(WaitForIdle());
    Settle();
    EXPECT_EQ(states.seen.back(), "5 Download completed successfully. 100");
    EXPECT_EQ(InstrumentSamples().size(), 1u);
    EXPECT_EQ(m_sim->Instrument().Model().focus, before);
}

// The instrument pulled out at each step of a transfer that replaces an older version: the status
// line says what became of the sample.
TEST_F(EncodeEngineTest, AnUnplugMidTransferSaysHowFarTheSampleCame) {
    using namespace Dufa::Protocol::FileTransfer;
    const struct {
        const char* step;
        unsigned request;
        const char* status;
    } cases[] = {
        {"the older version's deletion", kReqFileDelete, "Not sent: the instrument was disconnected."},
        {"the file's writing", kReqFileWrite, "Transfer lost: the instrument was disconnected."},
        {"the selection", kReqFileSetFocus, "Sent, not selected: instrument disconnected."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        SModel model = Instrument();
        model.protocols[Dufa::Port::kProtocolFileTransfer] = 4;
        TestSupport::Sim::SFile& older =
            model.AddFile({kSampLib, 0, 5}, "Cello_Soft 4.2", std::vector<uint8_t>(100, 's'));
        older.type = Quarn::FileSystem::CFileType::s_kVSMP.GetType();
        older.version = 405;
        Connect(model);
        m_sim->Instrument().Inject(Dufa::Port::kProtocolFileTransfer, c.request,
                                   TestSupport::Sim::SFault::Unplug());
        ASSERT_TRUE(Generate(true));
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_app.Heard("closed"); }));
        // As the main window passes the manager's notice on.
        engine->OnUSBClosed();
        EXPECT_EQ(Text(StatusText()), c.status);
        EXPECT_EQ(engine->GetPhase(), CEncodeEngine::kIdle);
        m_manager.reset();
        m_sim.reset();
    }
}

TEST_F(EncodeEngineTest, GenerateOnlyEndsWithTheFileOnDisk) {
    struct SCase {
        bool connect;
        bool transfer;
        const char* status;
    };
    const SCase cases[] = {
        {false, false, "Generate complete."},
        {false, true, "Generate complete. Not downloading since synth is not connected."},
        {true, false, "Generate complete."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.status);
        if (c.connect)
            Connect(Instrument());
        receiver.calls.clear();
        ASSERT_TRUE(Generate(c.transfer));
        ASSERT_TRUE(WaitForIdle());
        EXPECT_EQ(Text(StatusText()), c.status);
        EXPECT_EQ(receiver.calls, (std::vector<std::string>{"started", "completed 0 " + Text(path)}));
        EXPECT_TRUE(wxFileExists(path));
        // Connected, the state returns to idle; not connected it stays at generate complete.
        EXPECT_EQ(Progress::CProgress::S_Get()->GetAppState(),
                  c.connect ? kAppStateIdle : kAppStateGenerateComplete);
        if (c.connect) {
            EXPECT_TRUE(InstrumentSamples().empty());
        }
    }
}

TEST_F(EncodeEngineTest, AProjectWithoutEnabledZonesGeneratesNothing) {
    for (auto it = project->Zone_Begin(); it != project->Zone_End(); ++it)
        (*it)->Set(Project::EParamZone::m_isEnabled, Project::SValue(false));
    EXPECT_FALSE(Generate(true));
    EXPECT_EQ(states.seen, (std::vector<std::string>{"0 Nothing to generate. -", "7 No Zones Enabled -"}));
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"completed 0 none"});
    EXPECT_EQ(engine->GetPhase(), CEncodeEngine::kIdle);
    EXPECT_FALSE(wxFileExists(path));
}

TEST_F(EncodeEngineTest, CancelWhileTheStrokesAreMadeStopsWithoutABox) {
    WriteEarlierFile();
    CancelAt(1);
    EXPECT_FALSE(Generate(true));
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"started", "completed 0 none"}));
    EXPECT_EQ(Progress::CProgress::S_Get()->GetAppState(), kAppStateError);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(engine->GetPhase(), CEncodeEngine::kIdle);
    ExpectEarlierFileIntact();
}

TEST_F(EncodeEngineTest, CancelWhileEncodingEndsWithGenerateCancelled) {
    WriteEarlierFile();
    CancelAt(51);
    ASSERT_TRUE(Generate(true));
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"started", "completed 1 none"}));
    EXPECT_EQ(StatusText(), "Generate cancelled.");
    EXPECT_EQ(Progress::CProgress::S_Get()->GetAppState(), kAppStateError);
    EXPECT_TRUE(boxes.boxes.empty());
    ExpectEarlierFileIntact();
}

TEST_F(EncodeEngineTest, AnOutputFolderThatCannotBeWrittenIsNamedInABox) {
    name = std::make_unique<Codec::CEncodeName>(Codec(), wxString(dir / "missing folder"), "Cello_Soft 4.2");
    path = name->GetInstrumentName();
    EXPECT_FALSE(Generate(true));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Generate Failed");
    EXPECT_EQ(boxes.boxes[0].message,
              "Unable to open " + path +
                  ".\n\nPlease verify that the output folder is not read-only (such as a CD/DVD), and that "
                  "Cello_Soft 4.2.vsmp4 is not marked as read-only.\n\nIf this does not solve the problem, "
                  "please save your project in another folder and re-generate the instrument.");
    EXPECT_EQ(boxes.boxes[0].style, wxOK | wxICON_ERROR);
    EXPECT_EQ(StatusText(), "Generate failed: Unable to open " + path);
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"started", "completed 1 none"}));
    EXPECT_EQ(engine->GetPhase(), CEncodeEngine::kIdle);
}

TEST_F(EncodeEngineTest, ACodecFailureIsShownAndLeavesTheEarlierFile) {
    // A stroke of three channels, which the codec refuses.
    const std::string wide = dir / "wide.wav";
    TestSupport::WriteFileBytes(wide, TestSupport::FloatWave(3, 44100, std::vector<float>(3 * 44100, 0.25f)));
    Project::CStroke& first = **project->Zone_GetFromRootX(60)->Stroke_Begin();
    first.SetDirect(Project::EParamStroke::m_fileID,
                    Project::SValue(project->Media_Add(Project::CMediaFile(wide))));
    WriteEarlierFile();

    Generate(true);
    ASSERT_TRUE(WaitForIdle());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Generate Failed");
    EXPECT_EQ(StatusText(), "Generate failed: " + boxes.boxes[0].message);
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"started", "completed 1 none"}));
    EXPECT_EQ(Progress::CProgress::S_Get()->GetAppState(), kAppStateError);
    ExpectEarlierFileIntact();
}

TEST_F(EncodeEngineTest, ProgressOfTheEncoderFillsTheSecondHalf) {
    ASSERT_TRUE(engine->LockUI());
    EXPECT_FALSE(engine->LockUI());
    states.seen.clear();
    engine->OnProgress(40);
    EXPECT_EQ(states.seen, std::vector<std::string>{"0 - 70"});
    engine->UnLockUI();
    states.seen.clear();
    engine->OnProgress(40);
    EXPECT_TRUE(states.seen.empty());
}

// The sample file's checksum, stored in the project as the end of its generation stores it: the
// project is stamped then, after the file was written.
uint32_t StoreChecksumOf(Project::CProject& project, const wxString& path, uint32_t others = 0) {
    const uint32_t crc = SampleFiles::FileCrc(Quarn::FileManager::CLocalFile::S_GetPtr(path));
    Project::CScopedAccess access(project);
    project.Set(Project::EParamGlobal::m_crc, Project::SValue(crc));
    project.Set(Project::EParamGlobal::m_crcProj, Project::SValue(crc ^ others));
    return crc;
}

// Dates the file the seconds before the project's stamp.
void DateBeforeTheProject(const Project::CProject& project, const wxString& path, int seconds) {
    const wxDateTime earlier(static_cast<time_t>(project.Modify_GetTime() - seconds));
    ASSERT_TRUE(wxFileName(path).SetTimes(&earlier, &earlier, nullptr));
}

TEST_F(EncodeEngineTest, TheSizeIsTheFilesBytesAfterAGenerationATransferAndAReopen) {
    const auto size = [&] { return project->System_Get(Project::EParamSystem::vsmpSize).GetNumber(); };
    // The format a Korvo 2 takes, and the simulated instrument's, generated and transferred.
    const struct {
        int row;
        bool transfer;
    } cases[] = {{0, false}, {4, false}, {4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + (c.transfer ? " generated and transferred" : " generated"));
        name = Name("Cello_Soft 4.2", c.row);
        path = name->GetInstrumentName();
        if (c.transfer)
            Connect(Instrument());
        states.seen.clear();
        ASSERT_TRUE(engine->EncodeAndDownloadAsync(Codec(c.row), *name, c.transfer, &receiver));
        ASSERT_TRUE(WaitForIdle());
        ASSERT_EQ(Progress::CProgress::S_Get()->GetAppState(),
                  c.transfer ? kAppStateDownloadComplete : kAppStateGenerateComplete);
        const auto bytes = static_cast<double>(std::filesystem::file_size(path.utf8_string()));
        EXPECT_EQ(size(), bytes);
        StoreChecksumOf(*project, path);
        // As the project's reopen finds it, with its stamp a second after the file's.
        DateBeforeTheProject(*project, path, 1);
        engine->SetSizeLabel(0);
        engine->UpdateSizeFromFile(Namings());
        EXPECT_EQ(size(), bytes);
    }
}

TEST_F(EncodeEngineTest, TheSizeOnAReopenIsThatOfTheProjectsOwnSampleFileWhateverItsAge) {
    const auto size = [&] { return project->System_Get(Project::EParamSystem::vsmpSize).GetNumber(); };
    const wxString vsmp = Name("Cello_Soft 4.2", 0)->GetInstrumentName();
    const wxString vsmp4 = Name("Cello_Soft 4.2", 4)->GetInstrumentName();
    for (const int row : {0, 4}) {
        ASSERT_TRUE(
            engine->EncodeAndDownloadAsync(Codec(row), *Name("Cello_Soft 4.2", row), false, &receiver));
        ASSERT_TRUE(WaitForIdle());
    }
    const auto bytes = [](const wxString& file) {
        return static_cast<double>(std::filesystem::file_size(file.utf8_string()));
    };
    const uint32_t crc4 = SampleFiles::FileCrc(Quarn::FileManager::CLocalFile::S_GetPtr(vsmp4));

    // The file generated last, two hours older than the project.
    StoreChecksumOf(*project, vsmp, crc4);
    DateBeforeTheProject(*project, vsmp, 7200);
    engine->UpdateSizeFromFile(Namings());
    EXPECT_EQ(size(), bytes(vsmp));

    // Edited since: the record of the project's files names them still.
    {
        Project::CScopedAccess access(*project);
        project->Set(Project::EParamGlobal::m_crc, Project::SValue(Project::kNoCrc));
    }
    engine->SetSizeLabel(0);
    engine->UpdateSizeFromFile(Namings());
    EXPECT_NE(size(), 0.0);

    // The files another project generated: their checksums are none of this project's.
    const uint32_t crc = StoreChecksumOf(*project, vsmp, crc4);
    {
        Project::CScopedAccess access(*project);
        project->Set(Project::EParamGlobal::m_crc, Project::SValue(crc + 1));
        project->Set(Project::EParamGlobal::m_crcProj, Project::SValue(crc + 1));
    }
    engine->UpdateSizeFromFile(Namings());
    // The page reads "Size n/a".
    EXPECT_EQ(size(), 0.0);
}

} // namespace
