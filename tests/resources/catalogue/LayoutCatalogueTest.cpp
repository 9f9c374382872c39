/*
 * Checks the layouts that resXML_Init puts into the memory file system and the XML resource. The
 * fixture registers them once, and the tests then look at the result from three sides: the list of
 * registered names, the objects found by name, and the memory files themselves. The bitmap test
 * parses each layout on its own and follows its references to the icons, while the last test lets
 * the toolkit load two layouts into real windows.
 */
#include "resources/catalogue/LayoutCatalogue.h"
#include "resources/catalogue/Layouts.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/dialog.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <memory>
#include <vector>

namespace {

// The program's start-up registration, once for the whole program.
class LayoutCatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The initialiser of a function's static runs a single time, so setting the suite up again
        // in the same process does not register the files twice.
        static const bool s_registered = [] {
            wxInitAllImageHandlers();
            resXML_Init();
            return true;
        }();
        (void)s_registered;
    }

    // Looks only at the parsed XML and creates no window, so it needs no resource handlers.
    static bool HoldsObject(const char* name) {
        return wxXmlResource::Get()->GetResourceNode(name) != nullptr;
    }

    // Null when the memory file system holds no file of that name; otherwise the caller owns the
    // file, and the stream taken from it lives only as long as the file does.
    static std::unique_ptr<wxFSFile> Open(const wxString& memoryName) {
        wxFileSystem fileSystem;
        return std::unique_ptr<wxFSFile>(fileSystem.OpenFile("memory:" + memoryName));
    }
};

// Every bitmap reference below node, as the layout names it.
void CollectBitmaps(const wxXmlNode* node, std::vector<wxString>& bitmaps) {
    // Goes depth first, so references come out in document order and repeated ones are kept. The
    // node passed in is not itself checked, only what lies below it.
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
        // Text and comment nodes hold no elements to descend into.
        if (child->GetType() != wxXML_ELEMENT_NODE) {
            continue;
        }
        if (child->GetName() == "bitmap" || child->GetName() == "bitmap2") {
            bitmaps.push_back(child->GetNodeContent());
        }
        CollectBitmaps(child, bitmaps);
    }
}

TEST_F(LayoutCatalogueTest, RegistersTheSetsInTheApplicationsOrder) {
    const std::vector<wxString> expected = {
        "XRC_resource/resVZPnlGraphXAxisManager_Mac.cpp$resources_GUI_resVZPnlGraphXAxisManager_Mac.xrc",
        "XRC_resource/resVZPnlGraphYAxisManager_Mac.cpp$resources_GUI_resVZPnlGraphYAxisManager_Mac.xrc",
        "XRC_resource/resVZEncodeView.cpp$resources_GUI_resVZEncodeView.xrc",
        "XRC_resource/resVZEqView.cpp$resources_GUI_resVZEqView.xrc",
        "XRC_resource/resVZGlobalProgress.cpp$resources_GUI_resVZGlobalProgress.xrc",
        "XRC_resource/resVZImportView.cpp$resources_GUI_resVZImportView.xrc",
        "XRC_resource/resVZMapView.cpp$resources_GUI_resVZMapView.xrc",
        "XRC_resource/resVZPnlWaveGraph.cpp$resources_GUI_resVZPnlWaveGraph.xrc",
        "XRC_resource/resVZView.cpp$resources_GUI_resVZView.xrc",
        "XRC_resource/resVZWaveViewStart.cpp$resources_GUI_resVZWaveViewStart.xrc",
        "XRC_resource/resVZWaveViewStart2nd.cpp$resources_GUI_resVZWaveViewStart2nd.xrc",
        "XRC_resource/resVZWaveViewLoop.cpp$resources_GUI_resVZWaveViewLoop.xrc",
        "XRC_resource/resVZPnlAudioDialog.cpp$resources_GUI_resVZPnlAudioDialog.xrc",
        "XRC_resource/resVZPnlConfigDialog.cpp$resources_GUI_resVZPnlConfigDialog.xrc",
        "XRC_resource/resVZPnlMultiSample.cpp$resources_GUI_resVZPnlMultiSample.xrc",
        "XRC_resource/resVZPnlSmartImport.cpp$resources_GUI_resVZPnlSmartImport.xrc",
        "XRC_resource/respnlSynth.cpp$resources_GUI_respnlSynth.xrc",
        "XRC_resource/resVZSimple.cpp$resources_GUI_resVZSimple.xrc",
        "XRC_resource/resVZTopPanel.cpp$resources_GUI_resVZTopPanel.xrc",
        "XRC_resource/resVZPnlSampLibStyle.cpp$resources_GUI_resVZPnlSampLibStyle.xrc",
        "XRC_resource/resVZPnlUSBDeviceList.cpp$resources_GUI_resVZPnlUSBDeviceList.xrc",
        "XRC_resource/resMainFrame.cpp$resources_GUI_resMainFrame.xrc",
    };
    // Comparing whole vectors makes a missing, additional or swapped entry fail alike.
    EXPECT_EQ(RegisteredLayouts(), expected);
}

TEST_F(LayoutCatalogueTest, TheLayoutResourceHoldsEveryRegisteredTopLevelObjectAndNoOther) {
    // In the order of registration.
    const std::vector<const char*> objects = {
        "ID_PNLGRAPHXAXISMANAGER",
        "ID_PNLGRAPHYAXISMANAGER",
        "ID_ENCODE_DIALOG",
        "ID_BASE_SAMPLIB_EQ_VIEW",
        "ID_DIALOG_PROGRESS",
        "ID_DIALOG",
        "ID_BASE_MAP_VIEW",
        "ID_WAVEGRAPH",
        "ID_VIEW",
        "ID_WAVEVIEW_START",
        "ID_WAVEVIEW_START_SKIP_ATTACK",
        "ID_WAVEVIEW_LOOP",
        "ID_PANEL_AUDIO_DIALOG",
        "ID_PANEL_CONFIGURATION_DIALOG",
        "ID_PANEL_MULTI_SAMPLE",
        "ID_PANEL_SMART_IMPORT",
        "ID_PNL_SYNTH",
        "ID_WAVEVIEW_SIMPLE",
        "ID_TOP_PANEL",
        "ID_BASE_SAMPLIB_STYLE_VIEW",
        "ID_PANEL_USB_DEVICE_LIST",
        "ID_FRAME",
    };
    for (const char* name : objects)
        EXPECT_TRUE(HoldsObject(name)) << name;
    // A name outside the list above must find no node, which shows that the lookup can also answer
    // no.
    EXPECT_FALSE(HoldsObject("ID_PNL_INSTRUMENT_VIEW"));
}

TEST_F(LayoutCatalogueTest, TheProbeFileIsGone) {
    EXPECT_FALSE(Open("XRC_resource/dummy_file"));
    // Opening a registered layout shows that the memory file system answers at all; without this,
    // the null above could just as well come from a failed set-up.
    EXPECT_TRUE(Open(RegisteredLayouts().front()));
}

TEST_F(LayoutCatalogueTest, EveryBitmapReferenceOfEveryLayoutIsATwoColourIconBesideIt) {
    int bitmaps = 0;
    for (const wxString& layout : RegisteredLayouts()) {
        std::unique_ptr<wxFSFile> file = Open(layout);
        // Ends the test here, because the stream of a null file would be dereferenced below.
        ASSERT_TRUE(file) << layout;
        EXPECT_EQ(file->GetMimeType(), "text/xml");
        wxXmlDocument document;
        ASSERT_TRUE(document.Load(*file->GetStream())) << layout;
        std::vector<wxString> references;
        CollectBitmaps(document.GetRoot(), references);
        for (const wxString& reference : references) {
            // References are bare names relative to the layout's folder, so the folder is put in
            // front to open them directly.
            std::unique_ptr<wxFSFile> icon = Open("XRC_resource/" + reference);
            ASSERT_TRUE(icon) << reference << " of " << layout;
            // The type is given outright, so an icon in another format fails to load instead of
            // being detected.
            const wxImage image(*icon->GetStream(), wxBITMAP_TYPE_XPM);
            ASSERT_TRUE(image.IsOk()) << reference;
            // The Manager page's tools are 50 by 40 buttons filled by their image.
            const wxSize size = layout.Contains("respnlSynth") ? wxSize(50, 40) : wxSize(16, 16);
            EXPECT_EQ(image.GetSize(), size) << reference;
            EXPECT_TRUE(image.HasMask()) << reference;
            // The mask colour is stored as ordinary pixels and counts too: one drawn colour plus
            // the transparent one makes 2.
            EXPECT_EQ(image.CountColours(), 2u) << reference;
            ++bitmaps;
        }
    }
    // Guards the loops above: if no reference were collected, their checks would pass without
    // having looked at one icon.
    EXPECT_EQ(bitmaps, 9); // three in the progress panel, two in the top panel, four Manager tools
}

TEST_F(LayoutCatalogueTest, LayoutsLoadedFromMemoryFindTheirIcons) {
    // Creating windows needs a handler for each class a layout names; the tests that only read
    // nodes or files do without.
    wxXmlResource::Get()->InitAllHandlers();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "catalogue", wxPoint(0, 0), wxSize(900, 60));
    // As the windows do: into an object of their own, whatever class the layout names.
    auto* dialog = new wxDialog;
    // The dialog is made with its default constructor and becomes a real window only here, with
    // the frame as parent.
    ASSERT_TRUE(wxXmlResource::Get()->LoadDialog(dialog, frame, "ID_PANEL_USB_DEVICE_LIST"));
    EXPECT_EQ(dialog->GetTitle(), "Available Vesk Devices");
    auto* panel = new wxPanel;
    ASSERT_TRUE(wxXmlResource::Get()->LoadPanel(panel, frame, "ID_DIALOG_PROGRESS"));
    // Null both when no child has this id and when the child is of another class.
    auto* play = wxDynamicCast(panel->FindWindow(XRCID("ID_BUTTON_PLAY_AUDIO")), wxBitmapButton);
    ASSERT_TRUE(play);
    EXPECT_TRUE(play->GetBitmapLabel().IsOk());
    // The size of the icon file itself shows that the button got the layout's picture, found
    // through its relative name while loading.
    EXPECT_EQ(play->GetBitmapLabel().GetSize(), wxSize(16, 16));
    frame->Show();
    // Show returns before the display has the window up, so events run until the panel is on the
    // screen; the picture below is taken from there.
    TestSupport::RunEventsUntil([panel] { return panel->IsShownOnScreen(); });
    TestSupport::SaveScreenshot(*frame, "global_progress_layout");
    // The panel needs no call of its own: as a child it goes with the frame.
    dialog->Destroy();
    frame->Destroy();
}

} // namespace
