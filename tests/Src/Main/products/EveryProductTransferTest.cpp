// The page's "Save & Transfer" on every product the editor takes beyond those of the main road: the
// project saved, its sample file generated in the type that product's sample library takes, beside
// the project and no other, and received in that library. The device layer links to one
// instrument for the program's life, so each run of the program is the one product that
// VESK_FRAME_PRODUCT names, and ctest runs the program once per product.
#include "Src/View/View.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/core/Registry.h"
#include "app/project/Project.h"
#include "tests/Src/Main/FrameFixture.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"
#include "tests/support/AppHost.h"
#include "tests/support/Click.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace MainFrameTest::EveryProduct {
namespace {

namespace fs = std::filesystem;
using TestSupport::RunEventsUntil;

struct SProductRow {
    const char* name;
    int productId;
    // The sample file's extension, and the partition of the instrument's memory that keeps it,
    // counting from 0 in the order the instrument lists them.
    const char* extension;
    int sampLibPartition;
};

void PrintTo(const SProductRow& row, std::ostream* out) {
    *out << row.name;
}

const std::vector<SProductRow>& AllRows() {
    static const std::vector<SProductRow> rows = {
        {"Fenwy3", 7, ".vsmp", 3},    {"Fenwy3HP", 11, ".vsmp", 3}, {"Fenwy4", 35, ".vsmp", 3},
        {"Fenwy5", 39, ".vsmp", 3},   {"Fenwy6", 41, ".vsmp3", 5},  {"Fenwy7", 59, ".vsmp4", 5},
        {"Lumbra2", 34, ".vsmp", 5},  {"Lumbra3", 40, ".vsmp", 5},  {"Lumbra4", 42, ".vsmp3", 5},
        {"Lumbra5", 45, ".vsmp4", 5}, {"Lumbra6", 57, ".vsmp4", 5}, {"Holmi2", 56, ".vsmp4", 5},
        {"Zenta", 5, ".vsmp", 0},     {"Zenta2", 44, ".vsmp3", 1},
    };
    return rows;
}

// The row VESK_FRAME_PRODUCT names; none when it names no row, which the program reports as a
// suite never instantiated.
std::vector<SProductRow> NamedRow() {
    const char* named = std::getenv("VESK_FRAME_PRODUCT");
    for (const SProductRow& row : AllRows())
        if (named && row.name == std::string(named))
            return {row};
    return {};
}

fs::path DumpFolder() {
    return TestSupport::CAppHost<CFrameUnderTest>::S_Get().Scratch().Path() / "dump";
}

// The files of the instrument's memory, each named "<partition>-<bank>-<location>-<name>".
std::vector<std::string> InstrumentFiles() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(DumpFolder()))
        names.push_back(entry.path().filename().string());
    return names;
}

std::vector<std::string> SampleFilesBeside(const fs::path& project) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(project.parent_path()))
        if (entry.path().extension().string().starts_with(".vsmp") && entry.path() != project)
            names.push_back(entry.path().filename().string());
    return names;
}

std::vector<TestSupport::CScriptedDialogs::SBox>& Boxes() {
    return dynamic_cast<TestSupport::CScriptedDialogs&>(Quarn::GetInstalledDialogService()).boxes;
}

class EveryProductTest : public CFrameFixture, public testing::WithParamInterface<SProductRow> {
protected:
    void SetUp() override {
        CFrameFixture::SetUp();
        CApp::S_Get()->GetRegistry()->SetProjectDir(dir.Path().string());
        Boxes().clear();
    }
    void LetGo() override {}

    TestSupport::CScratchDir dir;
};

TEST_P(EveryProductTest, SaveAndTransferSendsTheFileItsSampleLibraryTakes) {
    const SProductRow& row = GetParam();
    Project::CProject project(row.name);
    constexpr int kFrames = 22050;
    const std::string wave = dir / "take.wav";
    AudioFixtures::Bytes samples;
    for (int i = 0; i < kFrames; ++i)
        AudioFixtures::PutLE(samples, uint16_t(int16_t(8000 * std::sin(0.6 * i))), 2);
    TestSupport::WriteFileBytes(wave, AudioFixtures::Wave(1, 1, 44100, 16, samples));
    AddTake(project, 60, wave, kFrames);
    const fs::path projectFile = dir / (std::string(row.name) + ".vsmpproj");
    ASSERT_TRUE(SaveAndOpen(project, row.name, projectFile.string()));
    Manager().GetProjectRef().Set(Project::EParamGlobal::m_gain, Project::SValue(0.8));

    ASSERT_TRUE(TestSupport::ClickAndWait(Window("ID_BUTTON_SAMPLE_TRANSFER")));
    ASSERT_TRUE(RunEventsUntil([] { return Window("ID_TEXT_STATUS").GetLabel() == "Vesk Synchronized"; },
                               std::chrono::minutes(5)))
        << Window("ID_TEXT_STATUS").GetLabel() << "; " << StatusLine();
    ASSERT_TRUE(RunEventsUntil([] { return Engine().GetPhase() == CEncodeEngine::kIdle; }));
    EXPECT_FALSE(Manager().HasUnsavedChanges()) << "saved";

    const std::string sampleFile = std::string(row.name) + row.extension;
    EXPECT_EQ(SampleFilesBeside(projectFile), std::vector<std::string>{sampleFile})
        << "the sample file of the product's type and no other beside the project";
    const std::vector<std::string> held = InstrumentFiles();
    ASSERT_EQ(held.size(), 1u) << testing::PrintToString(held);
    EXPECT_TRUE(held.front().starts_with(std::to_string(row.sampLibPartition) + "-")) << held.front();
    // The instrument keeps the file's data, which its name and header precede in the sample file.
    const std::string sent = TestSupport::ReadFileBytes(dir.Path() / sampleFile);
    const std::string received = TestSupport::ReadFileBytes(DumpFolder() / held.front());
    EXPECT_FALSE(received.empty());
    EXPECT_TRUE(sent.ends_with(received)) << received.size() << " of " << sent.size() << " bytes";
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0].caption << ": " << Boxes()[0].message;
}

INSTANTIATE_TEST_SUITE_P(Products, EveryProductTest, testing::ValuesIn(NamedRow()),
                         [](const testing::TestParamInfo<SProductRow>& info) { return info.param.name; });

} // namespace
} // namespace MainFrameTest::EveryProduct

namespace MainFrameTest {

// The product VESK_FRAME_PRODUCT names, as a current unit of it is.
std::vector<std::string> PeerOptions() {
    using namespace EveryProduct;
    const std::vector<SProductRow> row = NamedRow();
    fs::create_directories(DumpFolder());
    return {"--product-id", std::to_string(row.empty() ? 0 : row.front().productId), "--dump-dir",
            DumpFolder().string()};
}

} // namespace MainFrameTest
