// The delete dialog over the sample library of the simulated instrument, driven with the mouse
// and keys: titles, rows, list sizes and columns, the space texts and the Delete button in both
// modes, and the three ways to cancel it.
#include "Src/Tab/Encode/DlgDelete.h"
#include "lib/filemanager/gui/FileListSimple.h"
#include "tests/Src/Tab/Encode/EngineFixture.h"
#include "tests/app/audio/gui/UserInput.h"
#include "tests/support/Click.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

namespace {

using namespace EngineTest;
using Quarn::FileManager::View::CFileListSimple;

// Each test connects a simulated instrument, builds the dialog on its manager and writes a script
// before showing it. Showing the dialog blocks until it ends, so the steps run from inside its
// event loop: a step that returns false is tried again, and one that returns true lets the next
// one run. The dialog's last two arguments are the number of blocks needed and whether it is in
// browse mode.
class DlgDeleteTest : public EngineFixture {
protected:
    // Samples of 1 byte, 2, 1 and 3 blocks in the first bank; an empty second bank unless one bank.
    void ConnectSamples(bool oneBank = false) {
        SModel model = Instrument();
        // Done before the files are added, all of which go into bank 0. The number of banks
        // decides whether the list shows its bank column or its category column.
        if (oneBank)
            model.partitions[kSampLib].banks.resize(1);
        model.AddFile({kSampLib, 0, 0}, "Tiny", std::vector<uint8_t>(1, 1));
        model.AddFile({kSampLib, 0, 1}, "Brass", std::vector<uint8_t>(2 * kBlock, 1));
        model.AddFile({kSampLib, 0, 2}, "Flute", std::vector<uint8_t>(kBlock, 1));
        model.AddFile({kSampLib, 0, 3}, "Organ", std::vector<uint8_t>(3 * kBlock, 1));
        // AddFile is told no type, so every file of the bank is marked as a sample here.
        for (auto& [location, file] : model.partitions[kSampLib].banks[0].files)
            file.type = Quarn::FileSystem::CFileType::s_kVSMP.GetType();
        Connect(model);
    }
    static CFileListSimple& List(CDlgDelete& dialog) {
        // The list is found by its class among the direct children. If there is none, the
        // exception fails the test with a reason.
        for (wxWindow* child : dialog.GetChildren())
            if (auto* list = dynamic_cast<CFileListSimple*>(child))
                return *list;
        throw std::logic_error("no list");
    }
    static wxButton& Button(CDlgDelete& dialog, int id) {
        return *wxDynamicCast(dialog.FindWindow(id), wxButton);
    }
    // The labels of the dialog, in order.
    static std::vector<std::string> Labels(CDlgDelete& dialog) {
        // Tests pick a label by its index, which depends on the mode: the text on the selected
        // space is label 1 in browse mode and label 4 in memory full mode, where the message and
        // the required space come before it.
        std::vector<std::string> labels;
        for (wxWindow* child : dialog.GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                labels.push_back(Text(text->GetLabel()));
        return labels;
    }
    // Gives -1 when no row carries the name.
    static long Row(CFileListSimple& list, const char* name) {
        for (long row = 0; row < list.GetItemCount(); ++row)
            if (Text(list.GetItemText(row, CFileListSimple::kColName)) == name)
                return row;
        return -1;
    }
    // Joins label and state, as in "Delete 1 Sample (disabled)", so that one comparison covers
    // both.
    static std::string ButtonState(wxButton& button) {
        return Text(button.GetLabel()) + (button.IsEnabled() ? "" : " (disabled)");
    }
};

TEST_F(DlgDeleteTest, BrowseModeListsTheSamplesAndDeletesAnySelection) {
    ConnectSamples();
    // Browsing needs no blocks, so a selection of any size is enough to enable Delete.
    CDlgDelete dialog(*m_manager, kSampLib, 0, true);
    CFileListSimple& list = List(dialog);
    EXPECT_EQ(dialog.GetTitle(), "Browse Samples");
    EXPECT_EQ(Labels(dialog),
              (std::vector<std::string>{"Selected space", "Please select the sample(s) you wish to delete.",
                                        "Tip: Use Shift and Ctrl to select multiple samples in list."}));
    EXPECT_EQ(list.GetMinSize(), wxSize(700, 350));
    // A hidden column has width 0. With two banks the bank column is shown and the category column
    // is not.
    EXPECT_GT(list.GetColumnWidth(CFileListSimple::kColBank), 0);
    EXPECT_EQ(list.GetColumnWidth(CFileListSimple::kColCategory), 0);
    EXPECT_GT(list.GetColumnWidth(CFileListSimple::kColSize), 0);
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(ButtonState(Button(dialog, CDlgDelete::kDeleteId)), "Delete (disabled)");
    EXPECT_EQ(ButtonState(Button(dialog, CDlgDelete::kCancelId)), "Cancel");

    std::vector<std::string> seen;
    // The pauses give the dialog time to take in a changed selection before its texts are read.
    UserInput::CScript script({
        [&] { return dialog.IsModal() && dialog.IsShownOnScreen(); },
        [&] {
            UserInput::ClickRow(list, Row(list, "Brass"));
            return true;
        },
        Pause(300),
        [&] {
            seen.push_back(Labels(dialog)[1] + " / " + ButtonState(Button(dialog, CDlgDelete::kDeleteId)));
            // The last argument adds the row to the selection, so Brass stays selected too.
            UserInput::ClickRow(list, Row(list, "Tiny"), true);
            return true;
        },
        Pause(300),
        [&] {
            seen.push_back(Labels(dialog)[1] + " / " + ButtonState(Button(dialog, CDlgDelete::kDeleteId)));
            TestSupport::SaveScreenshot(dialog, "delete_dialog_browse");
            UserInput::Click(Button(dialog, CDlgDelete::kDeleteId));
            return true;
        },
    });
    // The expected texts count whole blocks of 4 KB: Brass has two, which makes 8 KB, and the
    // single byte of Tiny takes one more, which makes 12 KB.
    EXPECT_EQ(TestSupport::ShowModalAsTheProgram(dialog), wxID_OK);
    EXPECT_EQ(seen, (std::vector<std::string>{"8 KB (press delete to continue) / Delete 1 Sample",
                                              "12 KB (press delete to continue) / Delete 2 Samples"}));
    // The selection can still be read after the dialog has ended. It comes in the order of the
    // list and not of the clicks: Brass was clicked first, yet Tiny at location 0 leads.
    std::vector<SFileSpec> chosen;
    dialog.GetSelectedItems(chosen);
    EXPECT_EQ(chosen, (std::vector<SFileSpec>{SFileSpec(kSampLib, 0, 0), SFileSpec(kSampLib, 0, 1)}));
}

// A name as long as the instrument keeps is cut in its column; the size and the info stay in sight.
TEST_F(DlgDeleteTest, ALongNameLeavesTheOtherColumnsInsideTheList) {
    SModel model = Instrument();
    std::string name;
    // The phrase has 28 characters, so five rounds give 140, which are then cut to exactly 127.
    while (name.size() < 127)
        name += "Grand Piano Felt Soft Layer ";
    name.resize(127);
    model.AddFile({kSampLib, 0, 0}, name, std::vector<uint8_t>(kBlock, 1));
    model.AddFile({kSampLib, 0, 1}, "Flute", std::vector<uint8_t>(kBlock, 1));
    for (auto& [location, file] : model.partitions[kSampLib].banks[0].files)
        file.type = Quarn::FileSystem::CFileType::s_kVSMP.GetType();
    Connect(model);
    for (const bool browse : {true, false}) {
        SCOPED_TRACE(browse);
        CDlgDelete dialog(*m_manager, kSampLib, 1, browse);
        CFileListSimple& list = List(dialog);
        ASSERT_EQ(list.GetItemCount(), 2);
        int right = 0;
        // Columns wider together than the client area would push the last ones out of sight, so
        // the sum is what has to fit.
        for (int col = 0; col < list.GetColumnCount(); ++col)
            right += list.GetColumnWidth(col);
        EXPECT_LE(right, list.GetClientSize().GetWidth());
        EXPECT_GT(list.GetColumnWidth(CFileListSimple::kColName), 0);
        EXPECT_GT(list.GetColumnWidth(CFileListSimple::kColSize), 0);
        EXPECT_GT(list.GetColumnWidth(CFileListSimple::kColInfo), 0);
        // The widths are checked on a dialog that has not been shown yet. It is opened in browse
        // mode just for the picture and is closed by the script itself.
        if (browse) {
            UserInput::CScript script({
                [&] { return dialog.IsModal() && dialog.IsShownOnScreen(); },
                [&] {
                    TestSupport::SaveScreenshot(dialog, "delete_dialog_long_name");
                    dialog.EndModal(wxID_CANCEL);
                    return true;
                },
            });
            EXPECT_EQ(TestSupport::ShowModalAsTheProgram(dialog), wxID_CANCEL);
        }
    }
}

TEST_F(DlgDeleteTest, MemoryFullModeWaitsUntilTheSelectionFreesTheBlocksNeeded) {
    ConnectSamples(true);
    // Three blocks are needed, which the dialog shows as a required space of 12 KB.
    CDlgDelete dialog(*m_manager, kSampLib, 3, false);
    CFileListSimple& list = List(dialog);
    EXPECT_EQ(dialog.GetTitle(), "Sample Memory Full");
    EXPECT_EQ(Labels(dialog),
              (std::vector<std::string>{"The Sample memory is full. Please select which sample(s) to delete, "
                                        "to fit your generated sample.",
                                        "Required space", "12 KB", "Selected space",
                                        "Please select the sample(s) you wish to delete.",
                                        "Tip: Use Shift and Ctrl to select multiple samples in list."}));
    EXPECT_EQ(list.GetMinSize(), wxSize(600, 300));
    EXPECT_EQ(list.GetColumnWidth(CFileListSimple::kColBank), 0);
    // One bank, and the model's sample library carries categories.
    EXPECT_GT(list.GetColumnWidth(CFileListSimple::kColCategory), 0);
    EXPECT_EQ(ButtonState(Button(dialog, CDlgDelete::kDeleteId)), "Delete (disabled)");

    // The selection grows from one block to two and then four, against the three needed. 4 KB
    // leaves 8 KB to select and 8 KB leaves 4 KB, both with Delete off. Brass then brings it to 16
    // KB, and having more than needed enables the button.
    std::vector<std::string> seen;
    // Returns true so that it can stand in the script as a step of its own.
    const auto look = [&] {
        seen.push_back(Labels(dialog)[4] + " / " + ButtonState(Button(dialog, CDlgDelete::kDeleteId)));
        return true;
    };
    UserInput::CScript script({
        [&] { return dialog.IsModal() && dialog.IsShownOnScreen(); },
        [&] {
            // A file of one byte takes a whole block.
            UserInput::ClickRow(list, Row(list, "Tiny"));
            return true;
        },
        Pause(300),
        look,
        [&] {
            UserInput::ClickRow(list, Row(list, "Flute"), true);
            return true;
        },
        Pause(300),
        look,
        [&] {
            UserInput::ClickRow(list, Row(list, "Brass"), true);
            return true;
        },
        Pause(300),
        look,
        [&] {
            TestSupport::SaveScreenshot(dialog, "delete_dialog_memory_full");
            UserInput::Click(Button(dialog, CDlgDelete::kDeleteId));
            return true;
        },
    });
    EXPECT_EQ(TestSupport::ShowModalAsTheProgram(dialog), wxID_OK);
    // The remark keeps its own parentheses inside those of the text, as the system writes it.
    EXPECT_EQ(seen, (std::vector<std::string>{"4 KB ((8 KB left to select)) / Delete 1 Sample (disabled)",
                                              "8 KB ((4 KB left to select)) / Delete 2 Samples (disabled)",
                                              "16 KB (press delete to continue) / Delete 3 Samples"}));
}

// In the desktop's font (VESK_TEST_DESKTOP_FONT: the program runs again in Sans 13, Sans 14 and a
// serif family) every label and button is whole, and each column of the list as wide as its texts.
TEST_F(DlgDeleteTest, EveryTextIsWholeInTheDesktopFont) {
    ConnectSamples(true);
    for (const bool browse : {true, false}) {
        SCOPED_TRACE(browse ? "browse" : "memory full");
        CDlgDelete dialog(*m_manager, kSampLib, 3, browse);
        CFileListSimple& list = List(dialog);
        // The checks run as a script step because sizes are measured once the dialog is on screen.
        // The same step then ends the dialog.
        UserInput::CScript script({
            [&] { return dialog.IsModal() && dialog.IsShownOnScreen(); },
            [&] {
                for (wxWindow* child : dialog.GetChildren()) {
                    if (auto* text = dynamic_cast<wxStaticText*>(child)) {
                        // The extent is the room the label takes in the control's own font. A
                        // control smaller than that would cut the text.
                        const wxSize needed = text->GetTextExtent(text->GetLabel());
                        EXPECT_LE(needed.x, text->GetSize().x) << Text(text->GetLabel());
                        EXPECT_LE(needed.y, text->GetSize().y) << Text(text->GetLabel());
                    } else if (auto* button = dynamic_cast<wxButton*>(child)) {
                        EXPECT_LE(button->GetBestSize().x, button->GetSize().x) << Text(button->GetLabel());
                    }
                    // A control can be large enough for its text and still reach past the dialog's
                    // edge, so its place is checked as well.
                    EXPECT_TRUE(wxRect(dialog.GetClientSize()).Contains(child->GetRect()));
                }
                for (int col = 0; col < list.GetColumnCount(); ++col) {
                    // A hidden column shows no text, so there is nothing for it to cut.
                    if (list.GetColumnWidth(col) == 0)
                        continue;
                    wxListItem header;
                    // The mask names the fields that GetColumn fills in. Without the text flag the
                    // header would not be fetched.
                    header.SetMask(wxLIST_MASK_TEXT);
                    list.GetColumn(col, header);
                    std::vector<wxString> texts{header.GetText()};
                    for (long row = 0; row < list.GetItemCount(); ++row)
                        texts.push_back(list.GetItemText(row, col));
                    // Strictly less, because a cell also needs a margin beside its text. The
                    // header counts like any row, since a short column may have its title as the
                    // longest text.
                    for (const wxString& text : texts)
                        EXPECT_LT(list.GetTextExtent(text).x, list.GetColumnWidth(col)) << Text(text);
                }
                TestSupport::SaveScreenshot(dialog, std::string("delete_dialog_in_the_desktop_font_") +
                                                        (browse ? "browse" : "memory_full"));
                dialog.EndModal(wxID_CANCEL);
                return true;
            },
        });
        EXPECT_EQ(TestSupport::ShowModalAsTheProgram(dialog), wxID_CANCEL);
    }
}

TEST_F(DlgDeleteTest, EscapeCancelAndTheCloseBoxEachCancel) {
    ConnectSamples();
    // Escape is sent as a key press and reaches whatever has the focus, so that entry ignores its
    // argument. Close raises the same close event as the window's close box.
    const std::function<void(CDlgDelete&)> ways[] = {
        [](CDlgDelete&) {
            wxUIActionSimulator user;
            user.Char(WXK_ESCAPE);
        },
        [](CDlgDelete& dialog) { UserInput::Click(Button(dialog, CDlgDelete::kCancelId)); },
        [](CDlgDelete& dialog) { dialog.Close(); },
    };
    for (size_t i = 0; i < std::size(ways); ++i) {
        // A new dialog for each way, since each one ends it.
        CDlgDelete dialog(*m_manager, kSampLib, 2, false);
        CFileListSimple& list = List(dialog);
        UserInput::CScript script({
            [&] { return dialog.IsModal() && dialog.IsShownOnScreen(); },
            [&] {
                // A double click on a row does nothing.
                wxRect rect;
                // The row's rectangle gives the point to click: 20 pixels in from its left edge
                // and at half its height.
                list.GetItemRect(0, rect);
                TestSupport::ClickAndWait(list,
                                          {.at = wxPoint(rect.x + 20, rect.y + rect.height / 2), .count = 2});
                return true;
            },
            Pause(200),
            [&] {
                // After the pause the dialog must still be running. Otherwise the double click
                // would have ended it, and the way under test would prove nothing.
                EXPECT_TRUE(dialog.IsModal());
                ways[i](dialog);
                return true;
            },
        });
        EXPECT_EQ(TestSupport::ShowModalAsTheProgram(dialog), wxID_CANCEL) << i;
    }
}

} // namespace
