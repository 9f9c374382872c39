#pragma once

// The bundle feature through a protocol manager with the bundle bit against the simulated
// instrument: programs that use sounds and a layered program that uses sounds itself,
// bundles written on the computer by hand or by the upload, and the download wizard
// answered by synthesized mouse clicks.

#include "lib/filemanager/bundlefeature/Bundle.h"
#include "lib/filemanager/bundlefeature/DlgBundleDownload.h"
#include "lib/protocolmanager/FeatureHandler.h"
#include "tests/lib/filemanager/FeatureManagerFixture.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BundleTest {

using namespace ProtocolManagerTest;
using Quarn::FileManager::SFileSpec;
using Quarn::FileManager::Feature::CBundle;
using Quarn::FileManager::Feature::BundleDialog::CDlgBundleDownload;
using TestSupport::Sim::SFile;
namespace FT = Dufa::Protocol::FileTransfer;

constexpr uint32_t kSampLib = 0;
constexpr uint32_t kPrograms = 1;
inline const SFileSpec kEvening{kPrograms, 0, 0};
inline const SFileSpec kNight{kPrograms, 0, 1};
inline const SFileSpec kLayered{kPrograms, 0, 2};
inline const SFileSpec kStrings{kSampLib, 0, 0};
inline const SFileSpec kBrass{kSampLib, 0, 1};

FT::SDepSpec Dep(uint32_t partition, const char* name);

// Clicks the wizard's buttons in turn with the mouse, one each time the shown wizard is
// looked at, each click handled before the next look; the look runs before each click.
class CWizardClicker : public wxTimer {
public:
    CWizardClicker(std::vector<int> buttons, std::function<void(CDlgBundleDownload&, size_t)> look);
    void Notify() override;

    size_t clicks = 0;

private:
    std::vector<int> m_buttons;
    std::function<void(CDlgBundleDownload&, size_t)> m_look;
    bool m_busy = false;
};

class BundleFixture : public FileManagerTest::FeatureManagerTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void TearDown() override;

    // Evening uses Strings and Layered, Night uses Layered, Layered uses Brass; the program
    // partition counts locations and keeps dependencies, the sounds are leaves.
    static SModel Instrument();
    // The same memory without any file.
    static SModel EmptyInstrument();
    // The manager reports its progress and dialogs to the recorder given, by default the
    // fixture's own.
    void Connect(const SModel& model, CRecordingProgress* progress = nullptr);
    CBundle& Bundle();
    bool WaitIdle();
    // The files of the archive, relative, sorted.
    std::vector<std::string> ArchiveFiles(const wxString& archive);
    // A bundle written by hand: the description text and files (relative path, contents).
    wxString WriteArchive(const std::string& name, const std::string& meta,
                          const std::vector<std::pair<std::string, std::string>>& files = {});
    wxString Uploaded(const std::string& name);
    // The bundle of Evening and Night uploaded from the full instrument, which then goes.
    wxString MakeBundle(const std::string& name);
    // Downloads the bundle as if dropped on the program partition, the wizard answered by
    // the clicker.
    int DownloadBundle(const wxString& archive, Quarn::FileManager::CLocalFileCollection& files);
    bool HeardStatus(const std::string& text) const { return m_app.Heard("label0 " + text); }

    TestSupport::CScriptedDialogs m_script;
    TestSupport::CScratchDir m_scratch;
    std::unique_ptr<CWizardClicker> m_clicker;

private:
    int m_unpacked = 0; // archives unpacked by this test
};

} // namespace BundleTest
