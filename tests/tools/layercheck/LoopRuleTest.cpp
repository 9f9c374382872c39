/*
 * Runs the project rules about nested event loops and the overwrite question over small trees of
 * source lines, and compares the findings with exact places and words. Each test chooses its paths
 * with care, since a rule judges by them: the same line can be a finding in one file and pass in
 * another. The lines are text for the scanner and are never compiled. Lists of findings come from
 * LoopFindings or the shared RuleFindings, which take one rule at a time; the last test runs the
 * full set from ProjectRules.
 */
#include "tools/layercheck/ProjectRules.h"

#include "tests/support/ScratchDir.h"
#include "tests/tools/layercheck/RuleFindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using LayerCheck::CheckUsages;
using LayerCheck::LoopRule;
using LayerCheck::SUsage;
using TestSupport::CScratchDir;
using TestSupport::WriteFileBytes;

namespace {

// The places of the loop rule's findings in a tree, as "file:line: word".
std::vector<std::string> LoopFindings(const CScratchDir& tree) {
    std::vector<std::string> found;
    // Only the loop rule runs here, so another project rule that matches the same text cannot add
    // to the list.
    for (const SUsage& usage : CheckUsages(tree.Path(), {LoopRule()}))
        found.push_back(usage.m_file.string() + ":" + std::to_string(usage.m_line) + ": " + usage.m_word);
    return found;
}

} // namespace

// The dialog service, a toolkit box or chooser, a dialog's own modal loop and a yield are
// found wherever an unplug can destroy the code's objects.
TEST(LoopRule, ALoopAroundTheOwnerIsFoundInEveryPlaceAnUnplugReaches) {
    CScratchDir tree;
    // One form to a line, so that the line number in a finding tells which form was caught or
    // missed.
    WriteFileBytes(tree.Path() / "lib/filemanager/gui/Pane.cpp",
                   "GetDialogService().MessageBox(text, title, wxOK, this);\n"
                   "wxMessageBox(text);\n"
                   "wxFileDialog chooser(this, title);\n"
                   "dialog.ShowModal();\n"
                   "wxTheApp->Yield(true);\n"
                   "wxSafeYield();\n");
    // The second line holds a whole if statement, yet it gives one finding, for the arrow and
    // Yield; looking up the application object is not a finding in itself.
    WriteFileBytes(tree.Path() / "lib/protocolmanager/Commands.cpp",
                   "wxDirDialog folder(nullptr, text);\n"
                   "if (wxAppConsole* app = wxAppConsole::GetInstance()) app->Yield(true);\n"
                   "wxEventLoop nested;\n");
    // Naming the service's type is enough to be found, even where no dialog is shown on that line.
    WriteFileBytes(tree.Path() / "lib/soundlibrary/Service.cpp", "IDialogService& shown = service;\n"
                                                                 "wxGetTextFromUser(text);\n");
    WriteFileBytes(tree.Path() / "Src/Tab/Synth/TabSynth.cpp", "wxMessageDialog box(this, text);\n");
    // This file and Downloader.cpp below are covered although they lie outside lib, where the
    // other covered files of this test are.
    WriteFileBytes(tree.Path() / "Src/Main/InstrumentConnection.cpp", "return GetToolkitDialogs();\n");
    WriteFileBytes(tree.Path() / "Src/Tab/Encode/Downloader.cpp", "dialog.ShowModal();\n");
    // The findings come sorted by path and then by line, whatever the order of writing. Capitals
    // sort before small letters, so the files of Src stand before those of lib. The word is the
    // matched text itself: ShowModal() keeps its empty parentheses, and Yield keeps the arrow
    // before it.
    EXPECT_EQ(LoopFindings(tree), (std::vector<std::string>{
                                      "Src/Main/InstrumentConnection.cpp:1: GetToolkitDialogs",
                                      "Src/Tab/Encode/Downloader.cpp:1: ShowModal()",
                                      "Src/Tab/Synth/TabSynth.cpp:1: wxMessageDialog",
                                      "lib/filemanager/gui/Pane.cpp:1: GetDialogService",
                                      "lib/filemanager/gui/Pane.cpp:2: wxMessageBox",
                                      "lib/filemanager/gui/Pane.cpp:3: wxFileDialog",
                                      "lib/filemanager/gui/Pane.cpp:4: ShowModal()",
                                      "lib/filemanager/gui/Pane.cpp:5: ->Yield",
                                      "lib/filemanager/gui/Pane.cpp:6: wxSafeYield",
                                      "lib/protocolmanager/Commands.cpp:1: wxDirDialog",
                                      "lib/protocolmanager/Commands.cpp:2: ->Yield",
                                      "lib/protocolmanager/Commands.cpp:3: wxEventLoop",
                                      "lib/soundlibrary/Service.cpp:1: IDialogService",
                                      "lib/soundlibrary/Service.cpp:2: wxGetTextFromUser",
                                  }));
}

// The owner's dialogs, names that only look alike, mentions in comments and texts, the
// listed exceptions and code no unplug reaches pass.
TEST(LoopRule, TheOwnersLoopsTheListedExceptionsAndOtherCodePass) {
    CScratchDir tree;
    // Each line comes close to a form found in the test above. The owner's ShowModal takes the
    // dialog as an argument, where the found form has empty parentheses; the owner's Yield follows
    // a dot, not an arrow. Dialog_ShowModal() ends in the found form but is a longer name. The
    // last two lines hold the words only in a comment and in a string.
    WriteFileBytes(tree.Path() / "lib/filemanager/gui/Pane.cpp",
                   "const std::optional<int> answer = Dialogs().MessageBox(text, title, wxOK);\n"
                   "if (!Dialogs().ShowModal(*dialog)) return;\n"
                   "if (!m_owner->Restore_Dialogs().Yield()) return;\n"
                   "dialogs.ChooseFolder(text, start);\n"
                   "ShowModal_MissingLocationDepDialog(spec, count, text);\n"
                   "m_dialog->Dialog_ShowModal();\n"
                   "// wxMessageBox(text) went through the service before\n"
                   "SetStatusLabel(\"wxYield() GetDialogService\");\n");
    // The body calls a bare ShowModal(), a form that is found elsewhere, so this file passes by
    // its path and not by its text.
    WriteFileBytes(tree.Path() / "lib/protocolmanager/gui/ProbeListDialog.h",
                   "void Dialog_ShowModal() override { ShowModal(); }\n");
    WriteFileBytes(tree.Path() / "lib/filemanager/replace/DlgReplace.cpp", "return wxDialog::ShowModal();\n");
    WriteFileBytes(tree.Path() / "app/core/DialogService.cpp", "return wxMessageBox(message, caption);\n");
    // The same call is a finding in Pane.cpp above, and InstrumentConnection.cpp of this very
    // folder is covered, so the file decides here and not the folder.
    WriteFileBytes(tree.Path() / "Src/Main/MainFrame.cpp",
                   "GetDialogService().MessageBox(t, c, wxOK, this);\n");
    // A bare wxYield() is a finding in the code of lib, as the next test shows; under tests it
    // passes.
    WriteFileBytes(tree.Path() / "tests/lib/filemanager/gui/PaneTest.cpp", "wxYield();\n");
    EXPECT_EQ(LoopFindings(tree), std::vector<std::string>());
}

// Each finding says which rule it breaks and where the exceptions are listed.
TEST(LoopRule, AFindingNamesTheRuleAndTheList) {
    CScratchDir tree;
    WriteFileBytes(tree.Path() / "lib/filemanager/bank/Dialog.cpp", "wxYield();\n");
    const std::vector<SUsage> found = CheckUsages(tree.Path(), {LoopRule()});
    // Stops the test here when the count is off, since the next check reads the first element.
    ASSERT_EQ(found.size(), 1u);
    // The whole message is compared, so a new wording of the rule, or a move of either file it
    // names, has to be made here as well.
    EXPECT_EQ(LayerCheck::Describe(found[0]),
              "lib/filemanager/bank/Dialog.cpp:1: wxYield breaks the nested loop rule: a box, chooser, modal "
              "dialog or yield of code an unplug can destroy runs only through its owner's CDialogsOf "
              "(app/core/DialogService.h); exceptions are listed in tools/layercheck/LoopRule.cpp");
}

// A window's pop-up menu, a drag source's drag and the handling of the queued events are found in
// every folder of the program; the owner's menus and drags, names that only contain the word, the
// dialog service itself and the tests pass.
TEST(ToolkitLoopRule, AMenuADragOrTheQueueHandledOutsideTheServiceIsFoundAnywhere) {
    CScratchDir tree;
    WriteFileBytes(tree.Path() / "app/controls/Combo.cpp",
                   "    PopupMenu(&menu, at);\n"
                   "m_list->PopupMenu(menu.get());\n"
                   "list.PopupMenu(&menu);\n"
                   "list.PopupMenu(menu, at);\n"
                   "const int chosen = GetPopupMenuSelectionFromUser(menu, at);\n"
                   "return wxWindow::PopupMenu(menu, x, y);\n"
                   "Quarn::AppLoops().Dialogs(this).PopupMenu(*this, menu, at);\n"
                   "ShowPopupMenu(*menu);\n"
                   "std::unique_ptr<wxMenu> BuildPopupMenu();\n"
                   "wxMenu* CreatePopupMenu() const;\n"
                   "// PopupMenu(&menu) went through the owner before\n");
    WriteFileBytes(tree.Path() / "lib/filemanager/gui/FileListDrag.cpp",
                   "source.DoDragDrop(wxDrag_AllowMove);\n"
                   "drag->DoDragDrop();\n"
                   "source.DoDragDrop(Flags(move, copy));\n"
                   "if (!m_owner->Dialogs().DoDragDrop(source, wxDrag_AllowMove)) return;\n");
    // Handling the queue is found with an object before the call, as here, and without one, as in
    // the converter's file below.
    WriteFileBytes(tree.Path() / "Src/Main/MainFrame.cpp", "wxTheApp->ProcessPendingEvents();\n");
    WriteFileBytes(tree.Path() / "converter/archive.cpp", "ProcessPendingEvents();\n");
    // Both lines have forms that are findings in the files above; they pass because this file is
    // the service through which menus and drags are meant to run.
    WriteFileBytes(tree.Path() / "app/core/DialogService.cpp",
                   "window.PopupMenu(&menu, at);\nreturn source.DoDragDrop(flags);\n");
    WriteFileBytes(tree.Path() / "tests/app/controls/ComboTest.cpp", "wxTheApp->ProcessPendingEvents();\n");
    EXPECT_EQ(LayerCheckTest::RuleFindings(tree, LayerCheck::ToolkitLoopRule()),
              (std::vector<std::string>{
                  "Src/Main/MainFrame.cpp:1: ProcessPendingEvents",
                  "app/controls/Combo.cpp:1:  PopupMenu(",
                  "app/controls/Combo.cpp:2: ->PopupMenu(",
                  "app/controls/Combo.cpp:3: t.PopupMenu(",
                  "app/controls/Combo.cpp:4: t.PopupMenu(",
                  "app/controls/Combo.cpp:5: GetPopupMenuSelectionFromUser",
                  "app/controls/Combo.cpp:6: wxWindow::PopupMenu(",
                  "converter/archive.cpp:1: ProcessPendingEvents",
                  "lib/filemanager/gui/FileListDrag.cpp:1: DoDragDrop(wxDrag_AllowMove)",
                  "lib/filemanager/gui/FileListDrag.cpp:2: DoDragDrop()",
                  "lib/filemanager/gui/FileListDrag.cpp:3: DoDragDrop(Flags(move, copy))",
              }));
}

// A chooser's style that has GTK ask whether to replace a file is found in every folder of the
// program; the chooser's other styles and the tests pass.
TEST(ToolkitQuestionRule, GtksOwnOverwriteQuestionIsFoundAnywhere) {
    CScratchDir tree;
    // Two calls that differ in one flag: the first asks for the overwrite question and is found,
    // the second only saves and passes.
    WriteFileBytes(tree.Path() / "app/projectmanager/ProjectSave.cpp",
                   "dialogs.ChooseFile(title, folder, name, wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);\n"
                   "dialogs.ChooseFile(title, folder, name, wildcard, wxFD_SAVE);\n");
    // This is a spelling of its own, without FD_, and not a part of the longer name, so the rule
    // has to know both.
    WriteFileBytes(tree.Path() / "Src/Main/InstrumentConnection.cpp",
                   "const long style = wxOVERWRITE_PROMPT;\n");
    // Turning the question on through GTK's own function counts too, not only the toolkit's style
    // flags.
    WriteFileBytes(tree.Path() / "lib/filemanager/gui/Chooser.cpp",
                   "gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);\n");
    WriteFileBytes(tree.Path() / "tests/app/projectmanager/SaveTest.cpp",
                   "EXPECT_EQ(style, wxFD_OVERWRITE_PROMPT);\n");
    EXPECT_EQ(LayerCheckTest::RuleFindings(tree, LayerCheck::ToolkitQuestionRule()),
              (std::vector<std::string>{
                  "Src/Main/InstrumentConnection.cpp:1: wxOVERWRITE_PROMPT",
                  "app/projectmanager/ProjectSave.cpp:1: wxFD_OVERWRITE_PROMPT",
                  "lib/filemanager/gui/Chooser.cpp:1: gtk_file_chooser_set_do_overwrite_confirmation",
              }));
}

// Each form the running rule catches fails the whole usage check when added to a tree that passes.
TEST(ToolkitLoopRule, EachFormAddedToATreeFailsTheCheck) {
    // The first five forms belong to the toolkit loop rule, the last to the question rule; each
    // must be caught when all project rules run together.
    const char* const forms[] = {
        "m_list->PopupMenu(menu);",
        "list.PopupMenu(menu, at);",
        "return GetPopupMenuSelectionFromUser(menu);",
        "source.DoDragDrop(Flags(move));",
        "wxTheApp->ProcessPendingEvents();",
        "Choose(wxFD_SAVE | wxFD_OVERWRITE_PROMPT);",
    };
    for (const char* form : forms) {
        // Adds the form to the message of a failed check, which would otherwise not tell which
        // turn of the loop failed.
        SCOPED_TRACE(form);
        // A new tree for each form keeps the line of one turn out of the next.
        CScratchDir tree;
        WriteFileBytes(tree.Path() / "app/controls/Combo.cpp",
                       "Quarn::AppLoops().Dialogs(this).PopupMenu(*this, menu, at);\n");
        ASSERT_TRUE(CheckUsages(tree.Path(), LayerCheck::ProjectRules()).empty());
        WriteFileBytes(tree.Path() / "app/controls/Combo.cpp",
                       "Quarn::AppLoops().Dialogs(this).PopupMenu(*this, menu, at);\n" + std::string(form) +
                           "\n");
        const std::vector<SUsage> found = CheckUsages(tree.Path(), LayerCheck::ProjectRules());
        // Exactly one finding also means that no two project rules report the same line.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].m_line, 2u);
    }
}
