// The instrument page made from its layout over a project: what it hides and lists, the
// commands that edit every zone or stroke in one change set, the normalisation, the play
// mode, the category list and the name monitor.
#include "Src/Tab/Instrument/TabInstrument.h"
#include "app/controls/SpinCtrl.h"
#include "app/controls/SpinCtrldB.h"
#include "app/namemonitor/CategoryList.h"
#include "app/namemonitor/NameMonitor.h"
#include "app/project/Note.h"
#include "app/project/Project.h"
#include "tests/Src/Tab/Start/PageFixture.h"
#include "tests/app/audio/RenderFixture.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

using Project::EParamGlobal;
using Project::EParamNote;
using Project::EParamStroke;
using Project::EParamZone;
using Project::SValue;

class TabInstrumentTest : public TestSupport::PageTest {
protected:
    // The base prepares the project before the page is made over it. A page that could not be made
    // ends the test here, since the helpers use the pointer unchecked.
    void SetUp() override {
        PageTest::SetUp();
        page = ShowPage<CTabInstrument>("CTabInstrument");
        ASSERT_TRUE(page);
    }

    template <class T = wxWindow> T& Control(const char* name) {
        // Dereferences the cast directly, so the name must exist on the page and the control must
        // really be a T.
        return *wxDynamicCast(page->FindWindow(XRCID(name)), T);
    }
    // Lists the keys in the project's zone order, so two results can be compared entry by entry
    // only while that order stays the same.
    std::vector<int> Roots() {
        std::vector<int> roots;
        for (auto zone = Project().Zone_CBegin(); zone != Project().Zone_CEnd(); ++zone)
            roots.push_back(zone->Get(EParamZone::m_rootKey).ToInt());
        return roots;
    }
    // Runs an action and answers how many change sets it sent.
    template <class F> int ChangeSets(F&& action) {
        // The first delivery flushes changes left over from the preparation, which would otherwise
        // be counted. The counter is then cleared, and the second delivery brings in what the
        // action itself sent.
        Deliver();
        changeSets = 0;
        action();
        Deliver();
        return changeSets;
    }
    void Select(int index) {
        // Setting the selection raises no event in the toolkit, so the event of a user's choice is
        // built and sent by hand, with the index in it.
        auto& list = Control<wxListBox>("ID_LISTBOX_CATEGORY");
        list.SetSelection(index);
        wxCommandEvent event(wxEVT_LISTBOX, list.GetId());
        event.SetInt(index);
        event.SetEventObject(&list);
        list.GetEventHandler()->ProcessEvent(event);
        Deliver();
    }
    // Replaces the takes with one stroke per peak level, each of its own file and zone.
    std::vector<int32_t> StrokesOfPeaks(const std::vector<float>& peaks) {
        // Afterwards the ids in the fixture's list are stale; callers go on with the returned
        // ones, which are in the order of the peaks. The list of peaks must not be empty, because
        // the first new stroke gets the focus.
        for (int32_t id : strokes)
            Project().Stroke_Remove(id, Project::CProject::kFocusNone);
        std::vector<int32_t> ids;
        int root = 48;
        for (float peak : peaks) {
            const auto path = dir.Path() / wxString::Format("peak%d.wav", root).ToStdString();
            // 441 Hz at 44.1 kHz reaches its crest on a frame: the peak is exact.
            TestSupport::WriteFileBytes(
                path, TestSupport::FloatWave(1, 44100, TestSupport::Sine(44100, 441.0, 44100.0, peak)));
            const int32_t file = TestSupport::AddMedia(Project(), path.string()).GetId();
            Project::CStroke& stroke =
                TestSupport::AddStroke(Project(), TestSupport::AddZone(Project(), root, root, root), file);
            // The end is set to the full second of the file, so its crests lie inside the stroke.
            // The value keeps the type the parameter already has.
            stroke.SetDirect(EParamStroke::m_end, SValue(stroke.Get(EParamStroke::m_end).GetType(), 44100.0));
            ids.push_back(stroke.GetId());
            // The root names the file and is also the only key of the zone, so stepping it keeps
            // files and zones apart: 48, 50 and so on.
            root += 2;
        }
        Project().SortDocument();
        Project().Focus_SetStroke(ids.front(), Project::CProject::kNonExclusive);
        Deliver();
        return ids;
    }
    double Gain(int32_t id) { return Project().Stroke_Get(id)->Get(EParamStroke::m_gain).GetNumber(); }

    // Compares the three display labels with the renderings of the name with this main
    // part; answers the worst result.
    NameMonitor::EResult ExpectDisplays(const wxString& main) {
        // Everything but the main part is fixed to "Bright" and 25, so the project must have been
        // opened under a name with these parts. The category pair is read from the project, as it
        // belongs to the name that is rendered.
        NameMonitor::SName name;
        name.m_main = main;
        name.m_aux = "Bright";
        name.m_revision = 25;
        name.m_category = static_cast<Dufa::VeskSmp::EMainCat>(Project().Category_GetCategory());
        name.m_subCategory = static_cast<uint8_t>(Project().Category_GetSubCategory());
        NameMonitor::SDisplay row1, row2, oled;
        // The LCD has two rows, the OLED one, hence the null for its second row.
        NameMonitor::FormatName(NameMonitor::kProductLCD2, name, &row1, &row2);
        NameMonitor::FormatName(NameMonitor::kProductOLED, name, &oled, nullptr);
        NameMonitor::EResult worst = NameMonitor::kResultOk;
        for (const auto& [label, display] :
             {std::pair{"ID_TEXT_LCD_ROW1", row1}, {"ID_TEXT_LCD_ROW2", row2}, {"ID_TEXT_OLED_ROW1", oled}}) {
            auto& text = Control<wxStaticText>(label);
            EXPECT_EQ(text.GetLabel(), display.m_text) << label;
            const NameMonitor::SColour colour = NameMonitor::GetTextColor(display.m_result);
            EXPECT_EQ(text.GetBackgroundColour().GetRGB(),
                      wxColour(colour.m_red, colour.m_green, colour.m_blue).GetRGB())
                << label;
            // Taking the maximum relies on the results being numbered from good to bad.
            worst = std::max(worst, display.m_result);
        }
        return worst;
    }

    CTabInstrument* page = nullptr;
};

TEST_F(TabInstrumentTest, TheHiddenGroupsAreHiddenAndTheCategoriesListed) {
    EXPECT_EQ(page->Tab_GetId(), Project::ETabId::kInstrument);
    EXPECT_EQ(page->Tab_GetName(), "Instrument");
    for (const char* hidden :
         {"ID_CSPINCTRLNOTE_BASE_NOTE", "ID_CSPINCTRLNOTE_NOTE_EXTEND", "ID_CHECKBOX_FOCUSED_SAMPLE_ENABLE",
          "ID_TEXT_LCD_ROW1", "ID_TEXT_OLED_ROW1", "ID_BUTTON_RENAME_PROJECT", "ID_PANEL_CATEGORY_BOX"})
        EXPECT_FALSE(Control(hidden).IsShown()) << hidden;
    // This asks for more than the check above: the control and all its parents must be visible, so
    // a control inside a hidden group would fail.
    for (const char* shown : {"ID_PANEL_MAP_GRID", "ID_PANEL_NOTE_GAIN_ATTR_GRAPH", "ID_LISTBOX_CATEGORY",
                              "ID_BUTTON_TRANSPOSE_UP", "ID_BUTTON_ZONE_MAP", "ID_CSPINCTRLDB8"})
        EXPECT_TRUE(Control(shown).IsShownOnScreen()) << shown;
    wxArrayString categories;
    GetCategoryStrings(categories);
    ASSERT_EQ(categories.size(), 26u);
    EXPECT_EQ(Control<wxListBox>("ID_LISTBOX_CATEGORY").GetStrings(), categories);
    auto& interval = Control<CSpinCtrl>("ID_SPINCTRL_ZONE_MAPPING_INTERVAL");
    EXPECT_EQ(interval.GetValue(), 1);
    EXPECT_EQ(interval.GetTextCtrl()->GetValue(), "1 semi");
    // The interval goes up to 48; 49 is refused, which SetValue reports by answering false.
    EXPECT_TRUE(interval.SetValue(48));
    EXPECT_FALSE(interval.SetValue(49));
    EXPECT_FALSE(Control<CSpinCtrl>("ID_SPINCTRL_VSMP_REVISION").SetValue(101));
    EXPECT_EQ(Control<wxStaticText>("wxID_STATIC_CURRENT_FILE").GetLabel(), "Strings/C4.wav");
    Screenshot("instrument_page");
}

TEST_F(TabInstrumentTest, TransposeAndResetsEachMakeOneChange) {
    // Adds a zone at key 48 to those of the fixture and sorts before the roots are noted, so that
    // both readings of them list the zones in the same order.
    TestSupport::AddStroke(Project(), TestSupport::AddZone(Project(), 48, 48, 48), media);
    Project().SortDocument();
    const std::vector<int> roots = Roots();
    // However many zones are moved, listeners get one change set. The way back calls the page
    // directly and must restore exactly the noted keys.
    EXPECT_EQ(ChangeSets([&] { Click(Control("ID_BUTTON_TRANSPOSE_UP")); }), 1);
    for (size_t i = 0; i < roots.size(); ++i)
        EXPECT_EQ(Roots()[i], roots[i] + 1);
    EXPECT_EQ(ChangeSets([&] { page->Transpose(-1); }), 1);
    EXPECT_EQ(Roots(), roots);

    // The strokes and the instrument are both moved away from 1.0, because the one reset button
    // has to bring back both kinds of gain. These writes are delivered before the counting starts.
    for (int32_t id : strokes)
        Project().Stroke_Set(*Project().Stroke_Get(id), EParamStroke::m_gain, SValue(2.0),
                             Project::EStrokeSet::kNormal);
    Project().Set(EParamGlobal::m_gain, SValue(0.5));
    EXPECT_EQ(ChangeSets([&] { Click(Control("ID_BUTTON_MAP_RESET_STROKE_GAIN")); }), 1);
    EXPECT_EQ(Values(EParamStroke::m_gain), (std::vector<double>{1.0, 1.0, 1.0}));
    EXPECT_DOUBLE_EQ(Project().GetGain(), 1.0);

    // Here only the instrument's detune is changed; the button must clear it in one change set and
    // leave the strokes at zero.
    Project().Set(EParamGlobal::m_detune, SValue(int32_t{7}));
    EXPECT_EQ(ChangeSets([&] { Click(Control("ID_BUTTON_MAP_RESET_STROKE_DETUNE")); }), 1);
    EXPECT_EQ(Project().GetDetune(), 0);
    EXPECT_EQ(Values(EParamStroke::m_detune), (std::vector<double>{0.0, 0.0, 0.0}));
}

TEST_F(TabInstrumentTest, TheGainSpinsWriteTheirGainsAsFactors) {
    for (const auto& [name, param] : {std::pair{"ID_SPINCTRL_GLOBAL_GAIN", EParamGlobal::m_gain},
                                      {"ID_CSPINCTRLDB3", EParamGlobal::m_macroSpinCtrlVal_2}}) {
        auto& gain = Control<CSpinCtrldB>(name);
        // The click position is a fraction of the button's size: 0.75 hits the right half, which
        // raises the value, and 0.25 further down hits the left half, which lowers it. The project
        // holds the factor, so one step up must be above 1.0.
        Click(*gain.GetSpinButton(), 0.75, 0.5);
        EXPECT_GT(Project().Get(param).GetNumber(), 1.0) << name;
        EXPECT_DOUBLE_EQ(Project().Get(param).GetNumber(), gain.GetValue()) << name;
    }
    Click(*Control<CSpinCtrldB>("ID_SPINCTRL_STROKE_GAIN").GetSpinButton(), 0.25, 0.5);
    const std::vector<double> gains = Values(EParamStroke::m_gain);
    EXPECT_LT(gains[0], 1.0);
    EXPECT_EQ(gains, std::vector<double>(3, gains[0])); // every selected stroke
}

TEST_F(TabInstrumentTest, TheDetuneStepsMoveTheFocusedNote) {
    // The note starts at 3, so the steps to 4 and back show that the value is moved from where it
    // stands and not set anew.
    Project().Note_Set(60, EParamNote::m_detune, SValue(int32_t{3}));
    Deliver();
    ASSERT_TRUE(Project().Focus_GetNote());
    page->StepFocusedNoteDetune(+1);
    EXPECT_EQ(Project().Focus_GetNote()->Get(EParamNote::m_detune).ToInt(), 4);
    EXPECT_EQ(ChangeSets([&] { page->StepFocusedNoteDetune(-1); }), 1);
    EXPECT_EQ(Project().Focus_GetNote()->Get(EParamNote::m_detune).ToInt(), 3);
    // Without a focus there is no note to step, so the call must send nothing.
    Project().Focus_SetInvalid();
    Deliver();
    EXPECT_EQ(ChangeSets([&] { page->StepFocusedNoteDetune(+1); }), 0);
}

TEST_F(TabInstrumentTest, NormaliseBringsTheStrokesToTheAverageInOneChange) {
    const std::vector<int32_t> ids = StrokesOfPeaks({0.5f, 0.25f});
    // The average peak is 0.375, which gives 0.75 and 1.5 for the strokes and 0.5 / 0.375 for the
    // instrument. All of these writes must arrive as one change set.
    EXPECT_EQ(ChangeSets([&] { Click(Control("ID_BUTTON_MAP_NORMALIZE_STROKE_GAIN")); }), 1);
    EXPECT_DOUBLE_EQ(Gain(ids[0]), 0.75);
    EXPECT_DOUBLE_EQ(Gain(ids[1]), 1.5);
    EXPECT_NEAR(Project().GetGain(), 1.3333333, 1e-6);
}

TEST_F(TabInstrumentTest, NormaliseChangesNothingWhenAllStrokesAreSilent) {
    const std::vector<int32_t> silent = StrokesOfPeaks({0.0f, 0.0f});
    // The button goes by whether strokes play, not by how loud they are, so it can be clicked here
    // and the normalisation itself has to find that there is nothing to do.
    ASSERT_TRUE(Control("ID_BUTTON_MAP_NORMALIZE_STROKE_GAIN").IsEnabled());
    EXPECT_EQ(ChangeSets([&] { Click(Control("ID_BUTTON_MAP_NORMALIZE_STROKE_GAIN")); }), 0);
    EXPECT_EQ(Gain(silent[0]), 1.0);
    EXPECT_DOUBLE_EQ(Project().GetGain(), 1.0);
}

TEST_F(TabInstrumentTest, NormaliseChangesNothingWhenNoStrokePlays) {
    const std::vector<int32_t> off = StrokesOfPeaks({0.5f, 0.25f});
    for (int32_t id : off)
        Project().Stroke_Enable(id, false);
    Deliver();
    EXPECT_FALSE(Control("ID_BUTTON_MAP_NORMALIZE_STROKE_GAIN").IsEnabled());
    // A disabled button ignores clicks, so the method is called directly to show that it changes
    // nothing on its own account.
    EXPECT_EQ(ChangeSets([&] { page->NormalizeStrokeGain(); }), 0); // as the Tools menu would
    EXPECT_EQ(Gain(off[1]), 1.0);
    EXPECT_DOUBLE_EQ(Project().GetGain(), 1.0);
}

TEST_F(TabInstrumentTest, ThePlayModeButtonsSetTheZoneModeOfTheSelection) {
    EXPECT_EQ(CTabInstrument::S_GetOutputFormat(), Dufa::VeskSmp::kFormat3);
    Click(Control("ID_RADIOBUTTON_ZONEMODE_UNPITCHED"));
    // Unpitched is stored as 1 and pitched as 0. After each click both buttons are looked at,
    // since one must go out as the other comes on.
    EXPECT_EQ(Project().Focus_GetZone()->Get(EParamZone::m_zoneMode).ToInt(), 1);
    EXPECT_TRUE(Control<wxRadioButton>("ID_RADIOBUTTON_ZONEMODE_UNPITCHED").GetValue());
    EXPECT_FALSE(Control<wxRadioButton>("ID_RADIOBUTTON_ZONEMODE_PITCHED").GetValue());
    Click(Control("ID_RADIOBUTTON_ZONEMODE_PITCHED"));
    EXPECT_EQ(Project().Focus_GetZone()->Get(EParamZone::m_zoneMode).ToInt(), 0);
    EXPECT_FALSE(Control<wxRadioButton>("ID_RADIOBUTTON_ZONEMODE_UNPITCHED").GetValue());
}

TEST_F(TabInstrumentTest, AListEntrySetsTheCategoryPairOnce) {
    // Entry 18 stands for the pair 10 and 7. Both numbers change together in one change set, and
    // choosing the same entry again must send none.
    EXPECT_EQ(ChangeSets([&] { Select(18); }), 1);
    EXPECT_EQ(Project().Category_GetCategory(), 10);
    EXPECT_EQ(Project().Category_GetSubCategory(), 7);
    EXPECT_EQ(ChangeSets([&] { Select(18); }), 0);
    EXPECT_EQ(Control<wxListBox>("ID_LISTBOX_CATEGORY").GetSelection(), 18);
}

TEST_F(TabInstrumentTest, TheNameMonitorShowsTheDisplaysAndFormsTheProjectName) {
    // The folder and the extension are not part of the name shown. The rest is split at the
    // underscore and the point: "Cello" becomes the main part, "Bright" the additional one and 25
    // the revision.
    Project().SetName((dir.Path() / "Cello_Bright 3.25.vsmpproj").string());
    // The page is told directly that a project was opened, which makes it fill the name fields
    // from the project's name.
    page->OnProjectOpen(Project());
    EXPECT_EQ(Control<wxTextCtrl>("ID_TEXTCTRL_VSMP_MAIN_NAME").GetValue(), "Cello");
    EXPECT_EQ(Control<wxTextCtrl>("ID_TEXTCTRL_VSMP_SUB_NAME").GetValue(), "");
    EXPECT_EQ(Control<wxTextCtrl>("ID_TEXTCTRL_VSMP_AUX_NAME").GetValue(), "Bright");
    EXPECT_EQ(Control<CSpinCtrl>("ID_SPINCTRL_VSMP_REVISION").GetValue(), 25);
    EXPECT_EQ(Control<wxStaticText>("ID_TEXT_PROJECT_NAME").GetLabel(), "Cello_Bright 3.25");
    EXPECT_TRUE(Control("ID_BUTTON_RENAME_PROJECT").IsEnabled());

    EXPECT_EQ(ExpectDisplays("Cello"), NameMonitor::kResultOk);
    // A main name too long for the displays: the renderings and their colours follow it.
    auto& main = Control<wxTextCtrl>("ID_TEXTCTRL_VSMP_MAIN_NAME");
    // SetValue on a text field raises a text event, as typing does, so the page forms the project
    // name and the displays anew without further help.
    main.SetValue("Cello Grand Concert Hall");
    EXPECT_EQ(Control<wxStaticText>("ID_TEXT_PROJECT_NAME").GetLabel(),
              "Cello Grand Concert Hall_Bright 3.25");
    // It is enough for one of the three labels to be cut short, since the worst result is
    // answered. The project name above still carries the full text.
    EXPECT_EQ(ExpectDisplays(main.GetValue()), NameMonitor::kResultTruncated);
}

} // namespace
