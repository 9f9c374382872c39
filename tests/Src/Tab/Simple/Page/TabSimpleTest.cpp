/*
 * Builds the page from its XML layout and checks the resulting windows: their classes, which start
 * hidden, their texts and image sizes, and how EnableWidgets switches them. Tables of control
 * names drive these checks, so a change to the layout has to be matched in the tables. One test
 * swaps in a layout lacking a control to show that the page copes. Others cover the sorted
 * category list and its mapping to table indexes, a click on the zone panel, and the project
 * values set by a category choice.
 */
#include "Src/Tab/Simple/CatList.h"
#include "app/controls/Button.h"
#include "app/controls/ButtonBitmap.h"
#include "app/controls/ButtonToggle.h"
#include "app/controls/ButtonToolbar.h"
#include "app/controls/CheckBox.h"
#include "app/controls/Combo.h"
#include "app/controls/SpinCtrlCustom.h"
#include "lib/codec/Category.h"
#include "tests/Src/Tab/Simple/Page/PageFixture.h"
#include "tests/support/Click.h"
#include "tests/support/Screenshot.h"

#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/statbmp.h>
#include <wx/xml/xml.h>

#include <memory>

namespace SimplePage {
namespace {

// Both strings are used at run time: the name finds the window, and the class name is looked up in
// the wxWidgets class registry. It must therefore be the name registered there, without a
// namespace.
struct SControl {
    const char* name;
    const char* className;
};

// Every named window of the layout with the class it is made of.
const SControl kLayoutControls[] = {
    {"ID_PANEL_TOOLBAR", "wxPanel"},
    {"ID_TOOL_BUTTON_NEW", "CButtonToolbar"},
    {"ID_TOOL_BUTTON_OPEN", "CButtonToolbar"},
    {"ID_BITMAP_BUTTON_OPEN_DROPDOWN", "CButtonBitmap"},
    {"ID_TOOL_BUTTON_SAVE", "CButtonToolbar"},
    {"ID_BITMAP_BUTTON_SAVE_DROPDOWN", "CButtonBitmap"},
    {"ID_LINE_TOOLBAR1", "CLine"},
    {"ID_TOOL_BUTTON_IMPORT", "CButtonToolbar"},
    {"ID_BITMAP_BUTTON_IMPORT_DROPDOWN", "CButtonBitmap"},
    {"ID_TOOL_BUTTON_TOOLS", "CButtonToolbar"},
    {"ID_BITMAP_BUTTON_TOOLS_DROPDOWN", "CButtonBitmap"},
    {"ID_LINE_TOOLBAR2", "CLine"},
    {"ID_TOOL_BUTTON_COPY", "CButtonToolbar"},
    {"ID_TOOL_BUTTON_PASTE", "CButtonToolbar"},
    {"ID_LINE_TOOLBAR3", "CLine"},
    {"ID_TOOL_BUTTON_UNDO", "CButtonToolbar"},
    {"ID_TOOL_BUTTON_REDO", "CButtonToolbar"},
    {"ID_LINE_TOOLBAR4", "CLine"},
    {"ID_TOOL_BUTTON_CONFIG", "CButtonToolbar"},
    {"ID_TOOL_BUTTON_HELP", "CButtonToolbar"},
    {"ID_BITMAP_BUTTON_HELP_DROPDOWN", "CButtonBitmap"},
    {"ID_BITMAP_LOGO", "CBitmap"},
    {"ID_BITMAP_LOGO_OLD", "wxStaticBitmap"},
    {"ID_BITMAP_LOGO_2X", "wxStaticBitmap"},
    {"ID_BITMAP_TOOL_HELP_DISABLE", "wxStaticBitmap"},
    {"ID_BITMAP_TOOL_HELP_ENABLE", "wxStaticBitmap"},
    {"ID_BITMAP_CONFIG_2X", "wxStaticBitmap"},
    {"ID_BITMAP_NEW_2X", "wxStaticBitmap"},
    {"ID_PANEL_BLACK_LINE", "wxPanel"},
    {"ID_PANEL_GREY_LINE2", "wxPanel"},
    {"ID_PANEL_INSTR", "wxPanel"},
    {"ID_TEXT_INSTR_NAME", "CStaticText"},
    {"ID_TEXT_CTRL_CUSTOM", "CTextCtrl"},
    {"ID_TEXT_INSTR_CATEGORY", "CStaticText"},
    {"ID_COMBO_CATEGORY", "CCombo"},
    {"ID_TEXT_DYNAMICS", "CStaticText"},
    {"ID_CHECKBOX_DYNAMICS", "CCheckBox"},
    {"ID_TEXT_INSTR_INFO", "CStaticText"},
    {"ID_BITMAP_STATUS_OK", "wxStaticBitmap"},
    {"ID_BITMAP_STATUS_WARN", "wxStaticBitmap"},
    {"ID_BITMAP_STATUS_CHANGES", "wxStaticBitmap"},
    {"ID_BITMAP_STATUS_INFO", "wxStaticBitmap"},
    {"ID_BITMAP_DUMMY", "wxStaticBitmap"},
    {"ID_TEXT_STATUS", "CStaticText"},
    {"ID_BUTTON_SAMPLE_TRANSFER", "CButton"},
    {"ID_BUTTON_CANCEL", "CButton"},
    {"ID_TEXT_INSTR_SIZE", "CStaticText"},
    {"ID_PROGRESS_SMOOTH", "CProgress"},
    {"ID_BITMAP_NOT_CONNECTED", "wxStaticBitmap"},
    {"ID_BITMAP_CONNECTED", "wxStaticBitmap"},
    {"ID_TEXT_CONNECTED", "CStaticText"},
    {"ID_BUTTON_MANAGE_VESK", "CButton"},
    {"ID_TEXT_AVAILABLE_SPACE", "CStaticText"},
    {"ID_PANEL_BLACK_LINE2", "wxPanel"},
    {"ID_PANEL_GRAPH", "wxPanel"},
    {"ID_LINE_MEDIA1", "CLine"},
    {"ID_TEXT_MEDIA", "CStaticText"},
    {"ID_LINE_MEDIA2", "CLine"},
    {"ID_COMBO_WAVFILE", "CCombo"},
    {"ID_BUTTON_SHOW2", "CButtonBitmap"},
    {"ID_TEXT_FOLDER", "CStaticText"},
    {"ID_TEXT_FILE", "CStaticText"},
    {"wxID_STATIC_CURRENT_FILE", "CStaticText"},
    {"ID_LINE_AUDITION1", "CLine"},
    {"ID_TEXT_AUDITION", "CStaticText"},
    {"ID_LINE_AUDITION2", "CLine"},
    {"ID_BUTTON_PLAYSIMPLE", "CButtonPlay"},
    {"ID_BUTTON_RECORD", "CButtonRecord"},
    {"ID_TOGGLEBUTTON_MONITOR", "CCheckBox"},
    {"ID_BUTTON_KBD_PLAY", "wxBitmapButton"},
    {"ID_SLIDER_VOLUME", "CSlider"},
    {"ID_LINE_ZOOM1", "CLine"},
    {"ID_TEXT_ZOOM", "CStaticText"},
    {"ID_LINE_ZOOM2", "CLine"},
    {"ID_TOGGLEBUTTON_ALL_X", "CButtonZoom"},
    {"ID_TOGGLEBUTTON_SAMPLE", "CButtonZoom"},
    {"ID_TOGGLEBUTTON_START", "CButtonZoom"},
    {"ID_TOGGLEBUTTON_LOOP", "CButtonZoom"},
    {"ID_LINE_LOOP1", "CLine"},
    {"ID_TEXT_LOOP", "CStaticText"},
    {"ID_LINE_LOOP2", "CLine"},
    {"ID_CHECKBOX_LOOP_QUANTIZE", "CCheckBox"},
    {"ID_CHECKBOX_LOOP_OUTLINE", "CCheckBox"},
    {"ID_VUMETER_V", "CVUMeter"},
    {"ID_PANEL_WAVEGRAPH", "CPnlWaveGraph"},
    {"ID_PANEL_YAXISMANAGER", "CPnlGraphYAxisManager"},
    {"ID_PANEL_WAVEGRAPH2", "CPnlWaveGraph"},
    {"ID_PANEL_XAXISMANAGER", "CPnlGraphXAxisManager"},
    {"ID_DUMMY_AUDIO_FILE", "CStaticText"},
    {"ID_PANEL_BLACK_LINE3", "wxPanel"},
    {"ID_PANEL_GREY_LINE", "wxPanel"},
    {"ID_PANEL_ZONE", "wxPanel"},
    {"ID_LINE_ZONE1", "CLine"},
    {"ID_TEXT_ZONE_OPTS", "CStaticText"},
    {"ID_TEXT_ZONEOPTS_ZONE", "CStaticText"},
    {"ID_LINE_ZONE2", "CLine"},
    {"ID_DUMMY_ZONEOPTS", "CStaticText"},
    {"ID_TEXT_FADE", "CStaticText"},
    {"ID_TOGGLEBUTTON_FADEIN", "CButtonFadeIn"},
    {"ID_LINE_FADEOUT1", "CLine"},
    {"ID_TEXT_FADEOUT", "CStaticText"},
    {"ID_LINE_FADEOUT2", "CLine"},
    {"ID_TOGGLEBUTTON_FADEOUT", "CButtonFadeOut"},
    {"ID_SPIN_FADEOUT", "CSpinCtrlCustom"},
    {"ID_TEXT_UNPITCHED", "CStaticText"},
    {"ID_TOGGLEBUTTON_UNPITCHED", "CButtonUnpitched"},
    {"ID_LINE_TAKE1", "CLine"},
    {"ID_TEXT_TAKE_OPTS", "CStaticText"},
    {"ID_LINE_TAKE2", "CLine"},
    {"ID_STATICTEXT", "CStaticText"},
    {"ID_BUTTON_REANALYZE", "CButtonBitmap"},
    {"ID_TEXT_ROOT_KEY", "CStaticText"},
    {"ID_SPIN_ROOT_KEY", "CSpinCtrlCustom"},
    {"ID_TEXT_LOOP_ENABLE", "CStaticText"},
    {"ID_TOGGLEBUTTON_LOOP_ENABLE", "CButtonLoop"},
    {"ID_TEXT_LOOP_ADJUST", "CStaticText"},
    {"ID_BUTTON_LOOP_TUNE_MINUS", "CButtonSymbol"},
    {"ID_BUTTON_LOOP_TUNE_PLUS", "CButtonSymbol"},
    {"ID_TEXT_LOOP_XFADE", "CStaticText"},
    {"ID_SPIN_LOOP_XFADE", "CSpinCtrlCustom"},
    {"ID_BUTTON3_LOOP_XFADE", "CButtonSegment3"},
    {"ID_TEXT_TUNE", "CStaticText"},
    {"ID_SPIN_SIMPLE_DETUNE", "CSpinCtrlCustom"},
    {"ID_TEXT_LEVEL", "CStaticText"},
    {"ID_SPIN_SAMPLE_GAIN", "CSpinCtrlCustom"},
    {"ID_LINE_SELECT1", "CLine"},
    {"ID_TEXT_SELECT", "CStaticText"},
    {"ID_LINE_SELECT2", "CLine"},
    {"ID_TEXT_SELECT_ZONE", "CStaticText"},
    {"ID_BUTTON_ZONE_SELECT", "CButtonSelectZone"},
    {"ID_TEXT_SELECT_ZONE_ALL", "CStaticText"},
    {"ID_BUTTON_ZONE_SELECT_ALL", "CButtonSelectZoneAll"},
    {"ID_TEXT_REMOVE_ZONE", "CStaticText"},
    {"ID_BUTTON_REMOVE_ZONE", "CButtonRemoveZone"},
    {"ID_PANEL_BLACK_LINE4", "wxPanel"},
    {"ID_PANEL_KBD", "wxPanel"},
    {"ID_SIMPLE_KBD", "CTopPanel"},
    {"ID_TEXT_TRANSPOSE", "CStaticText"},
    {"ID_BUTTON_TRANSPOSE_DEC", "CButtonSymbol"},
    {"ID_BUTTON_TRANSPOSE_INC", "CButtonSymbol"},
};

// The windows that start hidden, the axis managers hidden by the page.
const char* const kHidden[] = {
    "ID_BITMAP_LOGO_OLD",
    "ID_BITMAP_LOGO_2X",
    "ID_BITMAP_TOOL_HELP_DISABLE",
    "ID_BITMAP_TOOL_HELP_ENABLE",
    "ID_BITMAP_CONFIG_2X",
    "ID_BITMAP_NEW_2X",
    "ID_BITMAP_STATUS_OK",
    "ID_BITMAP_STATUS_WARN",
    "ID_BITMAP_STATUS_CHANGES",
    "ID_BITMAP_STATUS_INFO",
    "ID_BUTTON_CANCEL",
    "ID_BITMAP_CONNECTED",
    "ID_TEXT_FOLDER",
    "ID_TEXT_FILE",
    "wxID_STATIC_CURRENT_FILE",
    "ID_BUTTON_KBD_PLAY",
    "ID_SLIDER_VOLUME",
    "ID_PANEL_YAXISMANAGER",
    "ID_PANEL_WAVEGRAPH2",
    "ID_PANEL_XAXISMANAGER",
    "ID_DUMMY_AUDIO_FILE",
    "ID_TEXT_ZONEOPTS_ZONE",
    "ID_DUMMY_ZONEOPTS",
    "ID_STATICTEXT",
    "ID_BUTTON3_LOOP_XFADE",
    "ID_TEXT_TRANSPOSE",
    "ID_BUTTON_TRANSPOSE_DEC",
    "ID_BUTTON_TRANSPOSE_INC",
    // The level meter shows only while the threshold monitor is on; the name's warning and the
    // root key's warning mark only when there is something to warn of.
    "ID_VUMETER_V",
    "ID_TEXT_INSTR_INFO",
    "ID_BUTTON_REANALYZE",
};

// A name missing from kHidden counts as visible, so a control newly hidden in the layout fails the
// layout test until it is listed.
bool IsHiddenAtStart(const wxString& name) {
    for (const char* hidden : kHidden) {
        if (name == hidden) {
            return true;
        }
    }
    return false;
}

TEST_F(PageTest, TheLayoutGivesEveryNamedControlOfItsClassWithTheHiddenGroupsHiddenAndTheIconsShown) {
    CreatePage();
    for (const SControl& control : kLayoutControls) {
        wxWindow* window = Find(control.name);
        // This has to stop the test, because the next lines dereference the window.
        ASSERT_TRUE(window) << control.name;
        // IsKindOf also accepts a class derived from the listed one.
        EXPECT_TRUE(window->GetClassInfo()->IsKindOf(wxClassInfo::FindClass(control.className)))
            << control.name << " is a " << window->GetClassInfo()->GetClassName();
        // IsShown reports the window's own flag, not that of its parents, so a control inside a
        // hidden panel would still count as shown here.
        EXPECT_EQ(window->IsShown(), !IsHiddenAtStart(control.name)) << control.name;
    }
    // Most of these images start hidden; their size is checked all the same, since the page can
    // show them later without loading anything new.
    for (const char* image : {"ID_BITMAP_STATUS_OK", "ID_BITMAP_STATUS_CHANGES", "ID_BITMAP_STATUS_WARN",
                              "ID_BITMAP_STATUS_INFO", "ID_BITMAP_CONNECTED", "ID_BITMAP_NOT_CONNECTED"}) {
        EXPECT_EQ(Find<wxStaticBitmap>(image)->GetBitmap().GetSize(), wxSize(25, 25)) << image;
    }
    for (const char* tool : {"ID_TOOL_BUTTON_NEW", "ID_TOOL_BUTTON_PASTE", "ID_TOOL_BUTTON_HELP"}) {
        EXPECT_EQ(Find<CButtonToolbar>(tool)->GetIcon()->GetShownBitmap().GetSize(), wxSize(32, 32)) << tool;
    }
    EXPECT_EQ(Find<CButtonBitmap>("ID_BITMAP_BUTTON_SAVE_DROPDOWN")->GetShownBitmap().GetSize(),
              wxSize(13, 13));
    // No connection hook has run yet. After OnUSBClosed the same button reads GENERATE.
    EXPECT_EQ(Find<CButton>("ID_BUTTON_SAMPLE_TRANSFER")->GetText(), "SAVE");
    EXPECT_EQ(Find<CButton>("ID_BUTTON_MANAGE_VESK")->GetText(), "MANAGER...");
    EXPECT_EQ(Find<CButton>("ID_TOGGLEBUTTON_ALL_X")->GetText(), "AUDIO FILE");

    // The picture is taken only after the project is open, the widgets are enabled and the window
    // has settled, so it shows the page in its working state.
    page->OnProjectOpen(Project());
    page->EnableWidgets(true);
    Settle();
    EXPECT_FALSE(TestSupport::SaveScreenshot(*host, "simple_page").empty());
}

// The registered layout with one control taken out, registered in its place while alive.
class CLayoutWithout {
public:
    // Reads the original layout from the memory file system, drops one control from the XML tree,
    // and registers the result under a second name. The original must already be registered there,
    // as the opened file is used without a check. Only one instance may live at a time, because
    // each registers the same changed name.
    explicit CLayoutWithout(const char* name) {
        wxFileSystem fileSystem;
        // OpenFile hands over ownership of the file object, hence the unique_ptr. The document
        // reads the stream completely while it is being constructed.
        const std::unique_ptr<wxFSFile> file(fileSystem.OpenFile("memory:" + kOriginal));
        wxXmlDocument document(*file->GetStream());
        Remove(document.GetRoot(), name);
        wxStringOutputStream text;
        document.Save(text);
        // The length passed on must be that of the UTF-8 bytes, not of the string's characters.
        // The buffer is a named variable so that it lives until the memory handler has copied it.
        const wxScopedCharBuffer bytes = text.GetString().utf8_str();
        wxMemoryFSHandler::AddFileWithMimeType(kChanged, bytes.data(), bytes.length(), "text/xml");
        // Both layouts define the same object names. The original has to be unloaded, or a lookup
        // could still find the complete version. Its memory file stays registered, which is what
        // lets the destructor load it again.
        wxXmlResource::Get()->Unload("memory:" + kOriginal);
        wxXmlResource::Get()->Load("memory:" + kChanged);
    }
    // Undoes the constructor: the changed layout is unloaded, its memory file is removed so that
    // the name is free for another instance, and the original is loaded again for the tests that
    // follow.
    ~CLayoutWithout() {
        wxXmlResource::Get()->Unload("memory:" + kChanged);
        wxMemoryFSHandler::RemoveFile(kChanged);
        wxXmlResource::Get()->Load("memory:" + kOriginal);
    }

private:
    // Removes the sizer item that holds the named object.
    static bool Remove(wxXmlNode* node, const char* name) {
        // Searches depth first and compares names two levels below the node, since a sizer item
        // wraps the control it places. For sizer > item > check box, the match is found with the
        // sizer as node, and the item is what goes. Removing just the check box would leave an
        // empty item behind.
        for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
            for (wxXmlNode* inner = child->GetChildren(); inner; inner = inner->GetNext()) {
                if (inner->GetAttribute("name") == name) {
                    // RemoveChild only detaches the item, so it has to be deleted here. The loops
                    // must end at once, because both child and inner now point to freed nodes.
                    node->RemoveChild(child);
                    delete child;
                    return true;
                }
            }
            // The search ends at the first match, so a second object with the same name would
            // stay.
            if (Remove(child, name)) {
                return true;
            }
        }
        return false;
    }

    // These names carry no prefix, as AddFileWithMimeType and RemoveFile expect. OpenFile, Load
    // and Unload go through the file system and need "memory:" in front.
    inline static const wxString kOriginal = "XRC_resource/resVZSimple.cpp$resources_GUI_resVZSimple.xrc";
    inline static const wxString kChanged = "XRC_resource/resVZSimpleTest.cpp$without.xrc";
};

TEST_F(PageTest, AControlMissingFromTheLayoutIsAHiddenStandInThatStillWorks) {
    registry.SetRecordTrig(CRegistry::ERecordTrig(1));
    {
        // The changed layout is needed only while the page is created. Leaving the block restores
        // the original, and the windows already made are not affected.
        CLayoutWithout layout("ID_TOGGLEBUTTON_MONITOR");
        CreatePage();
    }
    EXPECT_FALSE(Find("ID_TOGGLEBUTTON_MONITOR"));
    EXPECT_TRUE(Find("ID_BUTTON_RECORD"));
    std::vector<CCheckBox*> standIns;
    for (wxWindow* child : page->GetChildren()) {
        if (auto* box = dynamic_cast<CCheckBox*>(child); box && !box->IsShown()) {
            standIns.push_back(box);
        }
    }
    ASSERT_EQ(standIns.size(), 1u);
    EXPECT_TRUE(standIns[0]->IsChecked());
    // Nothing is expected of the result. Both directions are run to show that code touching the
    // missing control still has an object to work on.
    page->EnableWidgets(true);
    page->EnableWidgets(false);
}

TEST(CatListTest, EveryCategoryButUndefinedSortedByNameWithItsTableIndex) {
    const CCatList list;
    wxArrayString names;
    // GetStrings must replace what the array holds. If it appended, there would be 26 names and
    // "stale" would come first.
    names.Add("stale");
    list.GetStrings(names);
    ASSERT_EQ(names.size(), 25u);
    EXPECT_EQ(names[0], "Accordion/Harm");
    EXPECT_EQ(names[21], "User");
    EXPECT_EQ(names[24], "Zezud");
    EXPECT_EQ(names.Index("Undefined"), wxNOT_FOUND);
    for (size_t i = 1; i < names.size(); ++i) {
        // The comparison is strict, so it rules out duplicate names as well as a wrong order. It
        // goes by character value, where upper and lower case differ.
        EXPECT_LT(names[i - 1].compare(names[i]), 0) << names[i];
    }
    // Position 0 in the sorted list, "Accordion/Harm", is entry 12 of the category table. The two
    // numberings differ, so a combo selection has to be converted before it is used as a table
    // index.
    EXPECT_EQ(list.Selection2CatIndex(0), 12);
    // The last valid selection is 24, so 25 is the first one out of range. Such values give index
    // 0 instead of reading past the list.
    EXPECT_EQ(list.Selection2CatIndex(25), 0);
    EXPECT_EQ(list.Selection2CatIndex(1000), 0);
}

TEST_F(PageTest, TheCategoryChoiceListsTheCategoriesWithUserSelected) {
    CreatePage();
    const auto* category = Find<CCombo>("ID_COMBO_CATEGORY");
    ASSERT_EQ(category->GetStrings().size(), 25u);
    // 21 is the place of "User" in the sorted names, not its table index. A new category that
    // sorts before it moves this number, here and in CatListTest.
    EXPECT_EQ(category->GetSelection(), 21);
    EXPECT_EQ(category->GetStrings()[21], "User");
}

// Composite controls switch their parts.
bool IsEnabled(const wxWindow& control) {
    // The first part stands for all of them. A control without children answers for itself, so the
    // same function serves spins and plain buttons.
    const wxWindowList& parts = control.GetChildren();
    return parts.empty() ? control.IsEnabled() : parts.front()->IsEnabled();
}

// The controls that EnableWidgets switches only when its argument changes.
const char* const kEditing[] = {
    "ID_SPIN_FADEOUT",         "ID_SPIN_SIMPLE_DETUNE",     "ID_SPIN_SAMPLE_GAIN",
    "ID_TOGGLEBUTTON_FADEIN",  "ID_TOGGLEBUTTON_FADEOUT",   "ID_TOGGLEBUTTON_UNPITCHED",
    "ID_COMBO_CATEGORY",       "ID_COMBO_WAVFILE",          "ID_BUTTON_SHOW2",
    "ID_BUTTON_REANALYZE",     "ID_CHECKBOX_DYNAMICS",      "ID_TOGGLEBUTTON_LOOP_ENABLE",
    "ID_BUTTON3_LOOP_XFADE",   "ID_CHECKBOX_LOOP_QUANTIZE", "ID_CHECKBOX_LOOP_OUTLINE",
    "ID_TOGGLEBUTTON_ALL_X",   "ID_TOGGLEBUTTON_SAMPLE",    "ID_TOGGLEBUTTON_START",
    "ID_TOGGLEBUTTON_LOOP",    "ID_BUTTON_ZONE_SELECT",     "ID_BUTTON_ZONE_SELECT_ALL",
    "ID_BUTTON_REMOVE_ZONE",   "ID_BUTTON_LOOP_TUNE_PLUS",  "ID_BUTTON_LOOP_TUNE_MINUS",
    "ID_BUTTON_TRANSPOSE_INC", "ID_BUTTON_TRANSPOSE_DEC",   "ID_SPIN_LOOP_XFADE",
    "ID_SPIN_ROOT_KEY",
};
// A subset of kEditing: disabling the widgets also switches these off, while enabling them again
// does not bring the old values back.
const char* const kToggles[] = {"ID_TOGGLEBUTTON_LOOP_ENABLE", "ID_TOGGLEBUTTON_UNPITCHED",
                                "ID_TOGGLEBUTTON_FADEIN", "ID_TOGGLEBUTTON_FADEOUT"};

TEST_F(PageTest, EnableWidgetsSwitchesTheEditingControlsOnChangeOnly) {
    CreatePage();
    auto expectEditing = [this](bool enabled) {
        for (const char* name : kEditing) {
            EXPECT_EQ(IsEnabled(*Find(name)), enabled) << name;
        }
    };
    // Created disabled.
    expectEditing(false);
    // Play, transfer and the name field are not in kEditing and are checked one by one. The name
    // field is usable even before the other controls are enabled.
    EXPECT_FALSE(Find("ID_BUTTON_PLAYSIMPLE")->IsEnabled());
    EXPECT_FALSE(Find("ID_BUTTON_SAMPLE_TRANSFER")->IsEnabled());
    EXPECT_TRUE(Find("ID_TEXT_CTRL_CUSTOM")->IsEnabled());

    page->EnableWidgets(true);
    expectEditing(true);
    EXPECT_TRUE(Find("ID_BUTTON_PLAYSIMPLE")->IsEnabled());
    EXPECT_TRUE(Find("ID_BUTTON_SAMPLE_TRANSFER")->IsEnabled());
    // Switched on by hand so that the next two calls can be told apart: a repeated true must keep
    // these values, and the change to false must clear them.
    for (const char* name : kToggles) {
        Find<CButtonToggle>(name)->SetValue(true);
    }
    // The same value again leaves the toggles and the editing controls alone.
    Find("ID_SPIN_FADEOUT")->Disable();
    // The spin was disabled by hand just before. Had the call switched the editing controls again,
    // the spin would be enabled now.
    page->EnableWidgets(true);
    EXPECT_FALSE(IsEnabled(*Find("ID_SPIN_FADEOUT")));
    for (const char* name : kToggles) {
        EXPECT_TRUE(Find<CButtonToggle>(name)->GetValue()) << name;
    }

    page->EnableWidgets(false);
    expectEditing(false);
    for (const char* name : kToggles) {
        EXPECT_FALSE(Find<CButtonToggle>(name)->GetValue()) << name;
    }
    // The same probe in the other direction: a spin enabled by hand stays enabled when false is
    // passed a second time.
    Find("ID_SPIN_FADEOUT")->Enable();
    page->EnableWidgets(false);
    EXPECT_TRUE(IsEnabled(*Find("ID_SPIN_FADEOUT")));
}

TEST_F(PageTest, WhileArmedPlayStaysEnabledAndTheNameFieldAndManagerAreDisabled) {
    CreatePage();
    EXPECT_FALSE(page->IsConnected());
    page->EnableWidgets(true);
    // Enabling the widgets is not enough for the manager button, which also needs a connection;
    // OnUSBReady enables it.
    EXPECT_FALSE(Find("ID_BUTTON_MANAGE_VESK")->IsEnabled());
    for (int32_t state : {TabSimple::kRecordArmed, TabSimple::kRecordRecording}) {
        page->GetRecordHandler().SetRecordState(state, 60);
        // In the second round the argument is false as before, so the editing controls are
        // skipped. The three controls checked below must be right all the same.
        page->EnableWidgets(false);
        EXPECT_TRUE(Find("ID_BUTTON_PLAYSIMPLE")->IsEnabled()) << state;
        EXPECT_FALSE(Find("ID_TEXT_CTRL_CUSTOM")->IsEnabled()) << state;
        EXPECT_FALSE(Find("ID_BUTTON_MANAGE_VESK")->IsEnabled()) << state;
    }
    page->GetRecordHandler().SetRecordState(TabSimple::kRecordIdle, 0);
    // Again false after false, yet play goes off and the name field comes back. These follow the
    // record state and are not bound by the rule that only a changed argument counts.
    page->EnableWidgets(false);
    EXPECT_FALSE(Find("ID_BUTTON_PLAYSIMPLE")->IsEnabled());
    EXPECT_TRUE(Find("ID_TEXT_CTRL_CUSTOM")->IsEnabled());
}

TEST_F(PageTest, AClickOnTheZonePanelsBackgroundClearsTheSelection) {
    CreatePage();
    // Checked first, because with an empty selection the expectation at the end would hold without
    // any click.
    ASSERT_TRUE(Project().Focus_Selection_Contains(Project::CFocus::kStrokes, strokes[2]));
    wxWindow* zone = Find("ID_PANEL_ZONE");
    // The point is 5 pixels from the right edge and 4 from the top, where the panel itself is hit.
    // A control placed there would receive the click instead.
    TestSupport::ClickAndWait(*zone, {.at = wxPoint(zone->GetSize().x - 5, 4)});
    Deliver();
    EXPECT_FALSE(Project().Focus_Selection_Contains(Project::CFocus::kStrokes, strokes[2]));
}

} // namespace
} // namespace SimplePage

namespace SimplePage {
namespace {

TEST_F(PageTest, ACategoryChoiceSetsTheCategoryAndAppliesItsPresets) {
    CreatePage();
    const auto* category = Find<CCombo>("ID_COMBO_CATEGORY");
    // Looked up by name, since its position depends on how the list sorts.
    const int bass = category->GetStrings().Index("Bass");
    // wxNOT_FOUND is -1 and would otherwise be sent to the page as the selection.
    ASSERT_NE(bass, wxNOT_FOUND);
    // The page is given the event that the combo would send: the id picks the handler and the
    // integer carries the selection. The combo's own selection is not changed by this.
    wxCommandEvent chosen(wxEVT_CHOICE, category->GetId());
    chosen.SetInt(bass);
    page->GetEventHandler()->ProcessEvent(chosen);
    Deliver();
    // The expected pair is found by the route from selection to table index to table entry, so the
    // test holds even if the category table is reordered.
    const Dufa::VeskSmp::SCatPair& pair =
        *Dufa::VeskSmp::CCatIterator(page->GetCatList().Selection2CatIndex(bass));
    using Project::EParamGlobal;
    EXPECT_EQ(Project().Get(EParamGlobal::m_categoryCategory).ToInt(), int(pair.m_main));
    EXPECT_EQ(Project().Get(EParamGlobal::m_categorySubCategory).ToInt(), int(pair.m_sub));
    // These two numbers are the presets that belong to Bass. A change to its preset values has to
    // be repeated here.
    EXPECT_EQ(Project().Preset_Get().Get(Project::EParamPreset::m_release).ToInt(), 23);
    EXPECT_EQ(Project().Preset_Get().Get(Project::EParamPreset::m_decay).ToInt(), 5);
}

} // namespace
} // namespace SimplePage
