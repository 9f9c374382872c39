/*
 * Checks the message dialog: which buttons a style gives, what each of them and closing answer,
 * where the focus starts, and how icons and long texts are handled. Results and focus exist only
 * while the dialog is modal, so those tests queue an action with CallAfter() and then show the
 * dialog; the action runs inside the modal loop and ends it. The remaining tests inspect a dialog
 * that is never shown.
 */
#include "lib/widget/DlgMsg.h"
#include "tests/support/GuiEnvironment.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/sizer.h>

#include <string>

namespace {

using Quarn::CDlgMsg;

// The labels of the buttons in the row, left to right.
std::string Row(const CDlgMsg& dialog) {
    std::string row;
    // The second item of the outer sizer is the button row. Its spacers are skipped, so only the
    // windows give a label.
    for (const wxSizerItem* item : dialog.GetSizer()->GetItem(1)->GetSizer()->GetChildren()) {
        if (item->IsWindow()) {
            row += (row.empty() ? "" : " ") + item->GetWindow()->GetLabel().ToStdString();
        }
    }
    return row;
}

TEST(CDlgMsg, ButtonsResultsAndKeysByStyle) {
    // Yes and No come as a pair even if only one is asked for. Yes wins over OK as the affirmative
    // button. Escape goes to Cancel if there is one, else to No; with OK alone no button is named
    // for it, and closing answers OK.
    const struct {
        long style;
        const char* row;
        int affirmative, escape, closed;
    } table[] = {
        {0, "OK", 22222, wxID_ANY, wxID_OK},
        {wxOK, "OK", 22222, wxID_ANY, wxID_OK},
        {wxYES, "No Yes", 22223, 22224, wxID_NO},
        {wxNO, "No Yes", 22223, 22224, wxID_NO},
        {wxYES | wxNO | wxCANCEL, "Cancel No Yes", 22223, 22225, wxID_CANCEL},
        {wxOK | wxCANCEL, "Cancel OK", 22222, 22225, wxID_CANCEL},
        {wxOK | wxYES | wxNO | wxCANCEL, "Cancel No Yes OK", 22223, 22225, wxID_CANCEL},
    };
    for (const auto& row : table) {
        CDlgMsg dialog(nullptr, "Question", "Caption", row.style);
        EXPECT_EQ(Row(dialog), row.row) << row.style;
        EXPECT_EQ(dialog.GetAffirmativeId(), row.affirmative) << row.style;
        EXPECT_EQ(dialog.GetEscapeId(), row.escape) << row.style;
        EXPECT_EQ(CDlgMsg::CloseResult(dialog.GetStyle()), row.closed) << row.style;
        EXPECT_FALSE(dialog.IsBtnShown(4));
    }
}

TEST(CDlgMsg, ModalResultOfEachButtonAndOfClosing) {
    const std::pair<int, int> pressed[] = {
        {22222, wxID_OK}, {22223, wxID_YES}, {22224, wxID_NO}, {22225, wxID_CANCEL}};
    for (const auto& [buttonId, result] : pressed) {
        CDlgMsg dialog(nullptr, "Question", "Caption", wxOK | wxYES | wxNO | wxCANCEL);
        // Queued before the dialog is shown and run once its modal loop is going. The id is copied
        // under a new name because a lambda cannot capture a structured binding directly in C++17.
        dialog.CallAfter([&dialog, id = buttonId] {
            wxCommandEvent click(wxEVT_BUTTON, id);
            dialog.ProcessWindowEvent(click);
        });
        EXPECT_EQ(TestSupport::ShowModalAsTheProgram(dialog), result) << buttonId;
    }
    for (long style : {long(wxYES), long(wxOK), long(wxYES | wxCANCEL)}) {
        CDlgMsg dialog(nullptr, "Question", "Caption", style);
        // Closes the window without pressing a button. With wxYES alone this answers wxID_NO, as
        // the table of the first test has it.
        dialog.CallAfter([&dialog] { dialog.Close(); });
        EXPECT_EQ(TestSupport::ShowModalAsTheProgram(dialog), CDlgMsg::CloseResult(style)) << style;
    }
}

// The focus is on the button Return answers, never on the message's scrolling area.
TEST(CDlgMsg, FocusIsOnTheDefaultButton) {
    const std::pair<long, CDlgMsg::EButton> table[] = {{wxOK, CDlgMsg::kOk},
                                                       {wxOK | wxCANCEL, CDlgMsg::kOk},
                                                       {wxYES | wxNO, CDlgMsg::kYes},
                                                       {wxYES | wxNO | wxNO_DEFAULT, CDlgMsg::kNo}};
    for (const auto& [style, focused] : table) {
        CDlgMsg dialog(nullptr, "Question", "Caption", style);
        wxWindow* focus = nullptr;
        // The focus has to be read while the dialog is up. EndModal() only ends the loop here, so
        // its value does not matter.
        dialog.CallAfter([&dialog, &focus] {
            focus = wxWindow::FindFocus();
            dialog.EndModal(wxID_CANCEL);
        });
        TestSupport::ShowModalAsTheProgram(dialog);
        // The dialog is still alive after its modal loop, so the two pointers can be compared.
        EXPECT_EQ(focus, dialog.GetBtn(focused)) << style;
    }
}

TEST(CDlgMsg, RelabellingAndIcons) {
    CDlgMsg dialog(nullptr, "Name in use", "Caption", wxYES | wxNO);
    dialog.SetButtonLabel(CDlgMsg::kYes, "Substitute");
    dialog.SetButtonLabel(CDlgMsg::kNo, "Just Download");
    // This style has no Cancel button: relabelling it does nothing, and GetBtn() gives null for
    // it.
    dialog.SetButtonLabel(CDlgMsg::kCancel, "Never shown");
    EXPECT_EQ(dialog.GetBtn(CDlgMsg::kYes)->GetLabel(), "Substitute");
    EXPECT_EQ(dialog.GetBtn(CDlgMsg::kNo)->GetLabel(), "Just Download");
    EXPECT_EQ(dialog.GetBtn(CDlgMsg::kCancel), nullptr);

    // With two icon flags one of them wins: exclamation over error, error over question,
    // information over question. No flag gives the missing image, and then no icon is shown.
    const std::pair<long, wxString> icons[] = {{wxICON_ERROR | wxICON_EXCLAMATION, wxART_WARNING},
                                               {wxICON_ERROR | wxICON_QUESTION, wxART_ERROR},
                                               {wxICON_QUESTION | wxICON_INFORMATION, wxART_INFORMATION},
                                               {wxICON_QUESTION, wxART_QUESTION},
                                               {0, wxART_MISSING_IMAGE}};
    for (const auto& [style, art] : icons) {
        EXPECT_EQ(CDlgMsg::GetArtFlag(style), art) << style;
        EXPECT_EQ(CDlgMsg::IsIconShown(style), style != 0) << style;
    }
}

TEST(CDlgMsg, LongMessagesWrapAndGrowInHeight) {
    CDlgMsg shortOne(nullptr, "Short.", "Caption", wxOK);
    wxString message;
    // 200 words of five characters make 1000 characters without a line break, far too wide for one
    // line.
    for (int word = 0; word < 200; ++word) {
        message += "word ";
    }
    CDlgMsg longOne(nullptr, message, "Caption", wxOK);
    // The width stays below 550, so the text must have been wrapped, and the extra lines show up
    // as height.
    EXPECT_LT(longOne.GetSize().x, 350 + 200);
    EXPECT_GT(longOne.GetSize().y, shortOne.GetSize().y);
}

} // namespace
