#include "tools/layercheck/ProjectRules.h"

namespace LayerCheck {

// The code whose objects an unplug can destroy runs its boxes, choosers, modal dialogs and
// yields only through the dialogs of its owner (CDialogsOf, app/core/DialogService.*), which
// count them and answer nothing once the owner went inside one. A loop opened any other way
// lets the owner be destroyed under it and goes on with what is gone.
SUsageRule LoopRule() {
    return {
        .m_name = "nested loop",
        .m_patterns =
            {
                // The dialog service itself, around the owner.
                R"(\b(?:GetDialogService|GetToolkitDialogs|IDialogService)\b)",
                // The toolkit's boxes, choosers and modal dialogs.
                R"(\bwx(?:Generic|Rich)?MessageDialog\b)",
                R"(\bwx(?:Generic)?(?:FileDialog|DirDialog|ProgressDialog)\b)",
                R"(\bwx(?:Info)?MessageBox\b)",
                R"(\bwx(?:FileSelector\w*|DirSelector|LoadFileSelector|SaveFileSelector)\b)",
                R"(\bwx(?:Text|Password|Number)EntryDialog\b)",
                R"(\bwx(?:Single|Multi)ChoiceDialog\b)",
                R"(\bwxGet(?:TextFromUser|PasswordFromUser|NumberFromUser|SingleChoice\w*|SelectedChoices|MultipleChoices|ColourFromUser|FontFromUser)\b)",
                R"(\bwx(?:Colour|Font|Print|PageSetup)Dialog\b)",
                R"(\bwxAboutBox\b)",
                R"(\bRunWizard\b)",
                // A dialog's own modal loop; the owner's ShowModal(dialog) takes the dialog.
                R"(\bShowModal\s*\(\s*\))",
                // Yields and event loops of their own.
                R"(\bwx(?:Safe)?Yield(?:IfNeeded)?\b)",
                R"(->\s*Yield(?:For)?\b)",
                R"(\bwx(?:AppConsole|App|EventLoop|EventLoopBase|GUIEventLoop)::(?:Yield(?:For)?|GetActive)\b)",
                R"(\bwxGetApp\s*\(\s*\)\s*\.\s*Yield)",
                R"(\bwx(?:GUI)?EventLoop\b)",
            },
        .m_scope =
            {
                "lib/filemanager",
                "lib/protocolmanager",
                "lib/soundlibrary",
                // The Manager page, which disposes of the partition panels it hosts when the
                // instrument goes, and the protocol manager's boxes and choosers in the program.
                "Src/Tab/Synth",
                "Src/Main/InstrumentConnection.h",
                "Src/Main/InstrumentConnection.cpp",
                // The single page's download, whose delete dialog lists the partition an unplug frees.
                "Src/Tab/Encode/Downloader.h",
                "Src/Tab/Encode/Downloader.cpp",
            },
        .m_allowed =
            {
                // The "Connect Instrument" dialog: the user opens it from the menu, no pane or
                // feature is beneath it, and the port manager that shows it outlives an unplug.
                "lib/protocolmanager/gui",
                // Dialog classes' own ShowModal overrides, run only as their owner's
                // CDialogsOf::ShowModal calls them.
                "lib/filemanager/replace/DlgReplace.h",
                "lib/filemanager/replace/DlgReplace.cpp",
                "lib/filemanager/bundlefeature/DlgBundleDownload.h",
                "lib/filemanager/bundlefeature/DlgBundleDownload.cpp",
            },
        .m_why = "a box, chooser, modal dialog or yield of code an unplug can destroy runs only through its "
                 "owner's CDialogsOf (app/core/DialogService.h); exceptions are listed in "
                 "tools/layercheck/LoopRule.cpp",
    };
}

// The loops the toolkit runs out of sight of its event loops: a pop-up menu and a drag run the
// display's events in loops of their own, and handling the queued events runs them inside the
// code that asked. Anywhere in the program each goes through an owner's CDialogsOf, which counts
// it as one of the owner's loops.
SUsageRule ToolkitLoopRule() {
    return {
        .m_name = "toolkit loop",
        .m_patterns =
            {
                // A window's pop-up menu, asked for through a pointer, a class name, inside the
                // window, through a named window, or through a reference with the menu's address;
                // the owner's Dialogs(...).PopupMenu(window, menu) passes.
                R"(->\s*PopupMenu\s*\()",
                R"(\b\w+::PopupMenu\s*\()",
                R"((?:^|[^\w.])PopupMenu\s*\()",
                R"(\w\s*\.\s*PopupMenu\s*\()",
                R"(\.\s*PopupMenu\s*\(\s*&)",
                R"(\bGetPopupMenuSelectionFromUser\b)",
                // A drag source's drag, which takes its flags alone (two levels of calls in them
                // included); the owner's takes the source too.
                R"(\bDoDragDrop\s*\(\s*(?:[^,()]|\((?:[^()]|\([^()]*\))*\))*\))",
                R"(\bProcessPendingEvents\b)",
            },
        .m_scope = {"app", "lib", "Src", "converter"},
        .m_allowed =
            {
                // The dialog service, which shows them for the owner.
                "app/core/DialogService.h",
                "app/core/DialogService.cpp",
            },
        .m_why =
            "a pop-up menu, a drag or the handling of the queued events runs only through an owner's "
            "CDialogsOf (app/core/DialogService.h); exceptions are listed in tools/layercheck/LoopRule.cpp",
    };
}

// A chooser's style that has GTK ask a question of its own (whether to replace a file) runs GTK's
// dialog loop inside the chooser's, where the end's EndModal does not reach: the program asks
// such a question itself, through the dialog service, once the chooser has returned.
SUsageRule ToolkitQuestionRule() {
    return {
        .m_name = "toolkit question",
        .m_patterns =
            {
                R"(\bwx(?:FD_)?OVERWRITE_PROMPT\b)",
                R"(\bgtk_file_chooser_set_do_overwrite_confirmation\b)",
            },
        .m_scope = {"app", "lib", "Src", "converter"},
        .m_allowed = {},
        .m_why = "a chooser asks no question of GTK's own, which the end cannot answer; the program asks it "
                 "through the dialog service once the chooser has returned (tools/layercheck/LoopRule.cpp)",
    };
}

} // namespace LayerCheck
