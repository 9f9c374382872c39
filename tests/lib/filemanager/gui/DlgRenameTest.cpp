// The rename dialog driven with synthesized keys: the names it proposes, the characters and
// length it refuses, the taken-name warning, and the category it answers.
#include "lib/filemanager/gui/DlgRename.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

using namespace Quarn::FileManager::View;

// Takes "Brass" in any case.
class CBrassTaken : public IDlgRename {
public:
    void DlgRename_SetName(const SFileSpec&, const wxString&) override {}
    bool DlgRename_IsNameTaken(const SFileSpec&, const wxString& name) const override {
        // Counts the questions so that a test can prove none was asked. The interface method is
        // const, hence the mutable counter.
        ++asked;
        return name.Lower() == "brass";
    }
    mutable int asked = 0;
};

// Input goes through the real event path: synthesized keys reach whatever window has the focus,
// and Settle then runs the event loop so that the dialog has reacted before a test looks at it.
class DlgRenameTest : public testing::Test {
protected:
    static void Settle() { TestSupport::RunEventPasses(20); }
    void Type(const char* text) {
        m_input.Text(text);
        Settle();
    }
    // Finds the first text control among the direct children. It throws if there is none, because
    // a reference cannot stand for a missing field.
    static wxTextCtrl& Field(CDlgRename& dialog) {
        for (wxWindow* child : dialog.GetChildren())
            if (auto* field = dynamic_cast<wxTextCtrl*>(child))
                return *field;
        throw std::runtime_error("no name field");
    }
    static bool WarningShown(CDlgRename& dialog) {
        // The label is found by its exact text, so a change of wording in the dialog makes this
        // answer false even while the warning is visible.
        for (wxWindow* child : dialog.GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child);
                text && text->GetLabel() == "The name is already in use, please choose another name.")
                return text->IsShown();
        return false;
    }
    static bool OkEnabled(CDlgRename& dialog) { return dialog.FindWindow(wxID_OK)->IsEnabled(); }
    void Show(CDlgRename& dialog) {
        dialog.Show();
        // The window must be on screen before it can take the focus, and the field needs the focus
        // before any key is sent.
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return dialog.IsShownOnScreen(); }));
        Field(dialog).SetFocus();
        Settle();
    }

    wxUIActionSimulator m_input;
    CBrassTaken m_lookup;
    SFileSpec m_spec{0, 0, 1};
};

TEST_F(DlgRenameTest, ProposesTheNameWithoutItsCopyNumberCutToTheLength) {
    const struct {
        const char* name;
        unsigned maxLen;
        const char* proposal;
    } cases[] = {
        {"Soft Pad (2)", 16, "Soft Pad"},
        {"Grand Piano Concert", 16, "Grand Piano Conc"},
        {"Abcdefghij (2)", 10, "Abcdefghij"}, // cut first, so no bracket is left to find
        {"Pad(3)  x", 16, "Pad"},
        {"Ab (cd", 3, "Ab "},
    };
    // The cut comes first and the bracket search second. "Ab (cd" cut to 3 is "Ab ", which has no
    // bracket and keeps its blank, while "Pad(3)  x" fits whole and loses everything from the
    // bracket on.
    for (const auto& c : cases)
        EXPECT_EQ(CDlgRename::ProposeName(c.name, c.maxLen), c.proposal) << c.name;
}

TEST_F(DlgRenameTest, KeysOutsideTheCharacterSetAndBeyondTheLengthAreRefusedAndTakenNamesWarned) {
    // The name check and the limit of 16 characters are both active, and the authority regards
    // "Brass" as taken.
    const SConfigDlg config(m_lookup, SConfigDlg::kFlagRename | SConfigDlg::kFlagCheckName, 16);
    CDlgRename dialog(config, m_spec, "Soft Pad (2)", 0xFFFFFFFF);
    Show(dialog);
    EXPECT_EQ(dialog.GetTitle(), "Rename");
    EXPECT_EQ(dialog.GetFileName(), "Soft Pad");
    EXPECT_TRUE(OkEnabled(dialog));
    EXPECT_FALSE(WarningShown(dialog));

    // The proposal is selected: typing replaces it. Dots, slashes and semicolons never arrive.
    Type("bR.a/s;s");
    // Eight characters were typed and three refused, which leaves "bRass". The authority compares
    // in lower case, so it counts as taken.
    EXPECT_EQ(dialog.GetFileName(), "bRass");
    EXPECT_TRUE(WarningShown(dialog)) << "taken whatever the case";
    EXPECT_FALSE(OkEnabled(dialog));
    TestSupport::SaveScreenshot(dialog, "rename-dialog-name-taken");

    Type("y-2");
    // The earlier keys left the cursor at the end, so these are appended. The name is free again,
    // and both the warning and the button follow without a further step.
    EXPECT_EQ(dialog.GetFileName(), "bRassy-2");
    EXPECT_FALSE(WarningShown(dialog));
    EXPECT_TRUE(OkEnabled(dialog));

    Type("abcdefghijklmnop");
    // "bRassy-2" already fills 8 of the 16 places, so only the first 8 of the 16 letters fit.
    EXPECT_EQ(dialog.GetFileName(), "bRassy-2abcdefgh") << "at most the partition's length";

    Field(dialog).SelectAll();
    m_input.Char(WXK_BACK);
    Settle();
    EXPECT_EQ(dialog.GetFileName(), "");
    // An empty name blocks the button just as a taken one does, but without the warning.
    EXPECT_FALSE(OkEnabled(dialog));
    EXPECT_FALSE(WarningShown(dialog));
    dialog.Destroy();
}

TEST_F(DlgRenameTest, WithoutTheNameCheckTheAuthorityIsNeverAsked) {
    const SConfigDlg config(m_lookup, SConfigDlg::kFlagRename, 16);
    CDlgRename dialog(config, m_spec, "Strings", 0);
    Show(dialog);
    // This is the very name the authority would refuse; only the missing flag lets it through.
    Type("Brass");
    EXPECT_EQ(dialog.GetFileName(), "Brass");
    EXPECT_TRUE(OkEnabled(dialog));
    EXPECT_FALSE(WarningShown(dialog));
    EXPECT_EQ(m_lookup.asked, 0);
    dialog.Destroy();
}

TEST_F(DlgRenameTest, CategoryChoiceStartsAtTheFilesCategoryAndKeepsItWhenNoneIsChosen) {
    // Ids and names run in parallel, one name for each id. The value 0x20000 is listed twice on
    // purpose.
    const std::vector<uint32_t> ids = {0x10000, 0x20000, 0x20000, 0x30001};
    wxArrayString names;
    for (const char* name : {"Piano", "Strings", "Strings again", "Pads"})
        names.Add(name);
    SConfigDlg config(m_lookup, SConfigDlg::kFlagRename | SConfigDlg::kFlagCategory, 16);
    // The configuration holds only the addresses, so both lists have to outlive the dialogs made
    // from it.
    config.m_categoryIds = &ids;
    config.m_categoryNames = &names;

    const struct {
        uint32_t category;
        int selection;
        uint32_t answer;
    } cases[] = {
        {0x30001, 3, 0x30001},
        {0x20000, 2, 0x20000},  // a value offered twice: the later entry
        {0x70002, -1, 0x70002}, // not offered and not chosen: the file keeps its own
        {0xFFFFFFFF, -1, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        CDlgRename dialog(config, m_spec, "Strings", c.category);
        wxChoice* choice = nullptr;
        for (wxWindow* child : dialog.GetChildren())
            if (!choice)
                choice = dynamic_cast<wxChoice*>(child);
        ASSERT_TRUE(choice);
        EXPECT_TRUE(choice->IsShown());
        // A selection of -1 means that no entry is chosen, which happens when the file's category
        // is not on offer.
        EXPECT_EQ(choice->GetSelection(), c.selection) << c.category;
        EXPECT_EQ(dialog.GetCategory(), c.answer);
        dialog.Destroy();
    }

    const SConfigDlg plain(m_lookup, SConfigDlg::kFlagRename, 16);
    CDlgRename dialog(plain, m_spec, "Strings", 0);
    // Without the category flag the choice and its label may exist but must stay hidden.
    for (wxWindow* child : dialog.GetChildren()) {
        if (dynamic_cast<wxChoice*>(child) ||
            (dynamic_cast<wxStaticText*>(child) && child->GetLabel() == "Category")) {
            EXPECT_FALSE(child->IsShown());
        }
    }
    dialog.Destroy();
}

TEST_F(DlgRenameTest, TheInertAuthorityTakesNoName) {
    CDummy dummy;
    // The same name is refused by CBrassTaken, so the false comes from the dummy and not from the
    // name.
    EXPECT_FALSE(dummy.DlgRename_IsNameTaken(m_spec, "Brass"));
}

} // namespace
