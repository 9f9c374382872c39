// The sample preset page made from its layout: the groups show the embedded preset, a click
// on a release button writes its fixed value, the release spin steps within 0..127, any other
// change writes all ten settings, and a layout that lacks a button still gives a working page.
#include "Src/Tab/SampPreset/TabSampPreset.h"
#include "Src/Tab/SampPreset/ReleaseTable.h"
#include "app/project/Project.h"
#include "resources/catalogue/LayoutCatalogue.h"
#include "tests/Src/Tab/Start/PageFixture.h"

#include <wx/filesys.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

#include <map>

namespace {

using Project::EParamPreset;
using Project::SValue;
using Page = CTabSampPreset;

TEST(ReleaseTableTest, EveryValueHasItsTimeAndTheButtonsTheirFixedValues) {
    // Samples the table at both ends and in between. Value 30 is the 100 ms the default preset
    // shows, and 31 and 40 come back in the page tests below.
    for (const auto& [value, text] : std::map<int32_t, const char*>{
             {0, "3.0 ms"}, {19, "33 ms"}, {30, "100 ms"}, {31, "110 ms"}, {40, "244 ms"}, {127, "45 s"}}) {
        EXPECT_STREQ(ReleaseTable::GetReleaseText(value), text) << value;
    }
    // Values just outside 0..127 give an empty text, not a null pointer, so a caller can show the
    // result as it is.
    EXPECT_STREQ(ReleaseTable::GetReleaseText(-1), "");
    EXPECT_STREQ(ReleaseTable::GetReleaseText(128), "");
    // The texts follow the order of the fixed values, which is also the order of the release
    // buttons. A button's name may round its time: the one named 250MS writes 40, which reads as
    // 244 ms.
    const char* shown[] = {"26 ms",  "50 ms",  "100 ms", "244 ms", "505 ms",
                           "1.05 s", "2.51 s", "4.89 s", "10 s",   "15 s"};
    for (size_t i = 0; i < ReleaseTable::s_fixRelVal.size(); ++i)
        EXPECT_STREQ(ReleaseTable::GetReleaseText(ReleaseTable::s_fixRelVal[i]), shown[i]) << i;
}

// Shows the page on a project, so a test can change the preset from either side: Store writes to
// the project as another part of the program would, while Click and Spin act on the controls.
// Stored then reads the project and not the page, which proves that a change got through.
class TabSampPresetTest : public TestSupport::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        page = ShowPage<Page>("CTabSampPreset");
        // A fatal failure here keeps the test body from running, so the bodies use the page
        // without a check.
        ASSERT_TRUE(page);
    }

    int32_t Stored(EParamPreset param) { return Project().Preset_Get().Get(param).ToInt(); }
    // Delivers the change notice as well, so the page already shows the new value when this
    // returns.
    void Store(EParamPreset param, int32_t value) {
        Project().Preset_Set(param, SValue(value));
        Deliver();
    }
    // The name must belong to a radio button of the layout, because the result of the cast is
    // dereferenced directly.
    wxRadioButton& Button(const char* name) {
        return *wxDynamicCast(page->FindWindow(XRCID(name)), wxRadioButton);
    }
    // The index of each selected button of the group.
    std::vector<int> Selected(Page::EGroup group) {
        // A list instead of a single index lets a test tell an empty group from one with a
        // selection, and would also reveal two buttons selected at once.
        std::vector<int> selected;
        const Page::RadioList& buttons = page->GetGroup(group);
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->GetValue())
                selected.push_back(static_cast<int>(i));
        return selected;
    }
    // The event is sent to the control by hand and carries no position, so the new value has to
    // come from the direction and the value the page already has.
    void Spin(wxEventType type) {
        wxSpinEvent event(type, XRCID("ID_SB_REL"));
        event.SetEventObject(page->GetReleaseSpin());
        page->GetReleaseSpin()->GetEventHandler()->ProcessEvent(event);
        Deliver();
    }

    Page* page = nullptr;
};

TEST_F(TabSampPresetTest, TheGroupsShowTheStoredPresetWithTheAttackHidden) {
    EXPECT_EQ(page->Tab_GetId(), Project::ETabId::kSampPreset);
    EXPECT_EQ(page->Tab_GetName(), "Samp Preset");
    // The sizes stand in the order of EGroup. The loop indexes them by group, so a new group needs
    // an entry here too.
    const std::vector<size_t> sizes = {3, 7, 10, 4, 2, 4, 6, 3, 3, 3};
    for (int group = 0; group < Page::kGroupCount; ++group)
        EXPECT_EQ(page->GetGroup(static_cast<Page::EGroup>(group)).size(), sizes[group]) << group;
    // The attack buttons are hidden but still made: the group counts three above, and its setting
    // is still written with the others.
    for (wxRadioButton* attack : page->GetGroup(Page::kAttack))
        EXPECT_FALSE(attack->IsShown());
    EXPECT_TRUE(Button("ID_RADIOBUTTON_DCY_SUS").GetValue()); // decay 5 by default
    EXPECT_TRUE(Button("ID_RADIOBUTTON_REL_100MS").GetValue());
    EXPECT_EQ(page->GetReleaseText()->GetValue(), "100 ms");
    EXPECT_EQ(page->GetReleaseSpin()->GetValue(), 30);
    EXPECT_TRUE(Button("ID_RADIO_FLTKBT_66").GetValue()); // key tracking 2 by default
    EXPECT_EQ(Button("ID_RB_START_BEGIN").GetLabel(), "NO Fast Atk");
    Screenshot("samp_preset_page");
}

TEST_F(TabSampPresetTest, AReleaseButtonWritesItsFixedValueAndNothingElse) {
    // No decay button stands for 9, as the group has seven. Writing all settings would turn it
    // into 0, so a 9 that survives the click shows that the release alone was written.
    Store(EParamPreset::m_decay, 9);
    Click(Button("ID_RADIOBUTTON_REL_250MS"));
    EXPECT_EQ(Stored(EParamPreset::m_release), 40);
    EXPECT_EQ(page->GetReleaseText()->GetValue(), "244 ms");
    EXPECT_EQ(page->GetReleaseSpin()->GetValue(), 40);
    EXPECT_EQ(Stored(EParamPreset::m_decay), 9);
    // A second button shows that the value follows the button: 49 is shown as 505 ms.
    Click(Button("ID_RADIOBUTTON_REL_500MS"));
    EXPECT_EQ(Stored(EParamPreset::m_release), 49);
    EXPECT_EQ(page->GetReleaseText()->GetValue(), "505 ms");
}

TEST_F(TabSampPresetTest, TheReleaseSpinStepsThroughEveryValueWithinItsRange) {
    Store(EParamPreset::m_release, 30);
    Spin(wxEVT_SPIN_UP);
    EXPECT_EQ(Stored(EParamPreset::m_release), 31);
    // 31 lies between the fixed values, so no release button may stay selected, while the text and
    // the spin still show it.
    EXPECT_TRUE(Selected(Page::kRelease).empty());
    EXPECT_EQ(page->GetReleaseText()->GetValue(), "110 ms");
    EXPECT_EQ(page->GetReleaseSpin()->GetValue(), 31);
    // At either end a further step leaves the value where it is: 127 does not wrap to 0, nor 0 to
    // 127 or below.
    Store(EParamPreset::m_release, 127);
    Spin(wxEVT_SPIN_UP);
    EXPECT_EQ(Stored(EParamPreset::m_release), 127);
    Store(EParamPreset::m_release, 0);
    Spin(wxEVT_SPIN_DOWN);
    EXPECT_EQ(Stored(EParamPreset::m_release), 0);
    EXPECT_EQ(page->GetReleaseText()->GetValue(), "3.0 ms");
}

TEST_F(TabSampPresetTest, AnyOtherChangeWritesAllTenSettingsAsIntegers) {
    // The attack group is hidden, so its 2 can be set from the project but not by a visible
    // button. It must survive the full write below.
    Store(EParamPreset::m_atkVelocityAmount, 2);
    // Two values without a button, with different outcomes: the decay is read back from its
    // buttons and becomes 0, while the release keeps its 31.
    Store(EParamPreset::m_decay, 9);
    Store(EParamPreset::m_release, 31);
    EXPECT_TRUE(Selected(Page::kDecay).empty());
    // One click in an unrelated group is enough to write the whole set.
    Click(Button("ID_RB_VM_MONO"));
    EXPECT_EQ(Stored(EParamPreset::m_voiceMode), 2);
    EXPECT_EQ(Stored(EParamPreset::m_decay), 0); // the cleared group
    EXPECT_EQ(Stored(EParamPreset::m_atkVelocityAmount), 2);
    EXPECT_EQ(Stored(EParamPreset::m_release), 31);
    EXPECT_EQ(Stored(EParamPreset::m_fltKBT), 2);
    // Checks the stored type as well, because ToInt alone might hide a value stored as another
    // type.
    for (EParamPreset param : {EParamPreset::m_atkVelocityAmount, EParamPreset::m_decay,
                               EParamPreset::m_release, EParamPreset::m_velAmpl, EParamPreset::m_fltSlope,
                               EParamPreset::m_fltKBT, EParamPreset::m_velTimbre, EParamPreset::m_phaseVar,
                               EParamPreset::m_rndStart, EParamPreset::m_voiceMode})
        EXPECT_EQ(Project().Preset_Get().Get(param).GetType(), SValue::eInt32);
    // The 0 just written has come back to the page and selects the first decay button, so page and
    // project agree again.
    EXPECT_EQ(Selected(Page::kDecay), std::vector<int>{0});
}

// The program's layout without the "10 s" decay button, loaded in place of the real one
// while the page is made.
class TabSampPresetMissingButtonTest : public TestSupport::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // The same name serves to read the layout, to unload it and to load it again, so all three
        // refer to the same resource.
        const wxString layout =
            "memory:" + LayoutMemoryName("resVZPnlSampLibStyle", "resources_GUI_resVZPnlSampLibStyle.xrc");
        wxFileSystem files;
        std::unique_ptr<wxFSFile> file(files.OpenFile(layout));
        ASSERT_TRUE(file);
        // The document is parsed separately, so the loaded resource stays untouched until the
        // altered copy is ready.
        auto document = std::make_unique<wxXmlDocument>();
        ASSERT_TRUE(document->Load(*file->GetStream()));
        ASSERT_TRUE(RemoveObject(document->GetRoot(), "ID_RADIOBUTTON_DCY_10S"));
        // The full layout must go first, or the page's name could still be found there, with the
        // button in place.
        ASSERT_TRUE(wxXmlResource::Get()->Unload(layout));
        // The resource system takes ownership of the document, hence the release. The second
        // argument is the name by which it is unloaded again.
        ASSERT_TRUE(wxXmlResource::Get()->LoadDocument(document.release(), "without_decay_10s"));
        page = MakePage<Page>("CTabSampPreset");
        // The real layout is put back before the page is checked, so a page that could not be made
        // does not leave the altered layout to later tests.
        wxXmlResource::Get()->Unload("without_decay_10s");
        wxXmlResource::Get()->Load(layout);
        ASSERT_TRUE(page);
    }

    // Removes the sizer item that holds the named object.
    static bool RemoveObject(wxXmlNode* node, const char* name) {
        // Looks two levels down, since the node to remove is the parent of the named one. Removing
        // just the object would leave an empty sizer item behind.
        for (wxXmlNode* item = node->GetChildren(); item; item = item->GetNext()) {
            for (wxXmlNode* object = item->GetChildren(); object; object = object->GetNext()) {
                if (object->GetAttribute("name") == name) {
                    // RemoveChild only unlinks the node, so it has to be deleted here. The search
                    // returns at once because the loop must not step on from a deleted item.
                    node->RemoveChild(item);
                    delete item;
                    return true;
                }
            }
            // Not found at this level, so the search goes on inside the item, depth first, and
            // ends at the first match.
            if (RemoveObject(item, name))
                return true;
        }
        return false;
    }

    Page* page = nullptr;
};

TEST_F(TabSampPresetMissingButtonTest, AHiddenStandInKeepsTheIndexOfTheMissingButton) {
    const Page::RadioList& decay = page->GetGroup(Page::kDecay);
    // Still seven entries although the layout now has six decay buttons.
    ASSERT_EQ(decay.size(), 7u);
    EXPECT_FALSE(decay[3]->IsShown());
    Project().Preset_Set(EParamPreset::m_decay, SValue(int32_t{3}));
    Deliver();
    EXPECT_TRUE(decay[3]->GetValue());
    EXPECT_EQ(page->Get(Page::kDecay), 3);
    Project().Preset_Set(EParamPreset::m_decay, SValue(int32_t{4}));
    Deliver();
    EXPECT_EQ(page->Get(Page::kDecay), 4);
}

} // namespace
