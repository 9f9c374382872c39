#include "Src/Tab/Simple/SampleNameField.h"
#include "app/controls/TextCtrl.h"
#include "lib/widget/StaticText.h"
#include "tests/Src/Tab/Simple/Page/PageFixture.h"
#include "tests/support/Screenshot.h"

#include <wx/image.h>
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

// Whether a pixel of the field's picture differs from its body, as the letters' ink does.
bool IsInk(const wxImage& picture, int x, int y, const wxColour& body) {
    return std::abs(picture.GetRed(x, y) - body.Red()) + std::abs(picture.GetGreen(x, y) - body.Green()) +
               std::abs(picture.GetBlue(x, y) - body.Blue()) >
           60;
}

// The columns of the field's picture, inside its border, that hold ink.
std::vector<int> InkedColumns(const wxImage& picture, const wxColour& body) {
    std::vector<int> columns;
    for (int x = 3; x < picture.GetWidth() - 3; ++x)
        for (int y = 4; y < picture.GetHeight() - 4; ++y)
            if (IsInk(picture, x, y, body)) {
                columns.push_back(x);
                break;
            }
    return columns;
}

// A name longer than the field shows scrolls with the caret: after End, Home and each word move
// the caret and the letters beside it are in sight, and the letters shown are whole, none cut at
// the field's edges.
TEST_F(NameFieldTest, ALongNameScrollsWithTheCaretAndShowsWholeLettersOnly) {
    const wxString name = "Grand Piano Bright Layer Two";
    field->ChangeValue(name);
    field->SetInsertionPoint(0);
    ASSERT_GT(field->GetTextExtent(name).x, field->GetTextRight() - field->GetTextLeft())
        << "the name fits the field";
    const auto key = [&](int code, bool control) {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        event.m_controlDown = control;
        event.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(event);
    };
    struct SStep {
        const char* name;
        int key;
        bool control;
    };
    std::vector<SStep> steps = {{"End", WXK_END, false}, {"Home", WXK_HOME, false}};
    for (int word = 0; word < 5; ++word)
        steps.push_back({"Ctrl+Right", WXK_RIGHT, true});
    steps.push_back({"End", WXK_END, false});
    for (int word = 0; word < 5; ++word)
        steps.push_back({"Ctrl+Left", WXK_LEFT, true});
    for (const SStep& step : steps) {
        key(step.key, step.control);
        // Drawing the field places its text.
        const wxImage picture = TestSupport::RenderWindow(*field);
        ASSERT_TRUE(picture.IsOk());
        const int caret = field->GetInsertionPoint();
        const std::string where = std::string(step.name) + " to " + std::to_string(caret);
        const int x = field->GetCursorCoord(caret);
        EXPECT_GE(x, field->GetTextLeft()) << where;
        EXPECT_LE(x, field->GetTextRight()) << where << ": the caret is out of sight";
        // The letters beside the caret are shown.
        const int first = field->GetFirstShown();
        const int shown = field->GetShownLength();
        EXPECT_LE(first, std::max(0, caret - 1)) << where;
        EXPECT_GE(first + shown, std::min(int(name.length()), caret + 1)) << where;
        // No ink outside the shown letters: a letter cut at an edge would leave some there.
        const wxColour body(picture.GetRed(field->GetTextLeft() / 2, picture.GetHeight() / 2),
                            picture.GetGreen(field->GetTextLeft() / 2, picture.GetHeight() / 2),
                            picture.GetBlue(field->GetTextLeft() / 2, picture.GetHeight() / 2));
        const std::vector<int> inked = InkedColumns(picture, body);
        ASSERT_FALSE(inked.empty()) << where << ": no letter shows";
        EXPECT_GE(inked.front(), field->GetTextLeft() - 1) << where;
        EXPECT_LE(inked.back(), field->GetCursorCoord(first + shown) + 1) << where << ": a letter is cut";
        EXPECT_LE(inked.back(), field->GetTextRight() + 1) << where << ": a letter is cut at the edge";
    }
    field->SetInsertionPointEnd();
    TestSupport::SaveScreenshot(*page, "name-field-long-name-at-end");
}

} // namespace
} // namespace SimplePage
