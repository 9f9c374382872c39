// The Manager page made from its layout in a frame, fed the partitions and states of the
// protocol manager that reads the simulated instrument, as the view controller feeds it.
#include "Src/Tab/Synth/TabSynth.h"
#include "app/controls/KindOf.h"
#include "resources/catalogue/Layouts.h"
#include "tests/lib/filemanager/gui/PartitionFixture.h"
#include "tests/lib/foundation/zip/ZipBuilder.h"
#include "tests/support/ScratchDir.h"

#include <wx/bmpbuttn.h>
#include <wx/dataobj.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

#include <functional>
#include <utility>

namespace {

using namespace FileManagerGuiTest;

// The tests' model, with the sample library open to file management unless told.
class CManagerModel : public CViewsModel {
public:
    // The flag is read when the model is made, so a test has to set s_hidden before it connects
    // the instrument.
    CManagerModel() { partitions["Samp Lib"]->isHidden = s_hidden; }
    // Static because the registered factory makes the model, so a test has no object of its own to
    // set it on.
    static inline bool s_hidden = false;
};

// The tests stand in for the view controller: they connect the simulated instrument, register its
// partitions with the page and then call OnUSBReady, OnUSBBusy and OnUSBClosed themselves. The
// page's tools and views are checked after these calls, and SimNames tells what the instrument
// really holds.
class TabSynthTest : public PartitionTest {
protected:
    static void SetUpTestSuite() {
        PartitionTest::SetUpTestSuite();
        // A connection to this family id then gets a CManagerModel, whose sample library can be
        // hidden.
        Quarn::Product::g_product.RegisterFamily(
            ProtocolManagerTest::kOwnFamilyId,
            {[](const Quarn::Product::SCaps&, std::unique_ptr<Quarn::Product::CProductBase>& model) {
                 model = std::make_unique<CManagerModel>();
                 return Quarn::Product::kResultOk;
             },
             nullptr});
        // The image and XML handlers are set up before the layouts are loaded, as wxWidgets needs
        // them to decode the bitmaps and to build the controls.
        wxInitAllImageHandlers();
        wxXmlResource::Get()->InitAllHandlers();
        resXML_Init();
    }
    void TearDown() override {
        // The flag outlives the test; left set, it would hide the library from the next one.
        CManagerModel::s_hidden = false;
        PartitionTest::TearDown();
    }

    // Connects the instrument and shows the page, registered with its partitions; the views
    // report to the progress sink given, else to the status log.
    void ShowPage(const SModel& model, Quarn::ProtocolManager::IProgress* progress = nullptr) {
        ConnectWithFileManager(model);
        // A failed assertion in a called function leaves only that function, so the failure has to
        // be asked for here. The tests do the same after ShowPage.
        ASSERT_FALSE(HasFatalFailure());
        m_panelFrame = new wxFrame(nullptr, wxID_ANY, "Manager", wxPoint(0, 0), wxSize(900, 560));
        m_page = KindOf<CTabSynth>(wxCreateDynamicObject("CTabSynth"));
        ASSERT_TRUE(m_page);
        ASSERT_TRUE(m_page->CreateFromXML(m_panelFrame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_page, 1, wxEXPAND);
        m_panelFrame->SetSizer(sizer);
        m_panelFrame->Show();
        // Real mouse clicks need the window on the screen, so its appearance is awaited before the
        // views are registered.
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_panelFrame->IsShownOnScreen(); }));
        Register(progress);
    }
    void Register(Quarn::ProtocolManager::IProgress* progress = nullptr) {
        m_page->OnPartitionRegistration(m_manager.get(), progress ? progress : &m_status);
        // Null when the page made no view, as with a hidden library. Registering again replaces
        // the view, so the pointer is fetched anew.
        m_panel = m_page->GetFocusedPartition();
        m_panelFrame->Layout();
        Settle();
    }

    wxBitmapButton& Tool(const char* name) {
        // The page's layout must hold a bitmap button of this name, as the result is dereferenced
        // unchecked.
        return *dynamic_cast<wxBitmapButton*>(m_page->FindWindow(XRCID(name)));
    }
    static wxWindow& Label(wxWindow& tool) {
        // The tool and its label share a sizer in which the label is the second item.
        return *tool.GetContainingSizer()->GetItem(size_t{1})->GetWindow();
    }
    // Which of Organize, Upload, Sound Down and Delete are enabled, labels alike.
    std::string Enabled() {
        // One digit per tool in the order of the list: "1010" means that Organize and Sound Down
        // are enabled while Upload and Delete are not.
        std::string enabled;
        for (const char* name :
             {"ID_BUTTON_ORGANIZE", "ID_BUTTON_UPLOAD", "ID_BUTTON_DOWNLOAD", "ID_BUTTON_DELETE"}) {
            wxWindow& tool = Tool(name);
            EXPECT_EQ(tool.IsEnabled(), Label(tool).IsEnabled()) << name;
            enabled += tool.IsEnabled() ? '1' : '0';
        }
        return enabled;
    }
    static std::vector<unsigned char> Pixels(const wxBitmap& bitmap) {
        const wxImage image = bitmap.ConvertToImage();
        // Three bytes per pixel, red, green and blue, copied out because the image is gone when
        // the function returns. Transparency is not compared.
        return {image.GetData(), image.GetData() + image.GetWidth() * image.GetHeight() * 3};
    }
    void ClickTool(const char* name) {
        wxWindow& tool = Tool(name);
        // The middle of the tool in screen coordinates, so the press travels as a real mouse
        // click.
        Click(tool.GetScreenRect().GetPosition() + tool.GetSize() / 2);
    }

    // Unplugs the instrument and passes the manager's report on to the page, as the main
    // frame does, from inside a nested event loop of a view.
    void UnplugInside() {
        m_sim->Instrument().Unplug();
        // The page is told only after the manager has reported the disconnection. Waiting for that
        // runs the event loop inside whatever called this.
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_app.Heard("closed"); }));
        m_page->OnUSBClosed();
    }

    CTabSynth* m_page = nullptr;
};

// The progress of an unzip, during which the instrument is unplugged.
class CUnplugInUnzip : public CStatusLog {
public:
    explicit CUnplugInUnzip(std::function<void()> inside) : m_inside(std::move(inside)) {}
    int32_t OnProgress(const SProgress& progress) override {
        // Strictly between 0 and 50 percent, so the unplug comes while the unzip is under way. The
        // exchange empties m_inside before calling it, so a report that arrives during the nested
        // event loop cannot start a second unplug.
        if (m_inside && progress.m_percent > 0.0 && progress.m_percent < 50.0)
            std::exchange(m_inside, {})();
        return CStatusLog::OnProgress(progress);
    }

private:
    // Empty once it has been called, which is how a later report knows not to call it again.
    std::function<void()> m_inside;
};

TEST_F(TabSynthTest, OneSampleLibraryGetsOneViewOpenedOrganisedAtTheFirstReadyReport) {
    ShowPage(StringsAndBrass());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(m_panel);
    EXPECT_TRUE(m_panel->IsShown());
    EXPECT_EQ(m_panel->GetPartition(), kSampLib);
    EXPECT_EQ(m_panel->GetParent(), m_page);
    EXPECT_FALSE(m_page->IsOrganize());
    EXPECT_EQ(Enabled(), "0000");
    EXPECT_EQ(Label(Tool("ID_BUTTON_DOWNLOAD")).GetLabel(), "Sound Down");
    // A copy of the pixels before the first ready report, to be compared with the look when
    // Organize is on.
    const auto offLook = Pixels(Tool("ID_BUTTON_ORGANIZE").GetBitmapLabel());

    m_page->OnUSBReady();
    EXPECT_TRUE(m_page->IsOrganize());
    EXPECT_TRUE(m_panel->GetExpanded());
    EXPECT_NE(Pixels(Tool("ID_BUTTON_ORGANIZE").GetBitmapLabel()), offLook) << "shown inverted";
    // Upload and Delete stay off because no sound is selected yet.
    EXPECT_EQ(Enabled(), "1010");
    // If each ready report toggled Organize, this second one would switch it off again.
    m_page->OnUSBReady();
    EXPECT_TRUE(m_page->IsOrganize()) << "organised once per registration";

    RefreshPartition();
    // The library holds two sounds, so 32 rows show that empty locations are listed too.
    EXPECT_EQ(Left().GetList().GetItemCount(), 32) << "organised: every location of the bank";
    TestSupport::SaveScreenshot(*m_panelFrame, "manager-page");
}

TEST_F(TabSynthTest, HiddenSampleLibrariesGetNoView) {
    // Either side can hide the library, the product model or the partition's own flag, and one of
    // them is enough.
    const struct { bool modelHides, instrumentHides; } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        // Set before ShowPage, since the model reads it while it is being made.
        CManagerModel::s_hidden = c.modelHides;
        SModel model = StringsAndBrass();
        model.partitions[kSampLib].info.flags[0] = c.instrumentHides;
        ShowPage(model);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_FALSE(m_panel) << c.modelHides;
        m_page->OnUSBReady();
        EXPECT_FALSE(m_page->IsOrganize());
        EXPECT_EQ(Enabled(), "1010") << "the tools follow the instrument, not the views";
        // The next round connects again and makes another frame, so this round's frame and manager
        // are given up first.
        m_panelFrame->Destroy();
        m_panelFrame = nullptr;
        m_manager.reset();
    }
}

TEST_F(TabSynthTest, ViewsLastFromOneRegistrationToTheNextOrToTheDisconnection) {
    ShowPage(StringsAndBrass());
    ASSERT_FALSE(HasFatalFailure());
    // A weak reference turns null when the window is deleted, so the deletion can be checked
    // without touching a dangling pointer.
    const wxWeakRef<wxWindow> first(m_panel);
    Register();
    EXPECT_FALSE(first) << "deleted";
    ASSERT_TRUE(m_panel);
    // A view that was deleted but left its place in the sizer would make this 3.
    EXPECT_EQ(m_page->GetSizer()->GetItemCount(), 2u) << "the tool row and the one view";

    const wxWeakRef<wxWindow> second(m_panel);
    m_page->OnUSBClosed();
    EXPECT_FALSE(second);
    EXPECT_FALSE(m_page->GetFocusedPartition());
    EXPECT_EQ(Enabled(), "0000");
    // The view it pointed to was deleted by OnUSBClosed.
    m_panel = nullptr;
}

TEST_F(TabSynthTest, ToolsFollowTheSelectionAndTheInstrumentsState) {
    ShowPage(StringsAndBrass());
    ASSERT_FALSE(HasFatalFailure());
    m_page->OnUSBReady();
    RefreshPartition();

    Click(RowPoint(Left(), 1));
    // The selection reaches the tools through events, so the new state is awaited and not read at
    // once.
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return Enabled() == "1111"; })) << Enabled();
    m_page->OnUSBBusy();
    EXPECT_EQ(Enabled(), "0000");
    m_page->OnUSBReady();
    // Busy switches the four tools off without losing the selection, so the next ready report
    // brings back "1111" and not "1010".
    EXPECT_EQ(Enabled(), "1111");

    m_panel->SelectAllFiles(false);
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return Enabled() == "1010"; })) << Enabled();
    // The same round without a selection: ready must not bring back Upload and Delete from the
    // earlier one.
    m_page->OnUSBBusy();
    m_page->OnUSBReady();
    EXPECT_EQ(Enabled(), "1010");
}

TEST_F(TabSynthTest, OrganizeTogglesBackToItsFirstLookAndUploadAndDeleteReachTheInstrument) {
    ShowPage(StringsAndBrass());
    ASSERT_FALSE(HasFatalFailure());
    const auto firstLook = Pixels(Tool("ID_BUTTON_ORGANIZE").GetBitmapLabel());
    m_page->OnUSBReady();
    RefreshPartition();

    ClickTool("ID_BUTTON_ORGANIZE");
    EXPECT_FALSE(m_page->IsOrganize());
    EXPECT_EQ(Pixels(Tool("ID_BUTTON_ORGANIZE").GetBitmapLabel()), firstLook);
    ClickTool("ID_BUTTON_ORGANIZE");
    EXPECT_TRUE(m_page->IsOrganize());
    EXPECT_NE(Pixels(Tool("ID_BUTTON_ORGANIZE").GetBitmapLabel()), firstLook);

    // Brass to a folder of the computer that the user chooses.
    const wxString folder = wxFileName::CreateTempFileName("manager");
    // CreateTempFileName leaves an empty file behind, which has to go before a folder can take its
    // name.
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    m_dialogs.folder = folder;
    Click(RowPoint(Left(), 1));
    // The spec of the sound listed as "0/1 Brass", which the upload and both delete rounds act on.
    ASSERT_EQ(m_panel->GetSelection(), (std::vector<SFileSpec>{SFileSpec(0, 0, 1)}));
    ClickTool("ID_BUTTON_UPLOAD");
    // The folder can be read only when the transfer has ended.
    ASSERT_TRUE(WaitForReady());
    wxArrayString uploaded;
    wxDir::GetAllFiles(folder, &uploaded);
    ASSERT_EQ(uploaded.size(), 1u);
    EXPECT_EQ(wxFileName(uploaded[0]).GetName(), "Brass");

    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);

    // Delete asks the view's question first.
    const struct {
        int answer;
        std::vector<std::string> names;
    } cases[] = {
        {wxNO, {"0/0 Strings", "0/1 Brass"}},
        {wxYES, {"0/0 Strings"}},
    };
    // The refusal comes first because the confirmed round removes Brass. The selection must
    // survive the refusal, as it is not made again.
    for (const auto& c : cases) {
        m_boxes.boxes.clear();
        m_boxes.answers = {c.answer};
        // Clears the calls heard so far, so that an earlier report is not taken for this round's.
        m_app.calls.clear();
        ClickTool("ID_BUTTON_DELETE");
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return !m_boxes.boxes.empty(); })) << c.answer;
        EXPECT_EQ(Text(m_boxes.boxes[0].message), "Are you sure you want to delete the sound \"Brass\"?");
        EXPECT_EQ(m_boxes.boxes[0].caption, "Delete");
        // A confirmed delete works on the instrument and ends with a ready report; a refused one
        // only leaves a status text.
        if (c.answer == wxYES)
            ASSERT_TRUE(WaitForReady());
        else
            EXPECT_TRUE(StatusHeard("status Delete cancelled."));
        EXPECT_EQ(SimNames(), c.names) << c.answer;
    }
}

// An unplug handled inside a view's box disposes of the views: the one that asked goes once
// its box has returned, and nothing is sent.
TEST_F(TabSynthTest, AnUnplugInsideADeleteQuestionRemovesTheViewOnceTheBoxHasReturned) {
    ShowPage(StringsAndBrass());
    ASSERT_FALSE(HasFatalFailure());
    m_page->OnUSBReady();
    RefreshPartition();
    Click(RowPoint(Left(), 1));
    const wxWeakRef<wxWindow> view(m_panel);
    bool inside = false;
    {
        // The callback runs while the question is open. By then the page has given up the view,
        // but the window must still exist because its own code is waiting for the answer.
        CBoxesDoingMeanwhile boxes([&] {
            UnplugInside();
            inside = true;
            EXPECT_TRUE(view) << "kept while its box is open";
            EXPECT_FALSE(m_page->GetFocusedPartition());
        });
        // The answer is Yes, so the sounds that remain at the end show that the delete was dropped
        // because of the unplug and not because of the user.
        boxes.answers = {wxYES};
        // Cleared before the click, as the view is deleted during the wait below.
        m_panel = nullptr;
        ClickTool("ID_BUTTON_DELETE");
        // Awaited inside this block, because the callback uses boxes and the local flag by
        // reference.
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return inside && !view; }));
        EXPECT_EQ(boxes.boxes.size(), 1u);
    }
    // The local boxes are gone at the end of the block, so dialogs are led back to the fixture's
    // own.
    Quarn::SetDialogService(&m_boxes);
    EXPECT_EQ(SimNames(), (std::vector<std::string>{"0/0 Strings", "0/1 Brass"}));
}

TEST_F(TabSynthTest, AnUnplugDuringALargeUnzipRemovesTheViewOnceTheUnzipHasReturned) {
    // Made before the page and so destroyed after the test body is done with it, since the views
    // report to it.
    CUnplugInUnzip progress([&] { UnplugInside(); });
    ShowPage(StringsAndBrass(), &progress);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(m_panel);
    m_page->OnUSBReady();
    RefreshPartition();
    const wxWeakRef<wxWindow> view(m_panel);
    TestSupport::CScratchDir scratch;
    const std::string archive = scratch / "Large.zip";
    // Two entries of 24 MiB each, large enough for progress to be reported between 0 and 50
    // percent, where the unplug waits.
    TestSupport::WriteFileBytes(archive, TestSupport::CZipBuilder()
                                             .Add({"Large One.vsmp", std::string(24u << 20, 'a')})
                                             .Add({"Large Two.vsmp", std::string(24u << 20, 'b')})
                                             .Bytes());
    wxFileDataObject data;
    data.AddFile(wxString::FromUTF8(archive));
    CLibrarianCtrl& pane = Left();
    // The pane was fetched while m_panel still named the view; the pointer is cleared now because
    // the view does not outlive the drop for long.
    m_panel = nullptr;
    // The drop still returns its normal result, so the pane must stay alive through the unplug
    // that happens within the call. Only then may the view go.
    EXPECT_EQ(pane.OnFilesDropped(SFileSpec(0), &data, wxDragCopy), wxDragCopy);
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return !view; }));
    EXPECT_TRUE(m_app.Heard("closed"));
    // Neither unzipped file has reached the instrument.
    EXPECT_EQ(SimNames(), (std::vector<std::string>{"0/0 Strings", "0/1 Brass"}));
}

TEST_F(TabSynthTest, SoundDownAsksForTheFilesToSend) {
    ShowPage(StringsAndBrass());
    ASSERT_FALSE(HasFatalFailure());
    m_page->OnUSBReady();
    RefreshPartition();
    ClickTool("ID_BUTTON_DOWNLOAD");
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return !m_boxes.choosers.empty(); }));
    // No file was prepared as an answer, so the chooser only records that it was asked and the
    // download ends there.
    EXPECT_EQ(m_boxes.choosers[0].message, "Sound Download");
    // Cancelled: the instrument keeps what it had.
    Settle();
    EXPECT_EQ(SimNames(), (std::vector<std::string>{"0/0 Strings", "0/1 Brass"}));
}

} // namespace
