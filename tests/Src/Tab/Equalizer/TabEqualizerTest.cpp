// The equaliser page driven as a user works it: clicks on its switches and buttons, values
// typed into its fields and steps of its spin buttons, over a project with several zones.
#include "tests/Src/Tab/Equalizer/EqualizerFixture.h"
#include "tests/support/Screenshot.h"

#include <wx/button.h>
#include <wx/panel.h>

// This program loads only the program's own layouts.
std::span<const SEmbeddedFile> TabLayouts() {
    return {};
}

namespace {

using namespace EqualizerTest;

// Used in two directions: the first test expects these panels to be hidden, and ShowHiddenPanels()
// brings the same ones back. A name added here must exist in the layout, since ShowHiddenPanels()
// uses the window it finds without a check.
constexpr const char* kHiddenPanels[] = {"ID_PANEL_STROKE_FREQ", "ID_PANEL_STEREO_IMAGING",
                                         "ID_PANEL_EQ_BAND1_TIME", "ID_PANEL_EQ_BAND2_TIME",
                                         "ID_PANEL_EQ_BAND3_TIME"};

// The helpers address controls by their layout names. Field() and Text() need a name of a fitting
// control because they use the result of the cast directly.
class TabEqualizerTest : public EqualizerFixture {
protected:
    // Shows the panels the page hides, so that the user can reach their controls.
    void ShowHiddenPanels() {
        // All panels are shown before anything is measured, because a sizer leaves hidden windows
        // out of its size.
        for (const char* name : kHiddenPanels) {
            Control(name)->Show();
        }
        // Measured again as the page measures itself when it hides them.
        page->Layout();
        // A window keeps its last best size, so the sizes cached before have to be dropped before
        // the sizer computes the page's minimum from them.
        for (const char* name : kHiddenPanels) {
            Control(name)->InvalidateBestSize();
        }
        // The page's minimum size is set first, and the frame is then fitted around it; in the
        // other order the frame would be fitted to the old minimum.
        page->GetSizer()->SetSizeHints(page);
        frame->Fit();
        // The new width must have taken effect before the second pass, which measures the height
        // that results from it.
        Settle();
        // The wider keyboard of the wider window is taller.
        page->GetSizer()->SetSizeHints(page);
        frame->Fit();
        Settle();
    }
    // Finds the text field inside a composite control, whichever of the three kinds it is. The
    // last cast is the fallback, so the name must belong to a frequency, a decibel or a plain
    // number control.
    wxTextCtrl& Field(const char* name) {
        wxWindow* control = Control(name);
        if (auto* freq = KindOf<CSpinCtrlFreq>(control)) {
            return *freq->GetTextCtrl();
        }
        if (auto* gain = KindOf<CSpinCtrldB>(control)) {
            return *gain->GetTextCtrl();
        }
        return *KindOf<CSpinCtrlDouble>(control)->GetTextCtrl();
    }
    // One step of a native spin button: its right half steps up, its left half down.
    void Step(wxSpinButton& spin, bool up) {
        // Both points lie 6 pixels inside the right edge of their half, at mid height. On a button
        // 40 pixels wide, up clicks at x = 34 and down at x = 20 - 6 = 14.
        const wxSize size = spin.GetSize();
        ClickAt(spin, wxPoint(up ? size.x - 6 : size.x / 2 - 6, size.y / 2));
    }
    // Takes the name of a bare spin button or of a number control that contains one. For another
    // kind of control nothing is clicked, so the value check after the step is what would show a
    // wrong name.
    void Step(const char* name, bool up) {
        wxWindow* control = Control(name);
        if (auto* spin = KindOf<wxSpinButton>(control)) {
            Step(*spin, up);
        } else if (auto* number = KindOf<CSpinCtrlDouble>(control)) {
            Step(*number->GetSpinButton(), up);
        }
    }
    // For the attack and decay times, whose text fields are controls of their own beside their
    // spin buttons; Field() handles the composite controls.
    wxString Text(const char* name) { return Control<wxTextCtrl>(name)->GetValue(); }
};

TEST_F(TabEqualizerTest, ThePageIsMadeByNameFromItsLayoutWithFivePanelsHidden) {
    EXPECT_TRUE(page->IsKindOf(wxCLASSINFO(CTabBase)));
    EXPECT_EQ(page->Tab_GetId(), Project::ETabId::kEqualizer);
    EXPECT_EQ(page->Tab_GetName(), "Equalizer");
    EXPECT_TRUE(page->GetTopPanel()->IsShown());
    for (const char* name : kHiddenPanels) {
        ASSERT_TRUE(Control(name)) << name;
        EXPECT_FALSE(Control(name)->IsShown()) << name;
    }
    for (int band : {1, 2, 3}) {
        wxButton* apply = BandControl<wxButton>("ID_BUTTON_APPLY_ZONE_BAND%d_ON_ALL", band);
        ASSERT_TRUE(apply);
        EXPECT_EQ(apply->GetLabel(), "Apply On All");
        // This asks for the parents too, so an Apply button may not sit in one of the hidden
        // panels. The last test relies on that and clicks one without calling ShowHiddenPanels().
        EXPECT_TRUE(apply->IsShownOnScreen());
    }
    EXPECT_EQ(Control<CSpinCtrlDouble>("ID_SPIN_STEREOIMAGE_LEFT")->GetTextCtrl()->GetValue(), "1.0x");
    EXPECT_FALSE(TestSupport::SaveScreenshot(*frame, "equalizer_page").empty());
}

TEST_F(TabEqualizerTest, TypedValuesAreHeldToTheRangesOfEachControl) {
    // The fields of a band or filter take input only while its switch is on, so each one typed
    // into below is switched on first. A click toggles, so this counts on all five being off at
    // the start.
    Click(*Control("ID_CHECKBOX_ZONEEQ_BAND1_ENABLE"));
    Click(*Control("ID_CHECKBOX_ZONEEQ_LOWCUT_ENABLE"));
    Click(*Control("ID_CHECKBOX_ZONEEQ_HICUT_ENABLE"));
    Click(*Control("ID_CHECKBOX_DOCEQ_LOWCUT_ENABLE"));
    Click(*Control("ID_CHECKBOX_DOCEQ_BAND1_ENABLE"));
    // One zone switch and one global switch are checked, so that a click that missed or toggled
    // the wrong way stops the test before the table runs.
    ASSERT_EQ(FocusedValue(EParamZone::m_eqMidEnable_0), 1.0);
    ASSERT_TRUE(Project().Get(EParamGlobal::m_eqMidEnable_0).ToBool());

    struct SEntry {
        const char* control;
        const char* typed;
        double stored;
        const char* shown; // null: not checked
    };
    // These return functions, not values: the parameter has to be read after the typing, whereas a
    // value would be fixed while the table is being built.
    const auto zone = [this](EParamZone p) { return [this, p] { return FocusedValue(p); }; };
    const auto global = [this](EParamGlobal p) { return [this, p] { return Project().Get(p).GetNumber(); }; };
    // The rows run in order on one page. For one control, each row except the refused one ends on
    // a value other than that of the row before, so an ignored entry cannot pass: the gain goes
    // -24, 24, -3, -24. The refused Q of 11 needs the row before it, whose 4.0 must remain.
    const std::vector<std::pair<SEntry, std::function<double()>>> entries = {
        {{"ID_SPIN_ZONEEQ_LOWCUT_FREQ", "5000", 1000.0, "1000Hz"}, zone(EParamZone::m_eqLowCutFreq)},
        {{"ID_SPIN_ZONEEQ_LOWCUT_FREQ", "5", 20.0, "20Hz"}, zone(EParamZone::m_eqLowCutFreq)},
        {{"ID_SPIN_ZONEEQ_BAND1_FREQ", "20000", 15000.0, "15000Hz"}, zone(EParamZone::m_eqMidFreq_0)},
        {{"ID_SPIN_ZONEEQ_BAND1_FREQ", "10", 25.0, "25Hz"}, zone(EParamZone::m_eqMidFreq_0)},
        {{"ID_SPIN_ZONEEQ_BAND1_FREQ", "1234", 1234.0, "1234Hz"}, zone(EParamZone::m_eqMidFreq_0)},
        {{"ID_SPIN_ZONEEQ_HICUT_FREQ", "500", 2000.0, "2000Hz"}, zone(EParamZone::m_eqHiCutFreq)},
        {{"ID_SPIN_ZONEEQ_HICUT_FREQ", "30000", 20000.0, "20000Hz"}, zone(EParamZone::m_eqHiCutFreq)},
        {{"ID_SPIN_ZONEEQ_BAND1_GAIN", "-24", -24.0, "-24.0 dB"}, zone(EParamZone::m_eqMidGain_0)},
        {{"ID_SPIN_ZONEEQ_BAND1_GAIN", "30", 24.0, "24.0 dB"}, zone(EParamZone::m_eqMidGain_0)},
        {{"ID_SPIN_ZONEEQ_BAND1_GAIN", "-3", -3.0, "-3.0 dB"}, zone(EParamZone::m_eqMidGain_0)},
        {{"ID_SPIN_ZONEEQ_BAND1_GAIN", "-30", -24.0, "-24.0 dB"}, zone(EParamZone::m_eqMidGain_0)},
        {{"ID_SPIN_ZONEEQ_BAND1_Q", "4", 4.0, "4.0"}, zone(EParamZone::m_eqMidQ_0)},
        // Beyond its limits a typed Q is refused and the last value stays.
        {{"ID_SPIN_ZONEEQ_BAND1_Q", "11", 4.0, nullptr}, zone(EParamZone::m_eqMidQ_0)},
        {{"ID_SPIN_DOCEQ_LOWCUT_FREQ", "4000", 1000.0, "1000Hz"}, global(EParamGlobal::m_eqLowCutFreq)},
        {{"ID_SPIN_DOCEQ_BAND1_FREQ", "16000", 15000.0, "15000Hz"}, global(EParamGlobal::m_eqMidFreq_0)},
        {{"ID_SPIN_DOCEQ_BAND1_GAIN", "-12", -12.0, "-12.0 dB"}, global(EParamGlobal::m_eqMidGain_0)},
        {{"ID_SPIN_DOCEQ_BAND1_Q", "10", 10.0, "10.0"}, global(EParamGlobal::m_eqMidQ_0)},
    };
    for (const auto& [entry, stored] : entries) {
        wxTextCtrl& field = Field(entry.control);
        // Type() replaces the whole text and presses Return, so the unit left by an earlier row,
        // as in "1000Hz", does not mix with the new digits. It also settles, so the project is up
        // to date for the reads below.
        Type(field, entry.typed);
        EXPECT_EQ(stored(), entry.stored) << entry.control << " " << entry.typed;
        if (entry.shown) {
            EXPECT_EQ(field.GetValue(), entry.shown) << entry.control << " " << entry.typed;
        }
    }
}

TEST_F(TabEqualizerTest, QAndImagingStepWithinTheirRanges) {
    ShowHiddenPanels();
    Click(*Control("ID_CHECKBOX_ZONEEQ_BAND2_ENABLE"));
    Click(*Control("ID_CHECKBOX_STEREOIMAGE_ENABLE"));
    ASSERT_TRUE(Focused().Get(EParamZone::m_ImagingEnable).ToBool());
    // Both values start one step from a limit: the Q steps by 0.25 and has its lower limit at 0.5,
    // the imaging factor steps by 0.1 and has its upper limit at 2.0.
    SetFocused(EParamZone::m_eqMidQ_1, SValue(0.75));
    SetFocused(EParamZone::m_ImagingL2R, SValue(1.9));
    struct SStep {
        const char* control;
        bool up;
        EParamZone param;
        double stored;
    };
    // Each row continues from the value the last one left. The Q goes 0.75, 0.5, 0.5, 0.75 and the
    // imaging factor 1.9, 2.0, 2.0, 1.9; the repeated value is the step that the limit holds back.
    for (const SStep& step : {SStep{"ID_SPIN_ZONEEQ_BAND2_Q", false, EParamZone::m_eqMidQ_1, 0.5},
                              {"ID_SPIN_ZONEEQ_BAND2_Q", false, EParamZone::m_eqMidQ_1, 0.5},
                              {"ID_SPIN_ZONEEQ_BAND2_Q", true, EParamZone::m_eqMidQ_1, 0.75},
                              {"ID_SPIN_STEREOIMAGE_LEFT2RIGHT", true, EParamZone::m_ImagingL2R, 2.0},
                              {"ID_SPIN_STEREOIMAGE_LEFT2RIGHT", true, EParamZone::m_ImagingL2R, 2.0},
                              {"ID_SPIN_STEREOIMAGE_LEFT2RIGHT", false, EParamZone::m_ImagingL2R, 1.9}}) {
        Step(step.control, step.up);
        // Steps of 0.1 have no exact binary form, so the values are compared with a small
        // tolerance.
        EXPECT_NEAR(FocusedValue(step.param), step.stored, 1e-9)
            << step.control << (step.up ? " up" : " down");
    }
    EXPECT_EQ(Field("ID_SPIN_STEREOIMAGE_LEFT2RIGHT").GetValue(), "1.9x");
    // Away from the limit both steps count: 1.9, 1.8, 1.7.
    Step("ID_SPIN_STEREOIMAGE_LEFT2RIGHT", false);
    Step("ID_SPIN_STEREOIMAGE_LEFT2RIGHT", false);
    EXPECT_NEAR(FocusedValue(EParamZone::m_ImagingL2R), 1.7, 1e-9);
    EXPECT_FALSE(TestSupport::SaveScreenshot(*frame, "equalizer_page_all_panels").empty());
}

TEST_F(TabEqualizerTest, ControlsFollowTheFocusedZoneAndTheInstrument) {
    // The two zones differ in every parameter set here, so a control that kept the other zone's
    // value would show. Zone 48 gets -6.5 dB, 4800 Hz, high cut on and 48 / 40 = 1.2; zone 60 gets
    // 3.0 dB, 6000 Hz, high cut off and 1.5.
    for (const auto& [root, gain] : {std::pair{48, -6.5}, {60, 3.0}}) {
        Project::CScopedAccess access(Project());
        const Project::CZone& zone = Zone(root);
        // Control names count bands from 1 and parameters from 0, so this is the gain behind the
        // BAND3 control.
        Project().Zone_Set(zone, EParamZone::m_eqMidGain_2, SValue(gain));
        Project().Zone_Set(zone, EParamZone::m_eqMidFreq_2, SValue(root * 100.0));
        Project().Zone_Set(zone, EParamZone::m_eqHiCutEnable, SValue(root == 48));
        Project().Zone_Set(zone, EParamZone::m_ImagingR, SValue(root / 40.0));
    }
    // The frequency of the second global band is set without its switch, while the low cut gets
    // only its switch: the controls must show a value and an enabled state independently of each
    // other.
    Project().Set(EParamGlobal::m_eqMidFreq_1, SValue(7000.0));
    Project().Set(EParamGlobal::m_eqLowCutEnable, SValue(true));
    Settle();
    // These pointers are used again after the focus has moved: the page refills the same controls
    // for the new zone.
    auto* gain = Control<CSpinCtrldB>("ID_SPIN_ZONEEQ_BAND3_GAIN");
    auto* freq = Control<CSpinCtrlFreq>("ID_SPIN_ZONEEQ_BAND3_FREQ");
    auto* hiCut = Control<wxCheckBox>("ID_CHECKBOX_ZONEEQ_HICUT_ENABLE");
    auto* right = Control<CSpinCtrlDouble>("ID_SPIN_STEREOIMAGE_RIGHT");
    EXPECT_EQ(gain->GetValuedB(), 3.0);
    EXPECT_EQ(freq->GetTextCtrl()->GetValue(), "6000Hz");
    EXPECT_FALSE(hiCut->GetValue());
    EXPECT_EQ(right->GetTextCtrl()->GetValue(), "1.5x");
    EXPECT_EQ(Control<CSpinCtrlFreq>("ID_SPIN_DOCEQ_BAND2_FREQ")->GetValue(), 7000.0);
    EXPECT_TRUE(Control<wxCheckBox>("ID_CHECKBOX_DOCEQ_LOWCUT_ENABLE")->GetValue());
    EXPECT_TRUE(Usable(Control("ID_SPIN_DOCEQ_LOWCUT_FREQ")));
    EXPECT_FALSE(Usable(Control("ID_SPIN_DOCEQ_BAND2_FREQ"))) << "the band is off";

    // Giving a stroke the focus also moves the zone focus to the zone that holds it, here the one
    // on key 48.
    Project().Focus_SetStroke(takes[48], Project::CProject::kExclusive);
    Settle();
    EXPECT_EQ(gain->GetValuedB(), -6.5);
    EXPECT_EQ(freq->GetTextCtrl()->GetValue(), "4800Hz");
    EXPECT_TRUE(hiCut->GetValue());
    EXPECT_TRUE(Usable(Control("ID_SPIN_ZONEEQ_HICUT_FREQ")));
    EXPECT_EQ(right->GetTextCtrl()->GetValue(), "1.2x");

    // An edit writes to the focused zone only.
    Click(*hiCut);
    // Zone 48 had its high cut on, so the click turned it off; zone 60 was off from the start and
    // has to stay so.
    EXPECT_FALSE(Zone(48).Get(EParamZone::m_eqHiCutEnable).ToBool());
    EXPECT_FALSE(Zone(60).Get(EParamZone::m_eqHiCutEnable).ToBool());
    EXPECT_FALSE(Usable(Control("ID_SPIN_ZONEEQ_HICUT_FREQ")));
}

TEST_F(TabEqualizerTest, AttackAndDecayStepByFineAndTransportSpinsWithinOneSecond) {
    // The attack and decay controls are in panels that the page hides, and a simulated click needs
    // them on the screen.
    ShowHiddenPanels();
    Click(*Control("ID_CHECKBOX_ZONEEQ_BAND1_ENABLE"));
    ASSERT_TRUE(Usable(Control("ID_SPINBUTTON_ZONEEQ_BAND1_VARGAIN_ATTACK")));
    // The fine spin moves by 5 ms. From 0.998 a step up would reach 1.003, which is held at the
    // limit of one second.
    SetFocused(EParamZone::m_eqMidVarGainAtcTime_0, SValue(0.998));
    Step("ID_SPINBUTTON_ZONEEQ_BAND1_VARGAIN_ATTACK", true);
    EXPECT_EQ(FocusedValue(EParamZone::m_eqMidVarGainAtcTime_0), 1.0);
    // The value written at the limit must keep the parameter's type and not turn into an integer
    // 1.
    EXPECT_EQ(Focused().Get(EParamZone::m_eqMidVarGainAtcTime_0).GetType(), SValue::eDouble);
    EXPECT_EQ(Text("ID_TEXTCTRL_ZONEEQ_BAND1_VARGAIN_ATTACK"), "1000ms");

    // At the other end 0.002 - 0.005 would be negative, so the step stops at 0.
    SetFocused(EParamZone::m_eqMidVarGainAtcTime_0, SValue(0.002));
    Step("ID_SPINBUTTON_ZONEEQ_BAND1_VARGAIN_ATTACK", false);
    EXPECT_EQ(FocusedValue(EParamZone::m_eqMidVarGainAtcTime_0), 0.0);
    EXPECT_EQ(Text("ID_TEXTCTRL_ZONEEQ_BAND1_VARGAIN_ATTACK"), "0ms");

    struct SStep {
        const char* spin;
        bool up;
        EParamZone param;
        double stored;
        const char* text;
        const char* shown;
    };
    // The transport spins move by 50 ms, the fine ones by 5 ms, and the rows build on each other.
    // The attack starts from the 0 reached above; the decay runs 0, 0.05, 0.055, 0.005 and then
    // stops at 0 instead of going to -0.045.
    for (const SStep& step :
         {SStep{"ID_SPINBUTTON_ZONEEQ_BAND1_VARGAIN_ATTACK_TRANSPORT", true,
                EParamZone::m_eqMidVarGainAtcTime_0, 0.05, "ID_TEXTCTRL_ZONEEQ_BAND1_VARGAIN_ATTACK", "50ms"},
          {"ID_SPINBUTTON_ZONEEQ_BAND1_VARGAIN_DECAY_TRANSPORT", true, EParamZone::m_eqMidVarGainDcyTime_0,
           0.05, "ID_TEXTCTRL_ZONEEQ_BAND1_VARGAIN_DECAY", "50ms"},
          {"ID_SPINBUTTON_ZONEEQ_BAND1_VARGAIN_DECAY", true, EParamZone::m_eqMidVarGainDcyTime_0, 0.055,
           "ID_TEXTCTRL_ZONEEQ_BAND1_VARGAIN_DECAY", "55ms"},
          {"ID_SPINBUTTON_ZONEEQ_BAND1_VARGAIN_DECAY_TRANSPORT", false, EParamZone::m_eqMidVarGainDcyTime_0,
           0.005, "ID_TEXTCTRL_ZONEEQ_BAND1_VARGAIN_DECAY", "5ms"},
          {"ID_SPINBUTTON_ZONEEQ_BAND1_VARGAIN_DECAY_TRANSPORT", false, EParamZone::m_eqMidVarGainDcyTime_0,
           0.0, "ID_TEXTCTRL_ZONEEQ_BAND1_VARGAIN_DECAY", "0ms"}}) {
        Step(step.spin, step.up);
        EXPECT_NEAR(FocusedValue(step.param), step.stored, 1e-12) << step.spin;
        EXPECT_EQ(Text(step.text), step.shown) << step.spin;
    }
    EXPECT_EQ(ZoneValue(48, EParamZone::m_eqMidVarGainAtcTime_0), 0.0) << "only the focused zone";
}

TEST_F(TabEqualizerTest, ABandSwitchedOffDisablesItsWidgetsButNotItsSwitch) {
    ShowHiddenPanels();
    // The %d is filled with the band number, 1 to 3. The band's own switch is left out because it
    // has to stay enabled in both states.
    const char* const bandWidgets[] = {
        "ID_SPIN_ZONEEQ_BAND%d_GAIN",
        "ID_SPIN_ZONEEQ_BAND%d_Q",
        "ID_SPIN_ZONEEQ_BAND%d_FREQ",
        "ID_CHECKBOX_ZONEEQ_BAND%d_VARGAIN_ENABLE",
        "ID_TEXTCTRL_ZONEEQ_BAND%d_VARGAIN_ATTACK",
        "ID_TEXTCTRL_ZONEEQ_BAND%d_VARGAIN_DECAY",
        "ID_SPINBUTTON_ZONEEQ_BAND%d_VARGAIN_ATTACK",
        "ID_SPINBUTTON_ZONEEQ_BAND%d_VARGAIN_DECAY",
        "ID_SPINBUTTON_ZONEEQ_BAND%d_VARGAIN_ATTACK_TRANSPORT",
        "ID_SPINBUTTON_ZONEEQ_BAND%d_VARGAIN_DECAY_TRANSPORT",
    };
    // Indexed with band - 1, as the parameters count from 0.
    const EParamZone switches[] = {EParamZone::m_eqMidEnable_0, EParamZone::m_eqMidEnable_1,
                                   EParamZone::m_eqMidEnable_2};
    for (int band : {1, 2, 3}) {
        auto* onOff = BandControl<wxCheckBox>("ID_CHECKBOX_ZONEEQ_BAND%d_ENABLE", band);
        // Every band starts switched off, so the first click turns it on and the second off again,
        // which leaves the page as it was for the next band.
        for (bool on : {true, false}) {
            Click(*onOff);
            // Stops here if the click did not reach the switch, as the widget checks below would
            // then test the wrong state.
            ASSERT_EQ(onOff->GetValue(), on) << band;
            EXPECT_EQ(FocusedValue(switches[band - 1]), on ? 1.0 : 0.0) << band;
            EXPECT_TRUE(onOff->IsEnabled()) << band;
            for (const char* widget : bandWidgets) {
                EXPECT_EQ(Usable(BandControl(widget, band)), on) << wxString::Format(widget, band);
            }
        }
    }
}

TEST_F(TabEqualizerTest, TheImagingSpinsFollowTheImagingSwitch) {
    ShowHiddenPanels();
    const char* const spins[] = {"ID_SPIN_STEREOIMAGE_LEFT", "ID_SPIN_STEREOIMAGE_RIGHT2LEFT",
                                 "ID_SPIN_STEREOIMAGE_LEFT2RIGHT", "ID_SPIN_STEREOIMAGE_RIGHT"};
    auto* onOff = Control<wxCheckBox>("ID_CHECKBOX_STEREOIMAGE_ENABLE");
    // The imaging starts switched off, so the spins must be disabled before the first click, too.
    for (const char* spin : spins) {
        EXPECT_FALSE(Usable(Control(spin))) << spin;
    }
    for (bool on : {true, false}) {
        Click(*onOff);
        EXPECT_EQ(Focused().Get(EParamZone::m_ImagingEnable).ToBool(), on);
        // If the switch were disabled along with its spins, the user could not turn the imaging on
        // again.
        EXPECT_TRUE(onOff->IsEnabled());
        for (const char* spin : spins) {
            EXPECT_EQ(Usable(Control(spin)), on) << spin;
        }
    }
}

TEST_F(TabEqualizerTest, WithoutFocusTheZoneAndGlobalControlsAreDisabled) {
    auto* frequency = Control<wxStaticText>("ID_STATIC_TEXT_STROKE_FREQ");
    double pitch = 0.0;
    // With a focused take the label reads like "Frequency: 440.0 Hz". AfterFirst cuts it to "440.0
    // Hz" and BeforeLast to "440.0"; ToCDouble then reads the decimal point whatever the locale.
    ASSERT_TRUE(frequency->GetLabel().StartsWith("Frequency: ")) << frequency->GetLabel();
    ASSERT_TRUE(frequency->GetLabel().AfterFirst(' ').BeforeLast(' ').ToCDouble(&pitch))
        << frequency->GetLabel();
    // The focused take is a sine of 440 Hz; the label may be off by up to 5 Hz.
    EXPECT_NEAR(pitch, 440.0, 5.0);
    EXPECT_TRUE(frequency->GetLabel().EndsWith(" Hz"));

    // The label was read first, while there was a focus, so that the dash below is known to
    // replace a real frequency.
    Project().Focus_SetInvalid();
    Settle();
    EXPECT_EQ(frequency->GetLabel(), "Frequency: - Hz");
    for (int band : {1, 2, 3}) {
        for (const char* widget :
             {"ID_CHECKBOX_ZONEEQ_BAND%d_ENABLE", "ID_SPIN_ZONEEQ_BAND%d_GAIN", "ID_SPIN_ZONEEQ_BAND%d_Q",
              "ID_SPIN_ZONEEQ_BAND%d_FREQ", "ID_SPINBUTTON_ZONEEQ_BAND%d_VARGAIN_ATTACK"}) {
            EXPECT_FALSE(Usable(BandControl(widget, band))) << wxString::Format(widget, band);
        }
    }
    // The DOCEQ controls belong to the whole project and not to a zone, yet they are disabled as
    // well when nothing has the focus.
    for (const char* control :
         {"ID_CHECKBOX_ZONEEQ_LOWCUT_ENABLE", "ID_SPIN_ZONEEQ_LOWCUT_FREQ", "ID_CHECKBOX_ZONEEQ_HICUT_ENABLE",
          "ID_SPIN_ZONEEQ_HICUT_FREQ", "ID_CHECKBOX_DOCEQ_LOWCUT_ENABLE", "ID_SPIN_DOCEQ_LOWCUT_FREQ",
          "ID_CHECKBOX_DOCEQ_BAND1_ENABLE", "ID_SPIN_DOCEQ_BAND1_GAIN", "ID_SPIN_DOCEQ_BAND1_FREQ",
          "ID_SPIN_DOCEQ_BAND1_Q", "ID_CHECKBOX_DOCEQ_BAND2_ENABLE", "ID_SPIN_DOCEQ_BAND2_GAIN",
          "ID_SPIN_DOCEQ_BAND2_FREQ", "ID_SPIN_DOCEQ_BAND2_Q", "ID_SPIN_STEREOIMAGE_LEFT"}) {
        EXPECT_FALSE(Usable(Control(control))) << control;
    }
    // The imaging switch is the exception: it stays enabled without a focus, although its spins do
    // not.
    EXPECT_TRUE(Control("ID_CHECKBOX_STEREOIMAGE_ENABLE")->IsEnabled());

    // Edits reach nothing while no zone has the focus.
    auto* band = Control<CSpinCtrlFreq>("ID_SPIN_ZONEEQ_BAND2_FREQ");
    // A disabled control cannot be clicked, so its value is set and its event sent by hand. The
    // page's handler then runs and must itself leave the project alone.
    band->SetValue(9000.0);
    band->SendEvent();
    // The same for the attack time, through the page's method directly and not through a spin
    // button.
    page->AdjustZoneEQBandVarGainTime(0.5, EParamZone::m_eqMidVarGainAtcTime_1);
    Settle();
    for (int root : {48, 60, 72}) {
        // 4000 Hz and 0 s are the values the zones had before; an edit that got through would have
        // left 9000 or 0.5.
        EXPECT_EQ(ZoneValue(root, EParamZone::m_eqMidFreq_1), 4000.0) << root;
        EXPECT_EQ(ZoneValue(root, EParamZone::m_eqMidVarGainAtcTime_1), 0.0) << root;
    }
}

TEST_F(TabEqualizerTest, ApplyOnAllCopiesOneBandToTheOtherEnabledZonesInOneUndoStep) {
    ShowHiddenPanels();
    {
        Project::CScopedAccess access(Project());
        // Seven values make up the second band, whose parameters end in _1. The last entry changes
        // the first band's gain and must not be copied along with them.
        for (const auto& [param, value] : {std::pair{EParamZone::m_eqMidGain_1, 6.0},
                                           {EParamZone::m_eqMidFreq_1, 3000.0},
                                           {EParamZone::m_eqMidQ_1, 2.5},
                                           {EParamZone::m_eqMidEnable_1, 1.0},
                                           {EParamZone::m_eqMidVarGainEn_1, 1.0},
                                           {EParamZone::m_eqMidVarGainAtcTime_1, 0.1},
                                           {EParamZone::m_eqMidVarGainDcyTime_1, 0.2},
                                           {EParamZone::m_eqMidGain_0, -3.0}}) {
            // The list holds plain doubles, so each value is built with the parameter's present
            // type; the switches would otherwise be written as numbers of another type.
            Project().Zone_Set(Focused(), param, SValue(Focused().Get(param).GetType(), value));
        }
    }
    Settle();
    // Counted after Settle(), so that the undo point of the edit above is already included and the
    // difference below belongs to the button alone.
    const uint32_t undoPoints = CUndoHandler::S_Get()->GetUndoSize();
    labels.labels.clear();

    Click(*Control("ID_BUTTON_APPLY_ZONE_BAND2_ON_ALL"));
    // The comparison is exact, including the two spaces before "to", and the order of the texts
    // counts.
    EXPECT_EQ(labels.labels,
              (std::vector<wxString>{"Applying Zone EQ  to all samples...", "Apply all completed."}));
    EXPECT_EQ(CUndoHandler::S_Get()->GetUndoSize(), undoPoints + 1) << "one change set, one undo point";
    const EParamZone band2[] = {EParamZone::m_eqMidGain_1,
                                EParamZone::m_eqMidFreq_1,
                                EParamZone::m_eqMidQ_1,
                                EParamZone::m_eqMidEnable_1,
                                EParamZone::m_eqMidVarGainEn_1,
                                EParamZone::m_eqMidVarGainAtcTime_1,
                                EParamZone::m_eqMidVarGainDcyTime_1};
    const Project::CZone& shared = *Project().Zone_GetFromId(sharedRoot);
    for (EParamZone param : band2) {
        for (int root : {48, 72}) {
            EXPECT_EQ(ZoneValue(root, param), FocusedValue(param)) << root << " " << int(param);
        }
        // A newly built zone on the same key supplies the defaults, so equality shows that the
        // copy did not write to this zone.
        EXPECT_EQ(Zone(84).Get(param), Project::CZone(84).Get(param)) << "disabled zone, " << int(param);
        EXPECT_EQ(shared.Get(param), Project::CZone(60).Get(param))
            << "zone on the same root, " << int(param);
    }
    EXPECT_EQ(ZoneValue(48, EParamZone::m_eqMidGain_0), 0.0) << "other bands stay";
    EXPECT_EQ(ZoneValue(72, EParamZone::m_eqMidGain_0), 0.0);

    // One undo has to take back the copy in both zones at once, since it was made as a single
    // change set.
    CUndoHandler::S_Get()->Undo();
    Settle();
    for (int root : {48, 72}) {
        EXPECT_EQ(ZoneValue(root, EParamZone::m_eqMidGain_1), 0.0) << root;
        EXPECT_EQ(ZoneValue(root, EParamZone::m_eqMidFreq_1), 4000.0) << root;
        EXPECT_FALSE(Zone(root).Get(EParamZone::m_eqMidEnable_1).ToBool()) << root;
    }
    EXPECT_EQ(FocusedValue(EParamZone::m_eqMidGain_1), 6.0) << "the edit before it stays";
}

TEST_F(TabEqualizerTest, ApplyOnAllWithoutFocusOnlyShowsItsFirstText) {
    Project().Focus_SetInvalid();
    Settle();
    labels.labels.clear();
    // Counted after the focus change has settled, so that whatever that change adds is not blamed
    // on the button.
    const uint32_t undoPoints = CUndoHandler::S_Get()->GetUndoSize();
    Click(*Control("ID_BUTTON_APPLY_ZONE_BAND1_ON_ALL"));
    // The first text appears before the focus is found missing; no completion text follows, and no
    // undo point is added.
    EXPECT_EQ(labels.labels, (std::vector<wxString>{"Applying Zone EQ  to all samples..."}));
    EXPECT_EQ(CUndoHandler::S_Get()->GetUndoSize(), undoPoints);
}

} // namespace
