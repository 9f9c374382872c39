#include "lib/widget/FileDialog.h"
#include "tests/lib/widget/GtkChooser.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {

using Quarn::Widget::CWildcard;

TEST(CWildcard, ExtensionsAreKeptOnceWhateverTheirCase) {
    CWildcard wildcard("Sample", "vsmp", "vsmp3");
    wildcard.AddExt("WAV");
    wildcard.AddExt("wav");
    wildcard.AddExt("VSMP");
    EXPECT_EQ(wildcard.GetExtensions().size(), 3u);
    EXPECT_EQ(wildcard.GetExt(), "vsmp");
    EXPECT_TRUE(wildcard.Contains("Wav"));
    EXPECT_FALSE(CWildcard().Contains("wav"));
}

TEST(CWildcard, FormatsTheToolkitFilter) {
    CWildcard unnamed;
    unnamed.AddExt("vsmp");
    unnamed.AddExt("vsmp3");
    const std::pair<CWildcard, const char*> table[] = {
        {CWildcard("Sample", "vsmp", "vsmp3"), "Sample (*.vsmp;*.vsmp3)|*.vsmp;*.vsmp3"},
        {unnamed, "(*.vsmp;*.vsmp3)|*.vsmp;*.vsmp3"},
        {CWildcard(), ""},
    };
    for (const auto& [wildcard, formatted] : table) {
        EXPECT_EQ(wildcard.GetFormatted(), formatted);
    }
}

TEST(CFileDialog, SaveNamesGetAnAcceptedExtension) {
    const CWildcard wildcard("Sample", "vsmp", "vsmp3");
    const std::pair<const char*, const char*> table[] = {
        {"/home/u/take.vsmp", "/home/u/take.vsmp"},    {"/home/u/take.VSMP", "/home/u/take.VSMP"},
        {"/home/u/take.vsmp3", "/home/u/take.vsmp3"},  {"/home/u/take", "/home/u/take.vsmp"},
        {"/home/u/take.txt", "/home/u/take.txt.vsmp"}, {"", ""},
    };
    for (const auto& [chosen, answered] : table) {
        EXPECT_EQ(Quarn::Widget::CFileDialog::CorrectSavePath(chosen, wildcard), answered) << chosen;
    }
    EXPECT_EQ(Quarn::Widget::CFileDialog::CorrectSavePath("/home/u/take", CWildcard()), "/home/u/take");
}

TEST(CWildcard, AnOpenChooserMatchesTheExtensionsInAnyCase) {
    const std::pair<const char*, const char*> table[] = {
        {"Audio Files (*.wav;*.aiff;*.aif)|*.wav;*.aiff;*.aif",
         "Audio Files (*.wav;*.aiff;*.aif)|*.[wW][aA][vV];*.[aA][iI][fF][fF];*.[aA][iI][fF]"},
        {"Sample (*.vsmp3)|*.vsmp3|All|*", "Sample (*.vsmp3)|*.[vV][sS][mM][pP]3|All|*"},
        {"Spelled|*.[wW][aA][vV]", "Spelled|*.[wW][aA][vV]"},
        {"", ""},
    };
    for (const auto& [filter, chooser] : table) {
        EXPECT_EQ(Quarn::Widget::ChooserFilter(filter, false), chooser) << filter;
        EXPECT_EQ(Quarn::Widget::ChooserFilter(filter, true), filter) << filter;
    }
}

TEST(CFileDialog, FilterOfTheWildcardAndNothingChosenAnswersNothing) {
    Quarn::Widget::CFileDialog save(nullptr, "Save", "/tmp", "take", CWildcard("Sample", "vsmp"), wxFD_SAVE);
    EXPECT_EQ(save.GetWildcard(), "Sample (*.vsmp)|*.vsmp");
    EXPECT_EQ(save.GetPath(), "");
    Quarn::Widget::CFileDialog open(nullptr, "Open", "/tmp", "", CWildcard("Sample", "vsmp"), wxFD_OPEN);
    EXPECT_EQ(open.GetWildcard(), "Sample (*.vsmp)|*.[vV][sS][mM][pP]");
}

// What the chooser showed while a test drove it from the toolkit's main loop.
struct SChooserRun {
    std::chrono::steady_clock::time_point deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string pick;
    std::vector<std::string> listed;
    std::string screenshot;
    bool activated = false;
    bool finished = false;
    // The paints of the chooser's file list, counted from the moment it lists the file to pick.
    bool counting = false;
    int paints = 0;
};

// Waits for the chooser to list the file to pick and to paint the list with it, takes its
// picture and picks the file; at the deadline it goes on with what there is.
gboolean DriveChooser(gpointer data) {
    auto& run = *static_cast<SChooserRun*>(data);
    GtkWidget* shown = TestSupport::CGtkChooser::S_Shown();
    if (!shown) {
        run.finished = std::chrono::steady_clock::now() >= run.deadline;
        return run.finished ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
    }
    const TestSupport::CGtkChooser chooser(shown);
    run.listed = chooser.Listed();
    const bool waiting = std::chrono::steady_clock::now() < run.deadline;
    if (!run.counting && chooser.Lists(run.pick)) {
        chooser.CountListPaints(run.paints);
        run.counting = true;
    }
    if (run.paints == 0 && waiting)
        return G_SOURCE_CONTINUE;
    run.screenshot = chooser.Screenshot("file_dialog_lists_upper_case_extensions");
    if (run.screenshot.empty() && waiting)
        return G_SOURCE_CONTINUE;
    run.activated = chooser.Activate(run.pick);
    if (!run.activated)
        chooser.Cancel();
    run.finished = true;
    return G_SOURCE_REMOVE;
}

TEST(CFileDialog, AnOpenDialogListsAndPicksFilesWhoseExtensionIsUpperCase) {
    TestSupport::CScratchDir dir;
    for (const char* name : {"Tone.WAV", "quiet.wav", "Loop.Aif", "notes.txt"})
        TestSupport::WriteFileBytes(dir / name, "RIFF");
    CWildcard audio("Audio Files", "wav", "aiff");
    audio.AddExt("aif");
    // The run outlives the chooser, which counts its paints into it.
    SChooserRun run;
    run.pick = "Tone.WAV";
    Quarn::Widget::CFileDialog dialog(nullptr, "Select Files to Import...", dir.Path().string(), "", audio,
                                      wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    // At idle priority, below the toolkit's layout and redraw and the chooser's reading of the
    // folder: on a loaded machine a tick can take longer than its interval, and at the default
    // priority it would then run again and again before the chooser is ever painted.
    const guint source = g_timeout_add_full(G_PRIORITY_DEFAULT_IDLE, 50, DriveChooser, &run, nullptr);
    int answer = wxID_NONE;
    TestSupport::RunLoopsAsTheProgram(
        [&] { answer = dialog.ShowModal(Quarn::Widget::CFileDialog::kProcessEvents); });
    if (!run.finished)
        g_source_remove(source);

    EXPECT_FALSE(run.screenshot.empty());
    std::sort(run.listed.begin(), run.listed.end());
    EXPECT_EQ(run.listed, (std::vector<std::string>{"Loop.Aif", "Tone.WAV", "quiet.wav"}));
    ASSERT_TRUE(run.activated);
    ASSERT_EQ(answer, wxID_OK);
    wxArrayString paths;
    dialog.GetPaths(paths);
    EXPECT_EQ(paths, wxArrayString(1, wxString(dir / "Tone.WAV")));
}

} // namespace
