/*
 * Drives the spin controls as a user would, with arrow clicks, plus and minus clicks and typed
 * entries, and compares the value, the shown text and the events sent. Controls are built on the
 * fixture's frame, and a log bound to that frame collects the change events that rise to it. The
 * controls queue their events, so a test reads the log's Count, which lets them arrive first. The
 * last test has the XRC loader create the controls from a layout instead.
 */
#include "tests/app/controls/ControlsFixture.h"
#include "tests/app/controls/ValueControlsDriver.h"

#include "app/controls/SpinButtons.h"
#include "app/controls/SpinCtrl.h"
#include "app/controls/SpinCtrlCustom.h"
#include "app/controls/SpinCtrlEx.h"
#include "app/controls/SpinCtrlNote.h"
#include "app/controls/SpinCtrldB.h"
#include "app/controls/TextCtrl.h"

#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <memory>

namespace {

using namespace ValueControlsDriver;
using SpinCtrlTest = ControlsFixture;

// The parent window owns the new control and deletes it with itself, so the tests keep plain
// pointers and free nothing. Controls made here share one id.
template <class C> C* Make(wxWindow* parent) {
    return new C(parent, 4711);
}

TEST_F(SpinCtrlTest, EachUnitClassStartsWithItsRow) {
    const struct {
        TSpinCtrl<int>* control;
        const char* text;
        int minimum;
        int maximum;
    } ints[] = {
        {Make<CSpinCtrl>(frame), "1", -100, 100},
        {Make<CSpinCtrlCent>(frame), "0 cent", -50, 50},
        {Make<CSpinCtrlPercent>(frame), "0 %", 0, 100},
        {Make<CSpinCtrlTimeMs>(frame), "0 ms", 0, 1000},
    };
    // The limits are inclusive: for the cent row -51 and 51 are refused and 50 is taken. The start
    // text differs in each row, so it names the failing class.
    for (const auto& row : ints) {
        EXPECT_EQ(row.control->GetTextCtrl()->GetValue(), row.text);
        EXPECT_FALSE(row.control->SetValue(row.minimum - 1)) << row.text;
        EXPECT_FALSE(row.control->SetValue(row.maximum + 1)) << row.text;
        EXPECT_TRUE(row.control->SetValue(row.maximum)) << row.text;
    }
    auto* decimal = Make<CSpinCtrlDouble>(frame);
    EXPECT_EQ(decimal->GetTextCtrl()->GetValue(), "1.0");
    auto* gain = Make<CSpinCtrldB2>(frame);
    EXPECT_EQ(gain->GetTextCtrl()->GetValue(), "0.0 dB");
    // The largest value is 9.0 dB, whose text the field is sized for in
    // TheFieldFitsTheMaximumsText.
    EXPECT_FALSE(gain->SetValue(9.5));
    EXPECT_FALSE(gain->GetPlusButton()->IsShown());
    EXPECT_TRUE(gain->GetSpinButton()->IsShown());
}

TEST_F(SpinCtrlTest, ArrowsStepOnTheGridAndQueueOneEventEach) {
    TEventLog<wxCommandEvent> changes(*frame, EVT_SPINCTRL_CHANGED);
    auto* ms = Make<CSpinCtrlTimeMs>(frame);
    // The text shows a grid value: 3 is accepted and reads as "0 ms". SetValue sends no event,
    // which the count of 0 after two calls confirms.
    EXPECT_TRUE(ms->SetValue(3));
    EXPECT_EQ(ms->GetTextCtrl()->GetValue(), "0 ms");
    EXPECT_TRUE(ms->SetValue(7));
    EXPECT_EQ(changes.Count(), 0u);

    // An arrow goes to the neighbouring grid point instead of adding ten: from 7 it goes up to 10
    // and, further down, back to 0, not to 17 or -3.
    ClickSpin(ms->GetSpinButton(), true);
    EXPECT_TRUE(changes.events.empty()) << "the event is queued, not sent at once";
    EXPECT_EQ(changes.Count(), 1u);
    EXPECT_EQ(ms->GetValue(), 10);
    EXPECT_EQ(ms->GetTextCtrl()->GetValue(), "10 ms");
    // The id and the sender travel with the event, so a handler on the parent can tell controls
    // apart.
    EXPECT_EQ(changes.events[0].GetId(), 4711);
    EXPECT_EQ(changes.events[0].GetEventObject(), ms);

    ms->SetValue(7);
    ClickSpin(ms->GetSpinButton(), false);
    EXPECT_EQ(ms->GetValue(), 0);
    EXPECT_EQ(changes.Count(), 2u);

    ms->SetValue(1000);
    ClickSpin(ms->GetSpinButton(), true);
    EXPECT_EQ(ms->GetTextCtrl()->GetValue(), "1000 ms");
    EXPECT_EQ(changes.Count(), 2u) << "a refused step sends nothing";
}

TEST_F(SpinCtrlTest, PlusAndMinusButtonsReplaceTheSpinButton) {
    TEventLog<wxCommandEvent> changes(*frame, EVT_SPINCTRL_CHANGED);
    auto* percent = Make<CSpinCtrlPercent>(frame);
    percent->SetSpinCtrlStyle(TSpinCtrl<int>::kSpinPlusMinus);
    EXPECT_FALSE(percent->GetSpinButton()->IsShown());
    ASSERT_TRUE(percent->GetPlusButton()->IsShown());
    // The value goes 0, 1, 2, 1. Each click counts as a change of its own, hence three events for
    // a net step of one.
    Click(percent->GetPlusButton());
    Click(percent->GetPlusButton());
    Click(percent->GetMinusButton());
    EXPECT_EQ(percent->GetValue(), 1);
    EXPECT_EQ(changes.Count(), 3u);
    EXPECT_EQ(percent->GetTextCtrl()->GetValue(), "1 %");
}

TEST_F(SpinCtrlTest, TypedEntryTakesWholeNumbersWithOrWithoutTheUnit) {
    TEventLog<wxCommandEvent> changes(*frame, EVT_SPINCTRL_CHANGED);
    auto* cent = Make<CSpinCtrlCent>(frame);
    // The unit must match exactly: "cents" is not "cent", so the value stays 0.
    TypeAndEnter(cent->GetTextCtrl(), "5 cents");
    EXPECT_EQ(cent->GetValue(), 0);
    EXPECT_EQ(cent->GetTextCtrl()->GetValue(), "5 cents") << "a refused entry keeps the typed text";
    TypeAndEnter(cent->GetTextCtrl(), "-12 cent");
    EXPECT_EQ(cent->GetValue(), -12);
    EXPECT_EQ(cent->GetTextCtrl()->GetValue(), "-12 cent");
    // A bare number is read as cents, but 51 exceeds the maximum of 50. Of the three entries only
    // -12 has sent an event.
    TypeAndEnter(cent->GetTextCtrl(), "51");
    EXPECT_EQ(cent->GetValue(), -12);
    EXPECT_EQ(changes.Count(), 1u);

    auto* gain = Make<CSpinCtrldB2>(frame);
    // Typed entries must be whole numbers even where the control holds a double, so 2.5 is refused
    // and 3 is taken.
    TypeAndEnter(gain->GetTextCtrl(), "2.5");
    EXPECT_EQ(gain->GetValue(), 0.0);
    TypeAndEnter(gain->GetTextCtrl(), "3");
    EXPECT_EQ(gain->GetValue(), 3.0);
    EXPECT_EQ(gain->GetTextCtrl()->GetValue(), "3.0 dB");
    // The log listens on the frame and so counts both controls: one event from the cents, one from
    // the gain.
    EXPECT_EQ(changes.Count(), 2u);
}

TEST_F(SpinCtrlTest, GainAsALinearFactor) {
    auto* gain = Make<CSpinCtrldB2>(frame);
    // A factor of 2 is 20 * log10(2) = 6.0206 dB. The way back is exact to 1e-12, so the stored
    // value is not rounded to the one decimal shown.
    EXPECT_TRUE(gain->SetValueGain(2.0));
    EXPECT_NEAR(gain->GetValue(), 6.0206, 1e-4);
    EXPECT_NEAR(gain->GetValueGain(), 2.0, 1e-12);
    EXPECT_FALSE(gain->SetValueGain(0.0)) << "minus infinity dB lies below the limit";
    EXPECT_FALSE(gain->SetValueGain(-1.0));
}

TEST_F(SpinCtrlTest, TheFieldFitsTheMaximumsText) {
    auto* cent = Make<CSpinCtrlCent>(frame);
    wxTextCtrl* field = cent->GetTextCtrl();
    // Twelve pixels at scale 1 become 18 at scale 1.5; the cast drops any fraction.
    const int padding = int(12 * field->GetContentScaleFactor());
    const auto fitted = [padding](wxTextCtrl* text, const wxString& shown) {
        return text->GetSizeFromTextSize(text->GetTextExtent(shown).x).x + padding;
    };
    EXPECT_EQ(field->GetMinSize().x, fitted(field, "50 cent"));
    // The minimum's text is wider by its minus sign, so the check above really tells which of the
    // two limits sets the width.
    EXPECT_GT(fitted(field, "-50 cent"), fitted(field, "50 cent"));
    auto* gain = Make<CSpinCtrldB2>(frame);
    EXPECT_EQ(gain->GetTextCtrl()->GetMinSize().x, fitted(gain->GetTextCtrl(), "9.0 dB"));
}

TEST_F(SpinCtrlTest, EnableStopsAtThePartThatAlreadyHadTheState) {
    auto* spin = Make<CSpinCtrl>(frame);
    spin->SetSpinCtrlStyle(TSpinCtrl<int>::kSpinPlusMinus);
    EXPECT_TRUE(spin->Disable());
    EXPECT_FALSE(spin->GetTextCtrl()->IsEnabled());
    EXPECT_FALSE(spin->GetMinusButton()->IsEnabled());
    // The text part is already disabled, so the second call changes nothing and answers false.
    EXPECT_FALSE(spin->Enable(false));
    EXPECT_TRUE(spin->IsEnabled()) << "the panel itself keeps its state";
    EXPECT_TRUE(spin->Enable(true));
    EXPECT_TRUE(spin->GetMinusButton()->IsEnabled());
}

TEST_F(SpinCtrlTest, LayoutsCreateTheValueControlsByName) {
    // The subclass attribute names the C++ class to create; the casts below use wxWidgets' class
    // information to check that exactly this class came out.
    const char* xml = R"(<?xml version="1.0"?>
<resource version="2.5.3.0">
  <object class="wxPanel" name="ID_SPINS">
    <object class="CPnlCustomBase" name="ID_DETUNE" subclass="CSpinCtrlCent"><style>wxNO_BORDER</style></object>
    <object class="CPnlCustomBase" name="ID_STEREO" subclass="CSpinCtrlDouble"><style>wxNO_BORDER</style></object>
    <object class="CPnlCustomBase" name="ID_FADE" subclass="CSpinCtrlCustom"><size>110,25</size></object>
    <object class="CPnlCustomBase" name="ID_NOTE" subclass="CSpinCtrlNote"/>
    <object class="CPnlCustomBase" name="ID_GAIN" subclass="CSpinCtrldB"/>
    <object class="CPnlCustomBase" name="ID_FREQ" subclass="CSpinCtrlFreq"/>
    <object class="CWidgetBase" name="ID_NAME" subclass="CTextCtrl"><size>250,30</size></object>
  </object>
</resource>)";
    wxMemoryInputStream stream(xml, strlen(xml));
    // LoadDocument takes ownership of the document, so it is not deleted here.
    auto* document = new wxXmlDocument(stream);
    ASSERT_TRUE(document->IsOk());
    ASSERT_TRUE(wxXmlResource::Get()->LoadDocument(document, "spins.xrc"));
    wxPanel* panel = wxXmlResource::Get()->LoadPanel(frame, "ID_SPINS");
    ASSERT_NE(panel, nullptr);
    auto* detune = wxDynamicCast(panel->FindWindow(XRCID("ID_DETUNE")), CSpinCtrlCent);
    ASSERT_NE(detune, nullptr);
    EXPECT_EQ(detune->GetTextCtrl()->GetValue(), "0 cent");
    EXPECT_NE(wxDynamicCast(panel->FindWindow(XRCID("ID_STEREO")), CSpinCtrlDouble), nullptr);
    auto* fade = wxDynamicCast(panel->FindWindow(XRCID("ID_FADE")), CSpinCtrlCustom);
    ASSERT_NE(fade, nullptr);
    // The text segment takes 66 of the 110 pixels of width, three fifths, and the full height.
    EXPECT_EQ(fade->GetTextSegment()->GetSize(), wxSize(66, 25));
    auto* note = wxDynamicCast(panel->FindWindow(XRCID("ID_NOTE")), CSpinCtrlNote);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetTextCtrl()->GetValue(), "C2");
    auto* gain = wxDynamicCast(panel->FindWindow(XRCID("ID_GAIN")), CSpinCtrldB);
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->GetTextCtrl()->GetValue(), "0.0 dB");
    auto* freq = wxDynamicCast(panel->FindWindow(XRCID("ID_FREQ")), CSpinCtrlFreq);
    ASSERT_NE(freq, nullptr);
    EXPECT_EQ(freq->GetTextCtrl()->GetValue(), "20Hz");
    auto* name = wxDynamicCast(panel->FindWindow(XRCID("ID_NAME")), CTextCtrl);
    ASSERT_NE(name, nullptr);
    name->HackProcessChar('x');
    EXPECT_EQ(name->GetValue(), "x");
    // The resource object is global, so the document would otherwise stay loaded for later tests.
    wxXmlResource::Get()->Unload("spins.xrc");
}

} // namespace
