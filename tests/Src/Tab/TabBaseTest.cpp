/*
 * Checks how a page moves values between its controls and the project, how it reacts to being
 * shown, and when it needs a new rendering of the focused stroke. A small page with a few bound
 * controls stands on the shown frame of the fixture, whose project has three selected strokes with
 * detune 5, -10 and 20. Some tests call the page directly, while others attach it through a relay
 * and let queued change sets reach it with Deliver. The render state given to the page decides
 * whether it shares the project's rendering or keeps a private clone.
 */
#include "Src/Tab/TabBase.h"
#include "app/audio/AStroke.h"
#include "app/audio/StrokeCache.h"
#include "app/controls/SpinCtrl.h"
#include "app/controls/SpinCtrlEx.h"
#include "app/controls/SpinCtrldB.h"
#include "tests/Src/Tab/TabFixture.h"

#include <wx/checkbox.h>
#include <wx/slider.h>

namespace {

using Project::EParamFocus;
using Project::EParamGlobal;
using Project::EParamStroke;
using Project::EParamZone;
using Project::SValue;

// A page whose render state is chosen by the test, with a check box bound to the
// loop decay switch of the instrument and one to the zone's one-shot switch.
class CTestPage : public CTabBase {
public:
    // The render state is fixed here for the page's whole life; an empty one gives the default
    // state, with which the page uses the shared rendering.
    CTestPage(wxWindow* parent, const VAudio::SRenderState& state)
        : CTabBase(Project::ETabId::kStart, "Sample Start"), m_state(state) {
        // The page's own window has to exist before the controls below can be created as its
        // children. As children they are deleted together with the page.
        Create(parent, wxID_ANY);
        decay = new wxCheckBox(this, wxID_ANY, "Loop decay");
        oneShot = new wxCheckBox(this, wxID_ANY, "One shot", wxPoint(0, 30));
        detune = new CSpinCtrlDouble(this, wxID_ANY, wxPoint(0, 60));
    }
    // Keeps repeated calls too, so a test can count the notifications and not just see the last
    // state.
    void Tab_OnShow(bool shown) override { shows.push_back(shown); }
    VAudio::SRenderState GetStrokeState() const override { return m_state; }
    // A null result means that the parameter has no control on this page; m_gain takes that path
    // in the test of bound parameters.
    wxWindow* Param2Ctrl(EParamGlobal param) override {
        if (param == EParamGlobal::m_detune) {
            return detune;
        }
        return param == EParamGlobal::m_loopDecayEnabled ? decay : nullptr;
    }
    // Only the one-shot switch is bound, so m_rootKey yields null.
    wxWindow* Param2Ctrl(EParamZone param) override {
        return param == EParamZone::m_isOneShot ? oneShot : nullptr;
    }

    wxCheckBox* decay;
    wxCheckBox* oneShot;
    CSpinCtrlDouble* detune;
    std::vector<bool> shows;

private:
    VAudio::SRenderState m_state;
};

// The start page's own rendering: at the media file's rate, without loop, with the
// rough frames.
const VAudio::SRenderState kStartPageState{1, 1, 0, 0, 1, 3, 0, 1, 1, 0};

using TabBaseTest = TestSupport::TabTest;

TEST_F(TabBaseTest, ControlsTakeAndGiveValuesByTheirClass) {
    auto* box = new wxCheckBox(frame, wxID_ANY, "box");
    auto* freq = new CSpinCtrlFreq(frame, wxID_ANY);
    auto* gain = new CSpinCtrldB(frame, wxID_ANY);
    auto* number = new CSpinCtrlDouble(frame, wxID_ANY);
    // One round trip: the number put into the control, then the type and number expected back.
    struct SRow {
        wxWindow* ctrl;
        double shown;
        SValue::EType type;
        double read;
    };
    for (const SRow& row : {SRow{box, 0.5, SValue::eBool, 1.0},
                            {box, 0.0, SValue::eBool, 0.0},
                            {freq, 440.0, SValue::eDouble, 440.0},
                            {gain, -3.5, SValue::eDouble, -3.5},
                            {number, 12.5, SValue::eDouble, 12.5}}) {
        // Each value goes in as a double, but a check box gives back a bool. Its 0.5 therefore
        // returns as 1.0: anything but zero has to count as set, where a cut to a whole number
        // would clear the box.
        CTabBase::SetCtrlValue(row.ctrl, SValue(row.shown));
        SValue value;
        ASSERT_TRUE(CTabBase::GetCtrlValue(row.ctrl, value)) << row.ctrl->GetClassInfo()->GetClassName();
        EXPECT_EQ(value.GetType(), row.type) << row.shown;
        EXPECT_EQ(value.GetNumber(), row.read) << row.shown;
    }
    // The second row left the box at 0.0, so it is clear here and the next call has to change it.
    EXPECT_TRUE(box->GetValue() == false);
    CTabBase::SetCtrlValue(box, SValue(0.5));
    EXPECT_TRUE(box->GetValue());
}

TEST_F(TabBaseTest, OtherControlsAreLeftAlone) {
    auto* slider = new wxSlider(frame, wxID_ANY, 10, 0, 100);
    // A slider is a class the base does not handle, so it keeps the 10 it was created with.
    CTabBase::SetCtrlValue(slider, SValue(50.0));
    EXPECT_EQ(slider->GetValue(), 10);
    // The 7 has to survive both failing reads: on a false result the output value stays untouched.
    SValue value(int32_t(7));
    EXPECT_FALSE(CTabBase::GetCtrlValue(slider, value));
    EXPECT_FALSE(CTabBase::GetCtrlValue(nullptr, value));
    EXPECT_EQ(value.GetNumber(), 7.0);
}

TEST_F(TabBaseTest, EveryShowingIsToldToThePage) {
    auto* page = new CTestPage(frame, {});
    EXPECT_FALSE(page->Tab_IsShown());
    EXPECT_EQ(page->Tab_GetId(), Project::ETabId::kStart);
    EXPECT_EQ(page->Tab_GetName(), "Sample Start");
    page->Tab_SetShown(true);
    // Showing a page that is already shown is reported again, which is why three entries are
    // expected and not two.
    page->Tab_SetShown(true);
    page->Tab_SetShown(false);
    EXPECT_EQ(page->shows, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(page->Tab_IsShown());
}

TEST_F(TabBaseTest, IncFGivesEverySelectedStrokeTheFocusedValuePlusTheStep) {
    // The first stroke has the focus with detune 5, so every selected stroke gets 5 + 3 = 8. The
    // step is not added to each stroke's own value, which would give 8, -7 and 23.
    CTabBase::IncF(EParamStroke::m_detune, 3, Project::EStrokeSet::kNormal);
    Deliver();
    EXPECT_EQ(Values(EParamStroke::m_detune), (std::vector<double>{8, 8, 8}));
    // The sum keeps the parameter's whole-number type.
    EXPECT_EQ(Project().Stroke_Get(strokes[1])->Get(EParamStroke::m_detune).GetType(), SValue::eInt32);
    CTabBase::SetF(EParamStroke::m_detune, SValue(int32_t(-4)), Project::EStrokeSet::kNormal);
    // Read without a Deliver in between: the project holds the new values as soon as SetF returns,
    // and only the views are told later.
    EXPECT_EQ(Values(EParamStroke::m_detune), (std::vector<double>{-4, -4, -4}));
}

TEST_F(TabBaseTest, WithoutAValidFocusNothingIsSet) {
    // The selection alone is not enough. Without a focus there is no value to step from, and SetF
    // does nothing either, so the fixture's detunes remain.
    Project().Focus_SetInvalid();
    CTabBase::IncF(EParamStroke::m_detune, 3, Project::EStrokeSet::kNormal);
    CTabBase::SetF(EParamStroke::m_detune, SValue(int32_t(0)), Project::EStrokeSet::kNormal);
    EXPECT_EQ(Values(EParamStroke::m_detune), (std::vector<double>{5, -10, 20}));
}

TEST_F(TabBaseTest, BoundParametersMoveBetweenProjectAndControls) {
    auto* page = new CTestPage(frame, {});
    Project().Set(EParamGlobal::m_loopDecayEnabled, SValue(true));
    page->Proj2UI(Project(), EParamGlobal::m_loopDecayEnabled);
    EXPECT_TRUE(page->decay->GetValue());
    page->decay->SetValue(false);
    page->UI2Proj(EParamGlobal::m_loopDecayEnabled, Project());
    EXPECT_FALSE(Project().Get(EParamGlobal::m_loopDecayEnabled).ToBool());

    // Zone parameters go to the zone that has the focus, here the only one in the project.
    page->oneShot->SetValue(true);
    page->UI2Proj(EParamZone::m_isOneShot, Project());
    EXPECT_TRUE(Project().Focus_GetZone()->Get(EParamZone::m_isOneShot).ToBool());
    // Clears the box by hand so that it differs from the project and Proj2UI has something to
    // restore.
    page->oneShot->SetValue(false);
    page->Proj2UI(Project(), EParamZone::m_isOneShot);
    EXPECT_TRUE(page->oneShot->GetValue());
    // A whole number edited in a spin control stays a whole number.
    page->detune->SetValue(12.0);
    page->UI2Proj(EParamGlobal::m_detune, Project());
    EXPECT_EQ(Project().Get(EParamGlobal::m_detune).GetType(), SValue::eInt32);
    EXPECT_EQ(Project().Get(EParamGlobal::m_detune).GetNumber(), 12.0);
    // A parameter without a control is ignored.
    page->UI2Proj(EParamGlobal::m_gain, Project());
    page->Proj2UI(Project(), EParamZone::m_rootKey);
}

// One change set with the answer expected for the default render state and for the start page's
// state.
struct SRebuildRow {
    const char* change;
    Project::CSync sync;
    bool defaultState;
    bool startPageState;
};

// Builds a change set with a single item. The id 1 used in the rows belongs to no project, as
// S_NeedsNewStroke gets just a state and a change set.
Project::CSync Changed(const Project::CSyncItem& item) {
    Project::CSync sync;
    sync.Flt_Any(Project::EClass::kStroke);
    sync.Flt_Any(Project::EClass::kZone);
    sync.Add(item);
    return sync;
}

// With the default state only a change of the focused stroke asks for a new rendering. The start
// page's state also reacts to start, loop start, fade-out length and root key, but not to detune
// or a zone's top note.
TEST(TabBaseRebuildTest, OnlyAPageWithItsOwnRenderingFollowsTheMarkers) {
    for (const SRebuildRow& row :
         {SRebuildRow{"focused stroke", Changed(Project::CSyncItem(EParamFocus::m_strokeID)), true, true},
          {"start", Changed(Project::CSyncItem(1, EParamStroke::m_start)), false, true},
          {"loop start", Changed(Project::CSyncItem(1, EParamStroke::m_loopStart)), false, true},
          {"fade out", Changed(Project::CSyncItem(1, EParamStroke::m_fadeOutLength)), false, true},
          {"root key", Changed(Project::CSyncItem(1, EParamZone::m_rootKey)), false, true},
          {"detune", Changed(Project::CSyncItem(1, EParamStroke::m_detune)), false, false},
          {"zone range", Changed(Project::CSyncItem(1, EParamZone::m_topNote)), false, false},
          {"nothing", Project::CSync(), false, false}}) {
        EXPECT_EQ(CTabBase::S_NeedsNewStroke({}, row.sync), row.defaultState) << row.change;
        EXPECT_EQ(CTabBase::S_NeedsNewStroke(kStartPageState, row.sync), row.startPageState) << row.change;
    }
}

TEST_F(TabBaseTest, APageWithItsOwnRenderingWorksOnAPrivateClone) {
    auto* shared = new CTestPage(frame, {});
    auto* own = new CTestPage(frame, kStartPageState);
    TestSupport::CPageRelay toShared(*shared), toOwn(*own);
    Project().View_Attach(&toShared);
    Project().View_Attach(&toOwn);
    // The fixture's focus on the first stroke was delivered before the pages were attached. Moving
    // it to another stroke produces the change set from which both pages get their rendering.
    Project().Focus_SetStroke(strokes[1], Project::CProject::kNonExclusive);
    Deliver();
    ASSERT_TRUE(shared->GetStroke());
    ASSERT_TRUE(own->GetStroke());
    EXPECT_NE(shared->GetStroke(), own->GetStroke());
    EXPECT_EQ(own->GetStroke()->GetState(), kStartPageState);

    const auto sharedBefore = shared->GetStroke();
    const auto ownBefore = own->GetStroke();
    // The same edit must leave the shared rendering's object in place and replace the private one.
    Project().Stroke_Set(*Project().Focus_GetStroke(), EParamStroke::m_fadeInEnable, SValue(true),
                         Project::EStrokeSet::kNormal);
    Deliver();
    EXPECT_EQ(shared->GetStroke(), sharedBefore);
    EXPECT_NE(own->GetStroke(), ownBefore);

    own->OnProjectClose(Project());
    EXPECT_FALSE(own->GetStroke());
    // The relays are local objects, so the project has to let go of them before the test returns.
    Project().View_Detach(&toShared);
    Project().View_Detach(&toOwn);
}

TEST_F(TabBaseTest, AStateAtTheInstrumentRateThatDiffersLaterStillLeavesTheSharedRenderingAlone) {
    // The loop page's state: instrument rate and no DC remover like the default, but
    // without loop wrap and equaliser.
    const VAudio::SRenderState loopPageState{0, 1, 0, 0, 1, 3, 0, 1, 1, 0};
    // This state differs from the start page's only in its first value, so the page must recognise
    // it as its own by the later ones.
    auto* page = new CTestPage(frame, loopPageState);
    page->OnSynchronize(Project(), Changed(Project::CSyncItem(EParamFocus::m_strokeID)));
    ASSERT_TRUE(page->GetStroke());
    EXPECT_EQ(page->GetStroke()->GetState(), loopPageState);
    // Fetched after the page has set up its rendering: had the page changed the state on the
    // shared object instead of a clone, the default state expected below would be gone.
    const auto shared = VAudio::GetSharedStroke(Project(), *Project().Focus_GetStroke());
    EXPECT_NE(page->GetStroke(), shared);
    EXPECT_EQ(shared->GetState(), VAudio::SRenderState{});
}

} // namespace
