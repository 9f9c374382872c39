// The main road on one instrument of each sample-file generation and memory layout: the tones
// imported, the project saved, and the page's "Save & Transfer" sending the sample file in the
// format that instrument takes; started again with the project, the editor transfers it to a new
// unit without asking about its own file. Connected to one instrument of each family, the page
// shows the free memory of that instrument's sample library.
#include "tests/app/mainroad/EditorSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace {

using MainRoad::CEditorSession;

struct SInstrumentKind {
    const char* name;
    int productId;
    // The sample file's extension, and the partition of the instrument's memory that keeps it.
    const char* extension;
    int sampLibPartition;
};

void PrintTo(const SInstrumentKind& kind, std::ostream* out) {
    *out << kind.name;
}

class EveryKindOfInstrumentTest : public testing::TestWithParam<SInstrumentKind> {};

// The dump folder names a file by its partition, bank, location and name.
bool InSampLib(const std::string& dumped, int partition) {
    return dumped.rfind(std::to_string(partition) + "-", 0) == 0;
}

TEST_P(EveryKindOfInstrumentTest, SaveAndTransferSendsTheFileTheInstrumentTakes) {
    const SInstrumentKind& kind = GetParam();
    CEditorSession editor(CEditorSession::SProduct{kind.productId});
    ASSERT_TRUE(editor.Start());
    ASSERT_TRUE(editor.WaitForTheStartsSynchronisation()) << editor.StatusHistory();
    ASSERT_TRUE(editor.ImportTones()) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForStatus("Unsaved Changes"));
    ASSERT_TRUE(editor.Save());
    ASSERT_TRUE(editor.WaitForSaveEnd()) << editor.StatusHistory();

    editor.ClickAt(CEditorSession::kTransferButton);
    EXPECT_TRUE(editor.WaitForStatus("Transferring...")) << editor.StatusHistory();
    EXPECT_TRUE(editor.WaitFor([&] { return editor.Status() == "Vesk Synchronized"; }))
        << editor.StatusHistory();
    editor.Screenshot(std::string("product-") + kind.name + "-transferred");

    const std::string encoded = editor.ProjectSampleFile();
    ASSERT_FALSE(encoded.empty()) << "the sample file is encoded into the project folder";
    EXPECT_EQ(std::filesystem::path(encoded).extension().string(), kind.extension);
    EXPECT_EQ(editor.ProjectSampleFiles(), std::vector<std::string>{encoded})
        << "no sample file of another format beside the project";
    EXPECT_TRUE(editor.InstrumentHoldsFile(encoded)) << "the instrument received the file's bytes";
    EXPECT_EQ(editor.Quit(), 0);
    editor.WaitForInstrumentEnd();
    const std::vector<std::string> held = editor.InstrumentFiles();
    ASSERT_EQ(held.size(), 1u) << testing::PrintToString(held);
    EXPECT_TRUE(InSampLib(held.front(), kind.sampLibPartition)) << held.front();

    // The project's own sample file is no stranger to it on a later start.
    const std::string project = editor.ProjectFile();
    ASSERT_TRUE(editor.StartAgainWith(project));
    ASSERT_TRUE(editor.WaitFor([&] { return editor.Status() == "Sample Instrument Not Transferred"; }))
        << editor.StatusHistory();
    editor.ClickAt(CEditorSession::kTransferButton);
    EXPECT_TRUE(editor.WaitFor(
        [&] { return editor.HasWindow("File mismatch") || editor.Status() == "Vesk Synchronized"; }));
    EXPECT_FALSE(editor.HasWindow("File mismatch"));
    EXPECT_EQ(editor.Status(), "Vesk Synchronized") << editor.StatusHistory();
    EXPECT_EQ(editor.ProjectSampleFiles(), std::vector<std::string>{encoded});
    EXPECT_EQ(editor.Quit(), 0);
}

// The sample file the editor wrote for the instrument, handed to it by the desktop, leads to its
// project: the question names it, and Yes opens it.
TEST_P(EveryKindOfInstrumentTest, TheSampleFileOnTheCommandLineLeadsToItsProject) {
    const SInstrumentKind& kind = GetParam();
    CEditorSession editor(CEditorSession::SProduct{kind.productId});
    ASSERT_TRUE(editor.Start());
    ASSERT_TRUE(editor.WaitForTheStartsSynchronisation()) << editor.StatusHistory();
    ASSERT_TRUE(editor.ImportTones()) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForStatus("Unsaved Changes"));
    ASSERT_TRUE(editor.Save());
    ASSERT_TRUE(editor.WaitForSaveEnd()) << editor.StatusHistory();
    const std::string encoded = editor.ProjectSampleFile();
    ASSERT_EQ(std::filesystem::path(encoded).extension().string(), kind.extension);
    EXPECT_EQ(editor.Quit(), 0);
    editor.WaitForInstrumentEnd();

    // The question comes as the editor starts: its window may not show yet.
    ASSERT_TRUE(editor.LaunchAgainWith(encoded));
    ASSERT_TRUE(editor.WaitFor([&] { return editor.HasWindow("Open Matching Project File"); }, 300))
        << editor.StatusHistory();
    editor.ScreenshotWindow("Open Matching Project File", std::string("sample-file-") + kind.name);
    // No is the default: Tab goes on to Yes, and the space bar presses it.
    ASSERT_TRUE(editor.DismissWindow("Open Matching Project File", "Tab space"));
    EXPECT_TRUE(editor.WaitFor([&] { return editor.Status() == "Sample Instrument Not Transferred"; }))
        << editor.StatusHistory();
    EXPECT_EQ(editor.ProjectSampleFiles(), std::vector<std::string>{encoded});
    editor.Signal(SIGTERM);
    EXPECT_EQ(editor.WaitForEnd(), 0);
}

// A name typed in Save As that the instrument cannot hold whole: 164 characters, and letters
// outside ASCII. The page says what the files and the sample are named, and the sample goes to the
// instrument under that name; a second transfer after an edit replaces it.
struct SUnheldName {
    const char* what;
    std::string typed;
    std::string named;
};

std::vector<SUnheldName> UnheldNames() {
    // Words whose blank falls at the 127th character.
    const std::string words = "Grand Piano Felt Soft Layer Recorded Close A ";
    std::string long164;
    while (long164.size() < 164)
        long164 += words;
    long164.resize(164);
    std::string kept = long164.substr(0, 127);
    kept.pop_back(); // the blank a cut at 127 characters leaves
    return {{"long", long164, kept},
            {"non-ASCII",
             "Fl\xC3\xB6te Stra\xC3\x9F"
             "e \xE6\x97\xA5\xE6\x9C\xAC",
             "Flote Stra_e __"}};
}

TEST_P(EveryKindOfInstrumentTest, ANameTheInstrumentCannotHoldIsSaidAndItsSampleReplacedByTheNextTransfer) {
    const SInstrumentKind& kind = GetParam();
    for (const SUnheldName& name : UnheldNames()) {
        SCOPED_TRACE(name.what);
        CEditorSession editor(CEditorSession::SProduct{kind.productId});
        ASSERT_TRUE(editor.Start());
        ASSERT_TRUE(editor.WaitForTheStartsSynchronisation()) << editor.StatusHistory();
        ASSERT_TRUE(editor.ImportTones()) << editor.StatusHistory();
        ASSERT_TRUE(editor.WaitForStatus("Unsaved Changes"));
        editor.KeyToEditor("ctrl+s");
        ASSERT_TRUE(editor.SaveInChooser("Save As", name.typed)) << editor.StatusHistory();
        ASSERT_TRUE(editor.WaitForWindow("Project Name Changed")) << editor.StatusHistory();
        editor.ScreenshotWindow("Project Name Changed",
                                std::string("unheld-name-") + kind.name + "-" + name.what);
        ASSERT_TRUE(editor.DismissWindow("Project Name Changed"));
        ASSERT_TRUE(editor.WaitForSaveEnd()) << editor.StatusHistory();
        const std::string encoded = editor.ProjectSampleFile();
        EXPECT_EQ(std::filesystem::path(encoded).stem().string(), name.named);

        for (int transfer = 1; transfer <= 2; ++transfer) {
            SCOPED_TRACE(transfer);
            if (transfer == 2) {
                // The loop toggle of the sample properties: an edit for the page's button to save
                // and send.
                editor.ClickAt({368, 569});
                ASSERT_TRUE(editor.WaitForStatus("Unsaved Changes")) << editor.StatusHistory();
            }
            editor.ClickAt(CEditorSession::kTransferButton);
            EXPECT_TRUE(editor.WaitForStatus("Transferring...")) << editor.StatusHistory();
            EXPECT_TRUE(editor.WaitForStatus("Vesk Synchronized")) << editor.StatusHistory();
        }
        for (const std::string& traced : editor.Traced("status"))
            EXPECT_EQ(traced.find("failed"), std::string::npos) << editor.StatusHistory();
        EXPECT_TRUE(editor.InstrumentHoldsFile(editor.ProjectSampleFile()));
        EXPECT_EQ(editor.Quit(), 0);
        editor.WaitForInstrumentEnd();
        const std::vector<std::string> held = editor.InstrumentFiles();
        ASSERT_EQ(held.size(), 1u) << testing::PrintToString(held);
        EXPECT_NE(held.front().find(name.named), std::string::npos) << held.front();
    }
}

// One instrument of each family, and the free memory of its empty sample library.
struct SFamily {
    const char* name;
    int productId;
    const char* free;
};

void PrintTo(const SFamily& family, std::ostream* out) {
    *out << family.name;
}

class EveryFamilyTest : public testing::TestWithParam<SFamily> {};

TEST_P(EveryFamilyTest, ThePageShowsTheFreeMemoryOfTheInstrumentsSampleLibrary) {
    const SFamily& family = GetParam();
    CEditorSession editor(CEditorSession::SProduct{family.productId});
    ASSERT_TRUE(editor.Start({{"WXTRACE", editor.Environment().at("WXTRACE") + ",space"}}));
    ASSERT_TRUE(editor.WaitForStatus("Synchronizing...") && editor.WaitFor([&] {
        return editor.Status() == "No Audio Files Imported";
    })) << editor.StatusHistory();
    const auto shown = [&] {
        const std::vector<std::string> traced = editor.Traced("space");
        return traced.empty() ? std::string() : traced.back();
    };
    EXPECT_TRUE(editor.WaitFor([&] { return shown() == family.free; })) << shown();
    editor.Screenshot(std::string("family-") + family.name + "-connected");
    EXPECT_EQ(editor.Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Families, EveryFamilyTest,
                         testing::Values(SFamily{"Korvo4", 46, "Free 2048.0 MB"},
                                         SFamily{"Fenwy6", 41, "Free 512.0 MB"},
                                         SFamily{"Lumbra5", 45, "Free 1024.0 MB"},
                                         SFamily{"Holmi", 43, "Free 512.0 MB"},
                                         SFamily{"Zenta2", 44, "Free 1024.0 MB"}),
                         [](const testing::TestParamInfo<SFamily>& info) { return info.param.name; });

// Partitions count from 0 in the order each instrument lists them.
INSTANTIATE_TEST_SUITE_P(Kinds, EveryKindOfInstrumentTest,
                         testing::Values(SInstrumentKind{"Korvo2", 33, ".vsmp", 5},
                                         SInstrumentKind{"Korvo3", 38, ".vsmp3", 5},
                                         SInstrumentKind{"Korvo4", 46, ".vsmp4", 5},
                                         SInstrumentKind{"Holmi", 43, ".vsmp3", 5}),
                         [](const testing::TestParamInfo<SInstrumentKind>& info) { return info.param.name; });

} // namespace
