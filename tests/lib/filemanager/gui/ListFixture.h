#pragma once

// File lists on the test display, filled from the partition cache of the protocol
// manager's file manager, which reads the simulated instrument over the virtual bus; a
// stand-in for the librarian pane answers the lists' questions and writes down what they
// tell it and which events they send.

#include "lib/filemanager/base/Partition.h"
#include "lib/filemanager/gui/FileListCtrl.h"
#include "lib/filemanager/gui/FileListEvents.h"
#include "lib/product/Product.h"
#include "tests/lib/protocolmanager/SampleModelFixture.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <wx/frame.h>
#include <wx/sizer.h>

#include <map>
#include <string>
#include <vector>

namespace FileManagerGuiTest {

using namespace Quarn::FileManager::View;
using Quarn::FileManager::CPartition;
using Quarn::FileManager::ICommandEx;
using TestSupport::Sim::SModel;

inline std::string Text(const wxString& text) {
    return text.utf8_string();
}

// Answers as a librarian pane of one partition would.
class CTestPane : public IFileListCtrl {
public:
    CTestPane(ICommandEx& cmd, unsigned partition) : m_cmd(cmd), m_partition(partition) {}

    wxDragResult OnFilesDropped(const SFileSpec& where, wxFileDataObject* files, wxDragResult def) override;
    wxDragResult OnListDataDropped(const SFileSpec& where, IDListDataObject* rows, wxDragResult def) override;
    unsigned GetCurrentPartition() const override { return m_partition; }
    wxString GetCurrentPartitionName() const override { return Partition().GetName(); }
    unsigned GetCurrentBank() const override { return bank; }
    wxString GetBankName(unsigned bankNumber) const override {
        return Partition().GetProps().banks.at(bankNumber).GetBankName_UI();
    }
    bool IsAllBanks() const override { return allBanks; }
    bool IsOneBank() const override { return oneBank || Partition().GetProps().bankCount == 1; }
    void SetStatusLabel(const wxString& text) override { statuses.push_back(Text(text)); }
    unsigned GetActualFileSize(unsigned size) const override;
    wxString GetItemDepString(const CItem& item, unsigned* count) const override;
    wxString GetItemRefString(const CItem&, unsigned* count) const override {
        *count = 0;
        return wxString();
    }
    ICommandEx& GetCmd() override { return m_cmd; }
    wxString GetItemSelectedString(const CItem& item) const override {
        return item.GetMetaData().GetName() == selectedElsewhere
                   ? wxString("Included in current Program/Preset selection")
                   : wxString();
    }
    Quarn::CDialogsOf Dialogs() override { return m_loops.Dialogs(nullptr); }

    const CPartition& Partition() const { return *m_cmd.GetPartitionConst(m_partition); }
    // The banks and flags of the cached partition, as the pane hands them over.
    CFileListCtrl::SProps Props() const;

    unsigned bank = 0;
    bool allBanks = true;
    wxString selectedElsewhere;
    // Names of files reported with missing dependencies.
    std::map<wxString, unsigned> missing;
    std::vector<std::string> statuses;
    std::vector<std::string> drops;
    wxDragResult dropAnswer = wxDragCopy;
    bool oneBank = false;

private:
    ICommandEx& m_cmd;
    unsigned m_partition;
    Quarn::CLoopOwner m_loops;
};

// A file list whose row attributes a test may read.
class CFileListPeer : public CFileListCtrl {
public:
    using CFileListCtrl::CFileListCtrl;
    using CFileListCtrl::OnGetItemAttr;
    // A row's position in the window that shows the rows (drag and drop positions).
    int RowY(long row) {
        wxRect top, rect;
        GetItemRect(GetTopItem(), top);
        GetItemRect(row, rect);
        return rect.y - top.y + rect.height / 2;
    }
    // About the height of that window.
    int RowsHeight() {
        wxRect top;
        GetItemRect(GetTopItem(), top);
        return GetClientSize().GetHeight() - top.y;
    }
};

// A frame with one file list, or two side by side.
class CListFrame : public wxFrame {
public:
    CListFrame(const std::vector<IFileListCtrl*>& panes, const wxPoint& at, const wxSize& size);
    CFileListPeer& List(size_t index = 0) { return *m_lists.at(index); }

    // The events the lists sent, as "name int" in order.
    std::vector<std::string> events;

private:
    std::vector<CFileListPeer*> m_lists;
};

// Lets the model's programs use two layers of samples, slots A and B.
inline void UseSamplesAsLayers(Quarn::Product::CProductBase& model) {
    Quarn::Product::SPartition::SDepInfo layers;
    layers.first = model.Get("Samp Lib");
    layers.slotCount = 2;
    layers.slotLabel = "Layer";
    model.Get("Program")->Add(
        Quarn::Product::CBundleInfo("Program bundle", Quarn::FileSystem::CFileExtension("vbnd")), layers);
}

// The file manager tests' model whose programs use two layers of samples.
class CViewsModel : public FileManagerTest::CTestModel {
public:
    CViewsModel() { UseSamplesAsLayers(*this); }
};

class FileListTest : public ProtocolManagerTest::ManagerSampleModelTest {
protected:
    static constexpr unsigned kSampLib = 0;
    static constexpr unsigned kPrograms = 1;

    static void SetUpTestSuite() {
        ManagerSampleModelTest::SetUpTestSuite();
        Quarn::Product::g_product.RegisterFamily(
            ProtocolManagerTest::kOwnFamilyId,
            {[](const Quarn::Product::SCaps&, std::unique_ptr<Quarn::Product::CProductBase>& model) {
                 model = std::make_unique<CViewsModel>();
                 return Quarn::Product::kResultOk;
             },
             nullptr});
    }

    void TearDown() override;
    // The model with the sample library's two banks of the given size.
    static SModel SampleBanks(uint32_t entries) {
        SModel model = SampleModel();
        for (auto& bank : model.partitions[0].banks)
            bank.entryCount = entries;
        return model;
    }
    // The model with two samples, "Strings" at 0/0 and "Brass" at 0/1.
    static SModel StringsAndBrass() {
        SModel model = SampleModel();
        AddSample(model, 0, 0, "Strings");
        AddSample(model, 0, 1, "Brass");
        return model;
    }
    // Connects the instrument and waits for the end of its start-up, running the window
    // program's own event loop (the fixture's console loop is for programs without windows).
    void Connect(const SModel& model);
    // Runs the event loop until the application heard the call once more than now.
    bool WaitForNextCall(const std::string& call);
    // Connects the instrument and makes a pane and a shown frame with a list of the sample library.
    void ShowList(const SModel& model, const wxSize& size = wxSize(1100, 420));
    // The configuration the model gives the sample library, with instrument focus on.
    Quarn::FileManager::View::SConfig Config() const;
    // Refills the list from the cache as the pane would.
    void Refill(bool expanded, bool searchActive = false);
    std::vector<std::string> Column(long col);
    // A sample file of the instrument's memory with the given status and queue-free state.
    static void AddSample(SModel& model, uint32_t bank, uint32_t location, const std::string& name,
                          uint32_t status = 0, uint32_t category = 0xFFFFFFFF);
    wxArrayString Headers() const;
    // Lets the display catch up with what the test did.
    static void Settle();

    std::unique_ptr<CTestPane> m_pane;
    CListFrame* m_frame = nullptr;
};

} // namespace FileManagerGuiTest
