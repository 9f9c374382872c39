// One program file on disk converted by the pair of its extensions, and Korvo 3 programs made
// with the program builder converted end to end into Korvo 4 programs.
#include "converter/convert_program.h"

#include "converter/holmi2_archive.h"
#include "converter/korvo3_archive.h"
#include "converter/korvo4_archive.h"
#include "converter/lumbra5_archive.h"
#include "tests/converter/ConversionCase.h"
#include "tests/converter/SoundLibraryHome.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace ConverterTest;
using namespace programConverter;

struct SDriven {
    EConversionResult result = EConversionResult_Converted;
    SProgramReport report{"program"};
    bool written = false;
};

SDriven Drive(const std::string& dest, const std::string& src) {
    SDriven driven;
    driven.result = convertProgram(dest, src, driven.report, {});
    driven.written = std::filesystem::exists(dest);
    return driven;
}

TEST(ConvertProgram, ResultsByExtensionPairVersionAndChecksum) {
    TestSupport::CScratchDir dir;
    const std::string lumbra5 = TestSupport::CProgramBuilder(lumbra5::ArchiveConfig).Save(dir / "a.vl5p");
    const std::string lumbra5Old =
        TestSupport::CProgramBuilder(lumbra5::ArchiveConfig).SetVersion({1, 2}).Save(dir / "old.vl5p");
    const std::string holmi2New =
        TestSupport::CProgramBuilder(holmi2::ArchiveConfig).SetVersion({1, 3}).Save(dir / "new.vh2p");
    std::filesystem::copy_file(lumbra5, dir / "A.VL5P");
    std::filesystem::create_directories(dir.Path() / "my.folder");
    std::filesystem::copy_file(lumbra5, dir / "my.folder/song");
    // A checksum that no longer matches the data.
    std::string bytes = TestSupport::ReadFileBytes(lumbra5);
    bytes[50] = static_cast<char>(bytes[50] ^ 0x10);
    TestSupport::WriteFileBytes(dir / "damaged.vl5p", bytes);

    const struct {
        std::string src, dest;
        EConversionResult result, reportResult;
    } cases[] = {
        // The default Lumbra 5 program converts with an issue.
        {lumbra5, dir / "out1.vl6p", EConversionResult_Converted, EConversionResult_ConvertedWithIssues},
        {lumbra5, dir / "out2.vl5p", EConversionResult_Error, EConversionResult_Error},
        {dir / "A.VL5P", dir / "out3.vl6p", EConversionResult_Error, EConversionResult_Error},
        {dir / "my.folder/song", dir / "out4.vl6p", EConversionResult_Error, EConversionResult_Error},
        {lumbra5, dir / "out5.VL6P", EConversionResult_Error, EConversionResult_Error},
        {lumbra5Old, dir / "out6.vl6p", EConversionResult_VersionNotSupported, EConversionResult_Converted},
        {holmi2New, dir / "out7.vl6p", EConversionResult_VersionNotSupported, EConversionResult_Converted},
        {dir / "damaged.vl5p", dir / "out8.vl6p", EConversionResult_Corrupted, EConversionResult_Converted},
        {dir / "missing.vl5p", dir / "out9.vl6p", EConversionResult_Error, EConversionResult_Converted},
        {lumbra5, dir / "no-such-folder/out10.vl6p", EConversionResult_Error,
         EConversionResult_ConvertedWithIssues},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.src + " -> " + c.dest);
        const SDriven driven = Drive(c.dest, c.src);
        EXPECT_EQ(driven.result, c.result);
        EXPECT_EQ(driven.report.m_result, c.reportResult);
        EXPECT_EQ(driven.written, c.result == EConversionResult_Converted);
    }
}

TEST(ConvertProgram, UpgradeOnlyPairsWriteTheUpgradedProgram) {
    TestSupport::CScratchDir dir;
    const std::string holmi2 =
        TestSupport::CProgramBuilder(holmi2::ArchiveConfig).SetVersion({1, 0}).Save(dir / "old.vh2p");
    const SDriven holmi = Drive(dir / "new.vh2p", holmi2);
    EXPECT_EQ(holmi.result, EConversionResult_Converted);
    EXPECT_TRUE(LayersOf(holmi.report).empty());
    CArchive upgraded(holmi2::ArchiveConfig);
    ASSERT_EQ(upgraded.LoadFile(dir / "new.vh2p"), CArchive::ELoad_Ok);
    EXPECT_EQ(upgraded.GetVersionHeader(), file_header::SVersion(1, 2));
    EXPECT_EQ(upgraded.GetBINHeader().m_binVersion, 102u);

    const std::string korvo3 =
        TestSupport::CProgramBuilder(korvo3::ArchiveConfig).SetVersion({3, 2}).Save(dir / "old.vk3f");
    EXPECT_EQ(Drive(dir / "new.vk3f", korvo3).result, EConversionResult_Converted);
    CArchive current(korvo3::ArchiveConfig);
    ASSERT_EQ(current.LoadFile(dir / "new.vk3f"), CArchive::ELoad_Ok);
    EXPECT_EQ(current.GetVersionHeader(), file_header::SVersion(3, 4));
}

// Issues leave their 1 in the report only; a failed conversion leaves 2 there and writes nothing.
TEST(ConvertProgram, ResultsOfTheConversionItself) {
    TestSupport::CScratchDir dir;
    // Pianos that no name list knows are converted with an issue per layer.
    const std::string withIssues =
        TestSupport::CProgramBuilder(korvo3::ArchiveConfig).Save(dir / "issues.vk3f");
    const std::string failing = TestSupport::CProgramBuilder(korvo3::ArchiveConfig)
                                    .SetStored("EffectsB", "Param_Effects_kAmpType", 7)
                                    .Save(dir / "failing.vk3f");
    const struct {
        std::string src;
        EConversionResult result, reportResult;
    } cases[] = {{withIssues, EConversionResult_Converted, EConversionResult_ConvertedWithIssues},
                 {failing, EConversionResult_Error, EConversionResult_Failed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.src);
        const SDriven driven = Drive(removeExt(c.src) + ".vk4p", c.src);
        EXPECT_EQ(driven.result, c.result);
        EXPECT_EQ(driven.report.m_result, c.reportResult);
        EXPECT_EQ(driven.written, c.result == EConversionResult_Converted);
    }
}

TEST(ConvertProgram, Korvo3ProgramEndToEnd) {
    TestSupport::CScratchDir dir;
    const int grand = static_cast<int32_t>(SKnownSounds::GrandPiano());
    const std::string src = TestSupport::CProgramBuilder(korvo3::ArchiveConfig)
                                .SetPlace(3, 21, 7)
                                .Set("PianoA", "Param_Pno_kNameHash_Private", grand)
                                .Set("PianoB", "Param_Pno_kNameHash_Private", grand)
                                .Set("PianoA", "Param_Pno_kKbdTouch", 3)
                                .Set("OrganB", "Param_Org_kPresetFocus", 1)
                                .Set("PresetIIB", "Param_Preset_kDb3", 4)
                                .Set("MultiCommon", "Param_Com_kOrgVibratoType", 4)
                                .Set("ExternB", "Param_Ext_kEnable", 1)
                                .Set("ExternB", "Param_Ext_kPCValue", 42)
                                .Set("EffectsA", "Param_Effects_kFx1Src", 2)
                                .Set("EffectsA", "Param_Effects_kFx1Enable", 1)
                                .Set("EffectsA", "Param_Effects_kFx1Type", 4)
                                .Set("EffectsA", "Param_Effects_kRvbEnable", 1)
                                .Set("EffectsA", "Param_Effects_kRvbAmt", 64)
                                .Set("EffectsA", "Param_Effects_kAmpSrc", 0)
                                .Set("EffectsA", "Param_Effects_kAmpEnable", 1)
                                .Set("EffectsB", "Param_Effects_kAmpSrc", 0)
                                .Set("EffectsB", "Param_Effects_kAmpEnable", 1)
                                .Set("EffectsB", "Param_Effects_kLeslieEnable", 1)
                                .Set("EffectsB", "Param_Effects_kLeslieSrc", 2)
                                .Save(dir / "Strings.vk3f");
    const SDriven driven = Drive(dir / "Strings.vk4p", src);
    ASSERT_EQ(driven.result, EConversionResult_Converted);
    EXPECT_EQ(driven.report.m_result, EConversionResult_ConvertedWithIssues);
    EXPECT_EQ(LayersOf(driven.report),
              (std::vector<std::string>{"Organ A", "Organ B", "Zezud A", "Zezud B", "Synth A", "Synth B",
                                        "Effects", "Global", "Synth C"}));
    EXPECT_EQ(IssuesOf(driven.report), (std::vector<SIssue>{{"Effects", "Applying Amp from Organ A"}}));

    CArchive dest(korvo4::ArchiveConfig);
    ASSERT_EQ(dest.LoadFile(dir / "Strings.vk4p"), CArchive::ELoad_Ok);
    EXPECT_EQ(dest.GetBINHeader().m_bank, 6);
    EXPECT_EQ(dest.GetBINHeader().m_entry, 21);
    EXPECT_EQ(dest.GetBINHeader().m_category, 7u);
    EXPECT_EQ(dest.GetVersionHeader(), file_header::SVersion(3, 13));
    ExpectValues(
        dest, {{"PnoA", "Edt_Pno_kKbdTouch", 2},
               {"PnoA", "Edt_Pno_kNameHash_Private", static_cast<int32_t>(SKnownSounds::GrandPianoNewest())},
               {"OrgB_drawbar", "Edt_Org_Preset_kDb3", 4},
               {"OrgCom", "Edt_OrgCom_kVibratoTypeB3", 4},
               {"SynB", "Edt_Ext_kEnable", 1},
               {"SynB", "Edt_Ext_kPCValue", 42},
               {"SynA_fx", "Edt_Effects_kFx1Enable", 1},
               {"SynA_fx", "Edt_Effects_kFx1Type", 6},
               {"PnoA_fx", "Edt_Effects_kRvbAmt", 56},
               {"OrgFx", "Edt_Effects_kRvbEnable", 1},
               {"OrgFx", "Edt_Effects_kAmpEnable", 1},
               {"SynB_fx", "Edt_Effects_kAmpEnable", 1},
               {"SynB_fx", "Edt_Effects_kAmpTypeNew", 7}});
}

TEST(ConvertProgram, ExtensionsOfPaths) {
    const std::pair<const char*, const char*> exts[] = {{"a.b.c", "c"}, {"name.", ""}, {"name", ""}};
    for (const auto& [path, ext] : exts)
        EXPECT_EQ(getExt(path), ext) << path;
    const std::pair<const char*, const char*> stems[] = {{"a.b.c", "a.b"}, {".hidden", ""}, {"name", "name"}};
    for (const auto& [path, stem] : stems)
        EXPECT_EQ(removeExt(path), stem) << path;
}

} // namespace
