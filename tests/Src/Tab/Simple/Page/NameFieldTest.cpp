#include "Src/Tab/Simple/SampleNameField.h"
#include "app/controls/TextCtrl.h"
#include "lib/widget/StaticText.h"
#include "tests/Src/Tab/Simple/Page/PageFixture.h"

#include <wx/uiaction.h>

#include <fstream>
#include <sstream>

namespace SimplePage {
namespace {

TEST(SampleNameFieldTest, NamesWithAFolderSeparatorOrOnlyDotsAreRefused) {
    for (const char* name : {"a/b", "a\\b", "/", ".", "..", "..."}) {
        EXPECT_FALSE(TabSimple::S_RefusedNameReason(name).empty()) << name;
    }
    for (const char* name : {"", "Harp", "Harp v1.2", "..a", "Cello_Soft"}) {
        EXPECT_TRUE(TabSimple::S_RefusedNameReason(name).empty()) << name;
    }
}

class NameFieldTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        CreatePage();
        field = Find<CTextCtrl>("ID_TEXT_CTRL_CUSTOM");
        info = Find<Quarn::Widget::CStaticText>("ID_TEXT_INSTR_INFO");
    }
    // Keys as the field receives them; its text events are queued.
    void Type(const wxString& text) {
        for (wxUniChar c : text) {
            wxKeyEvent event(wxEVT_CHAR);
            event.m_keyCode = int(c.GetValue());
            event.m_uniChar = c;
            event.SetEventObject(field);
            field->GetEventHandler()->ProcessEvent(event);
        }
        Deliver();
    }
    void Clear() {
        field->ChangeValue(wxEmptyString);
        field->SetInsertionPointEnd();
    }
    std::string SavedFile() {
        const std::filesystem::path path = dir.Path() / "Named.vsmpproj";
        EXPECT_EQ(manager->SaveProjectFile(wxString(path.string()), CProjectManager::kOverwrite,
                                           CProjectManager::kConsolidateTemp),
                  CProjectManager::kDone);
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void ExpectRefused(const char* name) {
        EXPECT_EQ(InstrumentName(), "Cello") << name;
        EXPECT_TRUE(info->IsShown()) << name;
        EXPECT_EQ(info->GetLabel(), TabSimple::S_RefusedNameReason(name)) << name;
        EXPECT_FALSE(info->GetLabel().empty()) << name;
    }
    CTextCtrl* field = nullptr;
    Quarn::Widget::CStaticText* info = nullptr;
};

TEST_F(NameFieldTest, ATypedNameIsStoredAndARefusedOneKeepsTheProjectsName) {
    Clear();
    Type("Cello");
    EXPECT_EQ(InstrumentName(), "Cello");
    EXPECT_FALSE(info->IsShown());

    // The field itself drops separators as they are typed; dots alone reach the page.
    for (const char* refused : {"..", "."}) {
        Clear();
        Type(refused);
        ASSERT_EQ(field->GetValue(), refused);
        ExpectRefused(refused);
    }
    // A separator that reaches the field otherwise is refused as well.
    for (const char* refused : {"Strings/Cello", "..\\Cello"}) {
        field->ChangeValue(refused);
        wxCommandEvent changed(wxEVT_TEXT, field->GetId());
        changed.SetString(refused);
        field->GetEventHandler()->ProcessEvent(changed);
        ExpectRefused(refused);
    }
    const std::string saved = SavedFile();
    EXPECT_NE(saved.find("Cello"), std::string::npos);
    EXPECT_EQ(saved.find("Strings/Cello"), std::string::npos);

    // A name too long for the display is shown as such and not stored.
    Clear();
    Type(wxString('W', 30));
    EXPECT_EQ(InstrumentName(), "Cello");
    EXPECT_EQ(info->GetLabel(), "Name is too long for Vesk display");
    Clear();
    Type("Harp");
    EXPECT_EQ(InstrumentName(), "Harp");
    EXPECT_FALSE(info->IsShown());
}

TEST_F(NameFieldTest, SeparatorsPressedOnTheKeyboardOrPastedNeverReachTheName) {
    Clear();
    Click(*field);
    wxUIActionSimulator keys;
    const auto press = [&keys](const char* text) {
        keys.Text(text);
        Settle();
        Deliver();
    };
    press("Cello");
    ASSERT_EQ(field->GetValue(), "Cello");
    EXPECT_EQ(InstrumentName(), "Cello");

    // The field takes no separator as a key: pressing one changes neither the field nor the name.
    press("/\\");
    EXPECT_EQ(field->GetValue(), "Cello");
    EXPECT_EQ(InstrumentName(), "Cello");
    EXPECT_FALSE(info->IsShown());

    // A pasted name loses its separators on the way in, like typed ones.
    CTextCtrl::S_CopyToClipboard("Solo/Vc\\2");
    Clear();
    keys.Char('v', wxMOD_CONTROL);
    Settle();
    Deliver();
    EXPECT_EQ(field->GetValue(), "SoloVc2");
    EXPECT_EQ(InstrumentName(), "SoloVc2");
    EXPECT_FALSE(info->IsShown());
}

} // namespace
} // namespace SimplePage
