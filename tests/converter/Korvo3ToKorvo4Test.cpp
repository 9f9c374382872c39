// Whole Korvo 3 programs converted into Korvo 4 programs: the order of the section converters,
// the report's layers and the header the converted program gets.
#include "converter/korvo3_to_korvo4.h"

#include "converter/korvo3_upgrade.h"
#include "tests/converter/ConversionCase.h"
#include "tests/converter/SoundLibraryHome.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

using namespace ConverterTest;
using programConverter::EConversionResult_Converted;
using programConverter::EConversionResult_Failed;

// The order counts, since the lists are compared element by element: Synth C comes last, behind
// Effects and Global, and not next to the other synths.
const std::vector<std::string> kKorvo4Layers = {"Organ A", "Organ B", "Zezud A", "Zezud B", "Synth A",
                                                "Synth B", "Effects", "Global",  "Synth C"};

// Holds everything a conversion produces, so that the tests can look at it after the source and
// its scratch folder are gone.
struct SConverted {
    CArchive dest{korvo4::ArchiveConfig};
    programConverter::SProgramReport report{"program"};
    programConverter::EConversionResult result = EConversionResult_Converted;
};

// Both pianos are of the catalogue, so that a clean program converts without issues.
TestSupport::CProgramBuilder KnownPianos() {
    TestSupport::CProgramBuilder builder(korvo3::ArchiveConfig);
    // The field takes a signed 32-bit number, so a hash above 2147483647 is stored as a negative
    // one with the same bits.
    builder.Set("PianoA", "Param_Pno_kNameHash_Private", static_cast<int32_t>(SKnownSounds::GrandPiano()));
    builder.Set("PianoB", "Param_Pno_kNameHash_Private", static_cast<int32_t>(SKnownSounds::GrandPiano()));
    return builder;
}

// Saves and loads the program as the driver meets it; change may alter the loaded source.
SConverted Convert(TestSupport::CProgramBuilder& builder, const std::function<void(CArchive&)>& change = {}) {
    TestSupport::CScratchDir dir;
    CArchive src = SavedAndLoaded(builder, dir / "program.vk3f", korvo3::ArchiveConfig);
    // The default argument is an empty function, and calling that would throw
    // std::bad_function_call.
    if (change)
        change(src);
    SConverted converted;
    converted.result = korvo4::convertFromKorvo3(converted.dest, src, converted.report, {});
    return converted;
}

TEST(Korvo3ToKorvo4, HeaderTakesEntryCategoryAndUserBanks) {
    // Pairs of the source's bank and the bank expected: the banks up to 6 all end up in 6, and
    // from 7 on the number is kept.
    const std::pair<uint16_t, uint16_t> banks[] = {{0, 6}, {5, 6}, {6, 6}, {7, 7}, {120, 120}};
    for (const auto& [bank, converted] : banks) {
        TestSupport::CProgramBuilder builder = KnownPianos();
        // The category 0x102 needs more than eight bits; cut to a byte it would arrive as 2.
        builder.SetPlace(bank, 17, 0x102);
        const SConverted c = Convert(builder);
        SCOPED_TRACE(bank);
        EXPECT_EQ(c.result, EConversionResult_Converted);
        EXPECT_EQ(c.report.m_result, EConversionResult_Converted);
        const file_header::SBINHeader& header = c.dest.GetBINHeader();
        EXPECT_EQ(header.m_binTag, file_header::makeTag("vk4p"));
        EXPECT_EQ(header.m_formatVersion, 1);
        // The tag, the 313 and the version 3.13 belong to Korvo 4, while bank, entry and category
        // come from the source.
        EXPECT_EQ(header.m_binVersion, 313u);
        EXPECT_EQ(header.m_bank, converted);
        EXPECT_EQ(header.m_entry, 17);
        EXPECT_EQ(header.m_category, 0x102u);
        EXPECT_EQ(c.dest.GetVersionHeader(), file_header::SVersion(3, 13));
        EXPECT_EQ(LayersOf(c.report), kKorvo4Layers);
    }
}

TEST(Korvo3ToKorvo4, AFailingSectionLeavesTheRestAndTheHeaderAtTheirDefaults) {
    TestSupport::CProgramBuilder builder = KnownPianos();
    // Each value set here can be told from its default in the result, so the checks show which
    // converters ran. The organ model of 6 is what makes the conversion fail.
    builder.SetPlace(9, 3, 4)
        .Set("MultiCommon", "Param_Com_kTransposeValue", 5)
        .Set("PianoA", "Param_Pno_kOctaveShift", 2)
        .Set("EffectsA", "Param_Effects_kRvbAmt", 127)
        .SetStored("OrganA", "Param_Org_kModel", 6);
    const SConverted c = Convert(builder);
    EXPECT_EQ(c.result, EConversionResult_Failed);
    EXPECT_EQ(c.report.m_result, EConversionResult_Failed);
    // All nine layers are there although the conversion stopped early, so they are added before
    // the sections run.
    EXPECT_EQ(LayersOf(c.report), kKorvo4Layers);
    // The failure comes without an issue, so an empty list of issues does not mean that a program
    // was converted.
    EXPECT_TRUE(IssuesOf(c.report).empty());
    // The multi converter ran; piano and effects did not.
    ExpectValues(c.dest,
                 {{"MultiCom", "Edt_Com_kTransposeValue", 5},
                  {"PnoA", "Edt_Pno_kOctaveShift", 0},
                  {"PnoA_fx", "Edt_Effects_kRvbAmt",
                   CArchive(korvo4::ArchiveConfig).GetValue(korvo4::PnoA_fx, korvo4::Edt_Effects_kRvbAmt)}});
    // Bank 9 would have been kept by a conversion that succeeded. The 0 shows that the header is
    // filled in only after the last section.
    EXPECT_EQ(c.dest.GetBINHeader().m_bank, 0);
    EXPECT_EQ(c.dest.GetVersionHeader(), korvo4::ArchiveConfig.m_defaultVersion);
}

// A parameter the source lacks throws from inside a copy without raising the converter's own
// result; the conversion fails all the same.
TEST(Korvo3ToKorvo4, AnAbsentSourceParameterFailsTheConversion) {
    TestSupport::CProgramBuilder builder = KnownPianos();
    builder.SetPlace(9, 3, 4);
    // The change is made after loading, since the program has to be saved with its whole layout
    // first. A bit position of -1 marks the parameter as absent.
    const SConverted c = Convert(builder, [](CArchive& src) {
        src.GetBuffer(korvo3::MultiCommon).GetParamInfo(korvo3::Param_Spl_kLowPos).m_bitPos = -1;
    });
    EXPECT_EQ(c.result, EConversionResult_Failed);
    EXPECT_EQ(c.report.m_result, EConversionResult_Failed);
    EXPECT_EQ(c.dest.GetBINHeader().m_bank, 0);
}

TEST(Korvo3ToKorvo4, ASourceThatCannotBeUpgradedAddsNoLayers) {
    TestSupport::CProgramBuilder builder = KnownPianos();
    // 4.0 is not a version the Korvo 3 upgrade takes, so the conversion ends before the first
    // section.
    builder.SetVersion({4, 0});
    const SConverted c = Convert(builder);
    EXPECT_EQ(c.result, EConversionResult_Failed);
    // The report still says Converted here, because the refusal does not touch it; only the
    // returned result tells of the failure.
    EXPECT_EQ(c.report.m_result, EConversionResult_Converted);
    EXPECT_TRUE(LayersOf(c.report).empty());
}

} // namespace
