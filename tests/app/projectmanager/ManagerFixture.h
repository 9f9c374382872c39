/*
 * Builds a new project manager for each test on top of a fake host and a counting view, both
 * members of the fixture. The manager calls into these two while a test runs, and the test then
 * reads their public fields. Settings have to exist before the manager is created and are
 * destroyed after it. The helpers put real WAV and project files on disk, so opening, saving and
 * consolidating run against the file system.
 */
#pragma once

// A project manager on a host that records what the manager asks of the
// application, dialogs answered from a script, and helpers that write
// projects and audio files into a scratch folder.

#include "app/core/Registry.h"
#include "app/project/Project.h"
#include "app/project/ProjectFile.h"
#include "app/project/Settings.h"
#include "app/projectmanager/ProjectHost.h"
#include "app/projectmanager/ProjectManager.h"
#include "lib/foundation/filesystem/PathCompare.h"
#include "tests/app/audio/RenderFixture.h"
#include "tests/app/project/OpsFixture.h"
#include "tests/app/project/ProjectFixtures.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/init.h>
#include <wx/memconf.h>
#include <wx/utils.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace TestSupport {

class CTestHost : public IProjectHost {
public:
    CRegistry& GetRegistry() override { return registry; }
    wxString GetTempFolderPath() const override { return temp.Path().string(); }
    // The temporary folder itself counts as well as anything below it.
    bool IsTempFolderPath(const wxString& path) const override {
        return Quarn::FileSystem::IsSameOrBelow(temp.Path(), Quarn::FileSystem::ToStdPath(path));
    }
    wxWindow* GetTopWindow() const override { return nullptr; }
    wxString GetAppName() const override { return "Vesk Sample Editor"; }
    void SetMainWindowTitle(const wxString& text) override { title = text; }
    void EnableUserInput(bool enable) override { inputEnabled = enable; }
    void SetProgress(int percent) override { progress.push_back(percent); }
    void AddFileToHistory(const wxString& path) override { history.push_back(path); }

    // Declared before the registry, which is constructed from it; members are initialised in the
    // order of declaration.
    wxMemoryConfig config;
    CRegistry registry{config};
    CScratchDir temp; // the run's temporary folder
    wxString title;
    bool inputEnabled = true;
    // Keeps the whole sequence of reported values, so a test can look at the last one.
    std::vector<int> progress;
    std::vector<wxString> history;
};

// Counts what the manager passes on to the main view.
class CCountingView : public Project::IView {
public:
    void OnSynchronize(const Project::CProject&, const Project::CSync&) override { ++syncs; }
    void OnProjectOpen(const Project::CProject&) override { ++opens; }
    void OnProjectClose(const Project::CProject&) override { ++closes; }
    // Syncs can arrive through the event queue, so tests process pending events before they
    // compare this count.
    int syncs = 0;
    int opens = 0;
    int closes = 0;
};

class ManagerTest : public ::testing::Test {
protected:
    using EParamStroke = Project::EParamStroke;
    using EParamZone = Project::EParamZone;
    using SValue = Project::SValue;

    void SetUp() override {
        ASSERT_TRUE(m_wx.IsOk());
        // Comes before the manager, which may then rely on the settings from its construction on.
        CSettings::Create("Vesk Sample Editor", 436, 1616);
        manager = std::make_unique<CProjectManager>(&view, host);
    }
    void TearDown() override {
        // The manager goes first, while the settings, the view and the host still exist.
        manager.reset();
        CSettings::Destroy();
    }

    // Fetches the project on each call, because creating, opening or setting a project can put
    // another object behind it; don't keep the reference across such a call. The name equals the
    // namespace's, which works because lookup before :: ignores functions.
    Project::CProject& Project() { return manager->GetProjectRef(); }
    wxString InstrumentName() { return Project().Get(Project::EParamGlobal::m_name).GetText(); }
    void SetInstrumentName(const wxString& name) {
        Project().Set(Project::EParamGlobal::m_name, SValue(name));
    }

    // A short mono sine as a WAV file; its path.
    std::string WriteAudio(const std::filesystem::path& path, double frequency = 440.0) {
        // The length is 44100 samples whatever the frequency, so two files of different pitch have
        // the same size and differ only in content.
        WriteFileBytes(path, FloatWave(1, 44100, Sine(44100, frequency, 44100.0)));
        return path.string();
    }

    // A project file with the given media files and one zone per media file
    // holding one take of it; the path of the file.
    std::string WriteProjectFile(const std::string& path, const std::vector<std::string>& media) {
        Project::CProject project("written");
        project.Set(Project::EParamGlobal::m_name, SValue(wxString("Harp")));
        // Roots count up from 60, so the first file gets key 60, the second 61, and no two zones
        // share a key.
        int32_t root = 60;
        for (const std::string& file : media) {
            Project::CMediaFile& added = AddMedia(project, file);
            Project::CZone& zone = AddZone(project, root, root, root);
            ++root;
            Project::CStroke& stroke = AddStroke(project, zone, added.GetId());
            // Positions in rising order inside the 44100 samples that WriteAudio produces: 500,
            // 20000, 40000, 44100.
            for (const auto& [p, value] : {std::pair{EParamStroke::m_end, 44100.0},
                                           {EParamStroke::m_stop, 40000.0},
                                           {EParamStroke::m_startSecondary, 500.0},
                                           {EParamStroke::m_loopStart, 20000.0}})
                stroke.SetDirect(p, SValue(stroke.Get(p).GetType(), value));
        }
        project.SortDocument();
        // Changes the working directory of the whole process, and the folder must already exist.
        wxSetWorkingDirectory(std::filesystem::path(path).parent_path().string());
        Project::CProjectFile file(path);
        // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return void.
        EXPECT_EQ(file.OpenForWriting(true), Project::EFileResult::kSuccess);
        EXPECT_EQ(project.WriteTo(file), Project::EFileResult::kSuccess);
        EXPECT_EQ(file.Close(), Project::EFileResult::kSuccess);
        return path;
    }

    // A chooser's answer of one path.
    static wxArrayString Chosen(const wxString& path) {
        wxArrayString paths;
        paths.Add(path);
        return paths;
    }

    std::vector<wxString> MediaPaths() {
        std::vector<wxString> paths;
        for (auto it = Project().Media_CBegin(); it != Project().Media_CEnd(); ++it)
            paths.push_back((*it)->GetFullName());
        return paths;
    }

    // Declared first, so the toolkit is up before the members below are built and goes down after
    // they are destroyed.
    CToolkitUse m_wx;
    CTestHost host;
    CCountingView view;
    CScriptedDialogs dialogs;
    CScratchDir dir;
    std::unique_ptr<CProjectManager> manager;
};

} // namespace TestSupport
