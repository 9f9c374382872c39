#pragma once

// A sound-library panel beside a partition panel of the simulated instrument's sample library,
// in one frame. The sound library works from a local copy of a catalogue whose sounds are
// served by the test's HTTPS server, and downloads them into the protocol manager's file cache.

#include "lib/filemanager/gui/SoundLibraryPanel.h"
#include "lib/soundlibrary/SoundLibrary.h"
#include "tests/lib/filemanager/gui/PartitionFixture.h"
#include "tests/lib/soundlibrary/DrivenClock.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/ScratchDir.h"

#include <mutex>

namespace FileManagerGuiTest {

using Quarn::SoundLibrary::Category;
using Quarn::SoundLibrary::MakeCategoryID;

// The owner's answers about the partition beside the panel.
class CTestInstrumentView : public CSoundLibraryPanelInstrumentView {
public:
    wxString GetCurrentPartitionName() override { return partitionName; }
    std::vector<Category> GetCurrentCategories() override { return categories; }
    bool IsInstrumentConnected() override { return connected; }
    CPartitionCtrl* GetPartitionCtrl() override { return connected ? partitionCtrl : nullptr; }
    int64_t GetInstrumentId() override { return instrumentId; }

    wxString partitionName = "Samp Lib";
    std::vector<Category> categories;
    bool connected = true;
    CPartitionCtrl* partitionCtrl = nullptr;
    int64_t instrumentId = -2;
};

class CMenuLog : public ISoundLibraryMenu {
public:
    void EnableTransfer(bool enable) override { calls.push_back(enable ? "transfer on" : "transfer off"); }
    void EnableSubstitute(bool enable) override {
        calls.push_back(enable ? "substitute on" : "substitute off");
    }
    std::vector<std::string> calls;
};

// Status texts, from any thread.
class CStatusTexts : public Quarn::SoundLibrary::IStatusBarDispatcher {
public:
    void SetStatusText(const wxString& text, int field) override {
        std::lock_guard guard(m_lock);
        m_texts.push_back(std::to_string(field) + " " + text.utf8_string());
    }
    bool Heard(const std::string& text) const {
        std::lock_guard guard(m_lock);
        return std::find(m_texts.begin(), m_texts.end(), text) != m_texts.end();
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_texts;
};

class SoundLibraryPanelTest : public PartitionTest {
protected:
    // The categories of the test catalogue's sample and piano libraries.
    static constexpr Quarn::SoundLibrary::CategoryID kEnsembles = MakeCategoryID(3, 1);
    static constexpr Quarn::SoundLibrary::CategoryID kPads = MakeCategoryID(5, 0);
    static constexpr Quarn::SoundLibrary::CategoryID kGrands = MakeCategoryID(0, 0);

    void SetUp() override;
    void TearDown() override;

    // The sample sounds: "Warm Strings 2.00", "Lead", "Cello" (Ensembles) and "Air Pad" (Pads),
    // 3 MiB each but for Air Pad (7 kB); pianos: "Concert Grand" with three variants,
    // "Upright" with one unnamed variant and "Felt" with six.
    std::string Catalogue() const;
    // The instrument with the given samples in bank 0 from location 0 on, and the free space
    // of its sample library; the panel beside its partition panel, filled.
    void Open(const std::vector<std::string>& held, uint64_t freeBytes = 64ull << 20,
              const wxString& partitionName = "Samp Lib");
    // A sound's URL on the server (file name with spaces), and its download path.
    std::string Url(const std::string& file) const;
    // A whole sound file named after its file name, served at its path.
    void Serve(const std::string& file,
               TestSupport::CHttpsServer::SReply::EMode mode = TestSupport::CHttpsServer::SReply::kWhole);
    // A sound file put straight into the file cache.
    void PutInCache(const std::string& file);

    // Column texts of the rows, top to bottom.
    std::vector<std::string> Column(int col) const;
    long RowOf(const std::string& name) const;
    // Clicks a row with the mouse, with Ctrl held to add it to the selection.
    void ClickRow(long row, bool add = false);
    // Clicks the header of a column.
    void ClickHeader(int col);
    // Waits for the files of the instrument's sample library to become these.
    bool WaitForSim(const std::vector<std::string>& names);
    // Runs the events for about the given time, the panel's timers included.
    static void Pump(int milliseconds);
    std::vector<std::string> Boxes() const;

    TestSupport::CHttpsServer m_server;
    TestSupport::CScratchDir m_userData;
    // Read by the services' job threads until the tear-down has stopped them.
    SoundLibraryTest::CDrivenClock m_clock;
    std::unique_ptr<Quarn::SoundLibrary::CSoundLibrary> m_library;
    CTestInstrumentView m_view;
    CStatusTexts m_statusTexts;
    CSoundLibraryPanel* m_sl = nullptr;
};

} // namespace FileManagerGuiTest
