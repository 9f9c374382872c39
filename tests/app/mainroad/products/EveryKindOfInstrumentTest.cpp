// The main road on one instrument of each sample-file generation and memory layout: the tones
// imported, the project saved, and the page's "Save & Transfer" sending the sample file in the
// format that instrument takes; started again with the project, the editor transfers it to a new
// unit without asking about its own file. Connected to one instrument of each family, the page
// shows the free memory of that instrument's sample library.
#include "tests/app/mainroad/EditorSession.h"

#include <gtest/gtest.h>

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
    ASSERT_TRUE(editor.WaitFor([&] { return editor.Status() == "No Audio Files Imported"; }))
        << editor.StatusHistory();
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
