#pragma once

// Librarian panes connected straight to the protocol manager that reads the simulated
// instrument, with a sound library over a catalogue of its own; and panes of an instrument
// that converts second-generation samples, whose sound library knows the protocol manager.

#include "lib/filemanager/gui/FileListEvents.h"
#include "lib/foundation/filesystem/StdPaths.h"
#include "lib/soundlibrary/Settings.h"
#include "lib/soundlibrary/SoundLibrary.h"
#include "tests/lib/filemanager/gui/CommandLog.h"
#include "tests/lib/filemanager/gui/PartitionFixture.h"
#include "tests/lib/filemanager/repair/OldSample.h"
#include "tests/lib/filemanager/repair/RepairModel.h"
#include "tests/support/ScratchDir.h"

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/srchctrl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>

namespace FileManagerGuiTest {

using Dufa::Protocol::FileTransfer::SDepSpec;
using Quarn::FileManager::ICallback;
using Quarn::FileManager::ICommand;
using Quarn::FileManager::kAllBanks;
using Quarn::SoundLibrary::MakeCategoryID;

// Two sample categories of the catalogue: Pads (5,0) and Keys (7,1).
inline const char* const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<tolvane datetime="2026-12-01 10:00">
<supported_devices><sample version="4" supported_devices="46"/></supported_devices>
<sound_libraries>
  <lib name="Samples" type="sample">
    <bank name="Pads" category="5,0">
      <instrument name="Warm Pad"><item version="4.00"><file url="https://h/s/Warm_Pad_4.00.vsmp4" size_kb="1"/></item></instrument>
    </bank>
    <bank name="Keys" category="7,1">
      <instrument name="Soft Keys"><item version="4.00"><file url="https://h/s/Soft_Keys_4.00.vsmp4" size_kb="1"/></item></instrument>
    </bank>
  </lib>
</sound_libraries>
</tolvane>)";
constexpr uint32_t kPads = MakeCategoryID(5, 0);
constexpr uint32_t kKeys = MakeCategoryID(7, 1);

class LibrarianPaneTest : public PartitionTest {
protected:
    // The sound library starts again over a catalogue of its own; its refresh fails at once.
    static void SetUpTestSuite() {
        PartitionTest::SetUpTestSuite();
        Quarn::SoundLibrary::CSoundLibrary::S_Destroy();
        Quarn::SoundLibrary::SetCatalogueHost("127.0.0.1:1");
        const wxString userData = Quarn::FileSystem::CStdPaths::S_Get().GetFolder_UserData().GetFullPath();
        TestSupport::WriteFileBytes((userData + "/tolvane.xml").ToStdString(), kCatalogue);
    }
    static void TearDownTestSuite() {
        Quarn::SoundLibrary::CSoundLibrary::S_Destroy();
        Quarn::SoundLibrary::SetCatalogueHost(Quarn::SoundLibrary::kDefaultCatalogueHost);
        PartitionTest::TearDownTestSuite();
    }
    void SetUp() override {
        PartitionTest::SetUp();
        std::setlocale(LC_ALL, "C.UTF-8");
        Quarn::FileManager::View::s_selectedItemDeps.clear();
    }
    void TearDown() override {
        // The protocol manager keeps its listeners: it goes before the panes it calls.
        Settle();
        if (m_paneFrame)
            m_paneFrame->Hide();
        m_manager.reset();
        if (m_paneFrame)
            m_paneFrame->Destroy();
        m_paneFrame = nullptr;
        PartitionTest::TearDown();
    }
    // Samples that downloads may reach, with Strings, Brass and Choir, and a program at 1/0/2
    // that uses Strings by location, Brass by name and the missing "Gone".
    static SModel Library() {
        SModel model = Capable(StringsAndBrass());
        AddSample(model, 0, 2, "Choir", 0, kPads);
        model.partitions[kPrograms].info.depsSupported = true;
        model.AddFile({kPrograms, 0, 2}, "Evening", std::vector<uint8_t>(10, 7));
        return model;
    }
    // The program's samples: Strings by location, Brass by name and the missing "Gone".
    static std::vector<SDepSpec> EveningDeps() {
        std::vector<SDepSpec> deps(3);
        deps[0] = SDepSpec(SFileSpec(kSampLib, 0, 0));
        deps[0].status = 0;
        deps[1].partition = kSampLib;
        deps[1].status = 0;
        Dufa::Protocol::FileTransfer::SetName(deps[1].name, "Brass");
        deps[2].partition = kSampLib;
        deps[2].status = 0;
        Dufa::Protocol::FileTransfer::SetName(deps[2].name, "Gone");
        return deps;
    }
    void GiveTheProgramItsSamples() {
        ASSERT_EQ(
            m_manager->GetPartition(kPrograms)->PostExec_SetDeps(
                SFileSpec(kPrograms, 0, 2), Quarn::Protocol::FileTransfer::CFile::kDepsValid, EveningDeps()),
            0);
    }
    // Panes of the given partitions side by side, connected as the partition panel connects
    // one, but straight to the protocol manager (or through cmd), and read once.
    void ShowPanes(const SModel& model, const std::vector<unsigned>& partitions,
                   std::function<void(SConfig&)> adjust = {}, ICommand* cmd = nullptr) {
        ConnectWithFileManager(model);
        ASSERT_FALSE(HasFatalFailure());
        m_paneFrame = new wxFrame(nullptr, wxID_ANY, "librarian panes", wxPoint(0, 0), wxSize(1500, 560));
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        for (const unsigned partition : partitions) {
            auto* pane = new CLibrarianCtrl(m_paneFrame, wxID_ANY, nullptr);
            SConfig config;
            Quarn::Product::Get()->GetPartition(partition)->GetConfig(
                m_manager->GetPartitionConst(partition)->GetInfo(), 6, config);
            if (adjust)
                adjust(config);
            pane->SetConfig(config);
            m_titlesBefore.push_back(Text(pane->GetTitle()));
            pane->SetPartition(partition);
            pane->ConnectFileManagerCommand(cmd ? cmd : m_manager.get());
            pane->Hack_ConnectCommandEx(m_manager.get());
            pane->ConnectProgress(&m_status);
            sizer->Add(pane, 1, wxEXPAND);
            m_panes.push_back(pane);
        }
        m_paneFrame->SetSizer(sizer);
        m_paneFrame->Show();
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_paneFrame->IsShownOnScreen(); }));
        Settle();
        for (const unsigned partition : partitions) {
            ReadAgain(partition);
            ASSERT_FALSE(HasFatalFailure());
        }
    }
    // Reads the partition again and waits for the file manager to be ready.
    void ReadAgain(unsigned partition = kSampLib) {
        ASSERT_EQ(m_manager->GetPartitionStateAndFileListAsync(partition), ICommand::kSuccess);
        ASSERT_TRUE(WaitForReady());
        Settle();
    }
    CLibrarianCtrl& Pane(size_t index = 0) { return *m_panes.at(index); }
    std::vector<std::string> Names(size_t index = 0) {
        std::vector<std::string> names;
        CFileListCtrl& list = Pane(index).GetList();
        for (long row = 0; row < list.GetItemCount(); ++row)
            names.push_back(Text(list.GetItemText(row, kColName)).substr(2));
        return names;
    }
    std::vector<std::string> Choices(size_t index = 0) {
        std::vector<std::string> entries;
        for (const wxString& entry : Pane(index).GetBankChoice().GetStrings())
            entries.push_back(Text(entry));
        return entries;
    }
    std::vector<std::string> Rows(CBankListCtrl& list) {
        std::vector<std::string> rows;
        for (long row = 0; row < list.GetItemCount(); ++row)
            rows.push_back(Text(list.GetItemText(row)));
        return rows;
    }
    CItem Item(size_t pane, const SFileSpec& spec) {
        Quarn::Protocol::FileTransfer::CFile* file = nullptr;
        EXPECT_EQ(m_manager->GetPartitionConst(spec.partition)->GetFile(spec, &file), 0);
        return file ? CItem(*file, nullptr, &Pane(pane).GetList()) : CItem();
    }
    // Runs the loop until the pane's search ran and wrote its status.
    bool WaitForSearch() {
        return TestSupport::RunEventsUntil([&] {
            return std::any_of(m_status.calls.begin(), m_status.calls.end(),
                               [](const std::string& call) { return call.rfind("status ", 0) == 0; });
        });
    }

    CCommandLog m_log{nullptr};
    wxFrame* m_paneFrame = nullptr;
    std::vector<CLibrarianCtrl*> m_panes;
    std::vector<std::string> m_titlesBefore;
};

// Panes of an instrument that converts second-generation samples, whose sound library knows
// the protocol manager and its file cache.
class LibrarianConversionTest : public LibrarianPaneTest {
protected:
    static void SetUpTestSuite() {
        LibrarianPaneTest::SetUpTestSuite();
        Quarn::Product::g_product.RegisterFamily(
            ProtocolManagerTest::kOwnFamilyId,
            {[](const Quarn::Product::SCaps&, std::unique_ptr<Quarn::Product::CProductBase>& model) {
                 model = std::make_unique<RepairTest::TConverting<FileManagerTest::CTestModel>>(
                     RepairTest::ETakes::kVsmp4);
                 return Quarn::Product::kResultOk;
             },
             nullptr});
    }
    void SetUp() override {
        LibrarianPaneTest::SetUp();
        m_config.fileCacheEnabled = true;
        m_config.cacheFolder = wxString::FromUTF8(m_scratch / "cache");
        ShowPanes(Model(), Partitions(), [this](SConfig& config) { Adjust(config); });
        ASSERT_FALSE(HasFatalFailure());
        Quarn::SoundLibrary::CSoundLibrary::S_Get().SetProtocolManager(m_manager.get());
    }
    void TearDown() override {
        Quarn::SoundLibrary::CSoundLibrary::S_Get().SetProtocolManager(nullptr);
        LibrarianPaneTest::TearDown();
    }
    // The instrument, the partitions of the panes, left to right, and what the panes'
    // configuration changes.
    virtual SModel Model() const { return Library(); }
    virtual std::vector<unsigned> Partitions() const { return {kSampLib}; }
    virtual void Adjust(SConfig&) const {}
    // Waits until the instrument holds one sound more than before and the file manager is idle.
    bool WaitForNewSound(size_t before) {
        return TestSupport::RunEventsUntil([&] { return SimNames().size() > before && m_manager->IsIdle(); });
    }
    bool StatusSaid(const std::string& text) const { return StatusHeard("status " + text); }

    TestSupport::CScratchDir m_scratch;
};

} // namespace FileManagerGuiTest
