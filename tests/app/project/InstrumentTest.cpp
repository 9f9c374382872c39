#include "app/project/Instrument.h"
#include "app/project/Project.h"
#include "tests/app/project/MemoryReader.h"
#include "tests/app/project/ProjectFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Project;
using G = EParamGlobal;

namespace {

constexpr double kMaxGain = 2.8183829312644537;
constexpr double kMinGain = 0.35481338923357547;

// An "instrument" block of an empty project as a file of that version holds it.
std::string InstrumentBlock(int v, const std::string& gain = "1.0", const std::string& category = "15") {
    std::string t = "instrument {\nm_id = 0\nm_type = 0\nm_name = Old\n";
    if (v >= 50)
        t += "m_crc = 1\nm_crcProj = 2\n";
    t += "m_revision = 3\nm_zones.size = 0\nm_maps.size = 1\nm_modifyDate = 0\n";
    if (v >= 20 && v <= 22)
        t += "m_sZentaEnabled = 1\n";
    if (v >= 23 && v <= 29)
        t += "m_allocMode = 2\n";
    if (v >= 28)
        t += "m_loopDecayEnabled = 1\nm_loopDecayHi = 10.0\nm_loopDecayLo = 30.0\n";
    if (v >= 14)
        t += "default_params {\nm_bufferSize = 0\nm_buffer = \n}\n";
    if (v >= 25) {
        t += "samplib_attrs {\nm_decay = 5\nm_release = 30\nm_monoMode = 0\nm_dynamics = 0\nm_velAmpl = 0\n"
             "m_velTimbre = 0\nm_octaveShift = 0\n";
        if (v >= 26)
            t += "m_atkVelocityAmount = 0\n";
        if (v >= 27)
            t += "m_vf3SlowAttackMode = 0\n";
        if (v >= 33)
            t += "m_fltSlope = 0\nm_phaseVar = 0\nm_rndStart = 0\n";
        if (v >= 36)
            t += "m_fltKBT = 2\n";
        if (v >= 50)
            t += "m_voiceMode = 0\n";
        t += "}\n";
    }
    if (v >= 29) {
        t += "m_categoryCategory = " + category +
             "\nm_categorySubCategory = 0\nm_categoryTimbre = 0\nm_categoryEnvelope = 0\nm_categoryMotion = "
             "1\n"
             "m_categoryProduction = P\nm_categoryOrigin = O\n";
        if (v >= 51)
            t += "m_categoryDynamicsEnable = 0\n";
    }
    if (v >= 32)
        t += "m_eqLowCutFreq = 50.0\nm_eqLowCutEnable = 0\nm_eqMidGain_0 = 0.0\nm_eqMidGain_1 = 0.0\n"
             "m_eqMidFreq_0 = 1000.0\nm_eqMidFreq_1 = 4000.0\nm_eqMidQ_0 = 0.5\nm_eqMidQ_1 = 0.5\n"
             "m_eqMidEnable_0 = 0\nm_eqMidEnable_1 = 0\n";
    t += "map_info {\nm_id = 0\nm_name = Map\nm_gain = " + gain +
         "\nm_detune = 0\nm_files.size = 0\nm_notes.size = 1\nm_zones.size = 0\nm_modifyDate = 0\n";
    if (v > 12)
        for (int k = 0; k < 8; ++k)
            t += "m_macroSpinCtrlVal[" + std::to_string(k) + "] = " + (k == 7 ? "2.0" : "1.0") + "\n";
    if (v > 14)
        t += "m_normalize = 0\n";
    if (v > 48)
        t += "m_emphasisMode = 0\n";
    return t + "note_info {\nm_no = 60\nm_gain = 1.0\nm_detune = 0\nm_modifyDate = 0\n}\n}\n}\n";
}

EFileResult ReadInstrument(CProject& project, const std::string& text, int version) {
    TestSupport::SMemoryReader reader(text, version);
    return project.Inst_Get().ReadFrom(project, reader.file);
}

} // namespace

TEST(Instrument, ANewInstrumentHasOneNotePerKeyAndAFlatCurve) {
    const CInstrument inst;
    EXPECT_EQ(inst.GetNoteCnt(), 92);
    EXPECT_EQ((*inst.NoteBegin())->GetNoteNumber(), 17);
    EXPECT_EQ((*(inst.NoteEnd() - 1))->GetNoteNumber(), 108);
    for (int key = 0; key < 128; ++key)
        EXPECT_EQ(inst.GetMacroNoteGain(key), 1.0);
    EXPECT_EQ(inst.GetFinalNoteGain(60), 1.0);
    EXPECT_EQ(inst.GetNote(126), inst.GetNote(17)) << "the holding zone's key uses the first note";
    EXPECT_EQ(inst.GetNote(5), nullptr);
    EXPECT_EQ(inst.Get(G::m_name).GetText(), "Instrument");
    EXPECT_EQ(inst.Get(G::m_crc).GetNumber(), 4294967295.0);
    EXPECT_EQ(inst.Get(G::m_categoryCategory).ToInt(), 15);
    EXPECT_STREQ(CInstrument::S_GetName(G::m_macroSpinCtrlVal_3), "m_macroSpinCtrlVal[3]");
    // Rows stand in the order 25, 24, 26 to 33, 34, 35, 0 to 11, 13, 12, 36, 14 to 23.
    const int32_t order[] = {25, 24, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 0,  1,  2,  3,  4,  5, 6,
                             7,  8,  9,  10, 11, 13, 12, 36, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    for (uint32_t row = 0; row < 37; ++row)
        EXPECT_EQ(inst.GetParams().GetRow(row).m_id, order[row]);
}

TEST(Instrument, MacroGainsShapeThePerKeyCurve) {
    CInstrument inst;
    inst.Modify_SetChanged(false);
    EXPECT_FALSE(inst.Set(G::m_macroSpinCtrlVal_1, SValue(1.0))) << "the same value changes nothing";
    EXPECT_FALSE(inst.Modify_HasChanged());
    EXPECT_TRUE(inst.Set(G::m_macroSpinCtrlVal_1, SValue(2.0)));
    EXPECT_TRUE(inst.Modify_HasChanged());
    EXPECT_NEAR(inst.GetMacroNoteGain(36), 2.0, 1e-12);
    EXPECT_NEAR(inst.GetMacroNoteGain(30), std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(inst.GetMacroNoteGain(42), std::sqrt(2.0), 1e-12);
    for (int key : {0, 17, 24, 48, 60, 108, 127})
        EXPECT_DOUBLE_EQ(inst.GetMacroNoteGain(key), 1.0) << key;

    inst.Set(G::m_macroSpinCtrlVal_0, SValue(2.0));
    EXPECT_NEAR(inst.GetMacroNoteGain(17), 2.0, 1e-12) << "keys below 24 follow key 24";
    EXPECT_DOUBLE_EQ(inst.GetMacroNoteGain(16), 1.0) << "keys below the keyboard stay flat";

    // The final gain never leaves the editor's gain range.
    inst.Set(G::m_macroSpinCtrlVal_4, SValue(50.0));
    inst.GetNote(72)->Set(EParamNote::m_gain, SValue(10.0));
    EXPECT_EQ(inst.GetFinalNoteGain(72), kMaxGain);
    inst.GetNote(72)->Set(EParamNote::m_gain, SValue(-1.0));
    EXPECT_EQ(inst.GetFinalNoteGain(72), kMinGain);
}

TEST(Instrument, GainsOfZeroOrBelowNeverTurnIntoUndefinedNumbers) {
    CInstrument inst;
    for (double bad : {0.0, -2.0}) {
        inst.Set(G::m_macroSpinCtrlVal_2, SValue(bad));
        for (int key = 0; key < 128; ++key)
            ASSERT_TRUE(std::isfinite(inst.GetMacroNoteGain(key))) << bad << " key " << key;
        EXPECT_NEAR(inst.GetMacroNoteGain(48), kMinGain, 1e-12) << "taken as the lowest gain";
        EXPECT_TRUE(std::isfinite(inst.GetFinalNoteGain(48)));
    }
    CProject project("p");
    ASSERT_EQ(ReadInstrument(project, InstrumentBlock(20, "0.0"), 20), EFileResult::kSuccess);
    EXPECT_TRUE(std::isfinite(project.Inst_Get().Get(G::m_gain).GetNumber()));
    EXPECT_GT(project.Inst_Get().Get(G::m_gain).GetNumber(), 0.0);
}

TEST(Instrument, OldFilesAreReadByTheirVersionRules) {
    {
        CProject project("p");
        ASSERT_EQ(ReadInstrument(project, InstrumentBlock(20, "1.0"), 20), EFileResult::kSuccess);
        const CInstrument& inst = project.Inst_Get();
        EXPECT_NEAR(inst.Get(G::m_gain).GetNumber(), std::pow(10.0, 6.0 / 20.0), 1e-12);
        EXPECT_EQ(inst.GetNoteCnt(), 1) << "the file's notes replace the built ones";
        EXPECT_EQ(inst.Get(G::m_loopDecayHi).GetNumber(), 20.0) << "before version 28: defaults";
        EXPECT_NEAR(inst.GetMacroNoteGain(108), 2.0, 1e-12) << "the curve is computed after reading";
    }
    {
        CProject project("p");
        ASSERT_EQ(ReadInstrument(project, InstrumentBlock(20, "4.0"), 20), EFileResult::kSuccess);
        EXPECT_NEAR(project.Inst_Get().Get(G::m_gain).GetNumber(), kMaxGain, 1e-12);
    }
    {
        CProject project("p");
        CProject::s_allocModeConverterHack = 0;
        ASSERT_EQ(ReadInstrument(project, InstrumentBlock(26), 26), EFileResult::kSuccess);
        EXPECT_EQ(CProject::s_allocModeConverterHack, 2);
    }
    {
        CProject project("p");
        project.Inst_Get().Set(G::m_crcProj, SValue(uint32_t{77}));
        ASSERT_EQ(ReadInstrument(project, InstrumentBlock(30), 30), EFileResult::kSuccess);
        EXPECT_EQ(project.Inst_Get().Get(G::m_crcProj).GetNumber(), 4294967295.0);
        EXPECT_EQ(project.Inst_Get().Get(G::m_loopDecayLo).GetNumber(), 30.0);
        EXPECT_EQ(project.Inst_Get().Get(G::m_categoryProduction).GetText(), "P");
    }
    {
        CProject project("p");
        EXPECT_EQ(ReadInstrument(project, InstrumentBlock(54, "1.0", "19"), 54), EFileResult::kOutOfRange);
        EXPECT_EQ(project.Inst_Get().Get(G::m_categoryCategory).ToInt(), 15);
    }
    {
        CProject project("p");
        ASSERT_EQ(ReadInstrument(project, InstrumentBlock(54), 54), EFileResult::kSuccess);
        EXPECT_EQ(project.Inst_Get().Get(G::m_crcProj).ToInt(), 2);
        EXPECT_FALSE(project.Inst_Get().Modify_HasChanged());
    }
}

TEST(Instrument, TheBlockWritesAndReadsBackWithZonesMediaAndNotes) {
    CProject source("p");
    TestSupport::AddMedia(source, "/media/a.wav").Set(EParamMedia::m_isEnabled, SValue(false));
    CZone& zone = TestSupport::AddZone(source, 60, 55, 65);
    TestSupport::AddStroke(source, zone, 1).Set(EParamStroke::m_gain, SValue(0.5));
    CInstrument& inst = source.Inst_Get();
    inst.Set(G::m_name, SValue("Grand = Piano"));
    inst.Set(G::m_macroSpinCtrlVal_5, SValue(1.5));
    inst.Set(G::m_eqMidQ_1, SValue(2.5));
    inst.Set(G::m_categoryDynamicsEnable, SValue(true));
    inst.GetNote(64)->Set(EParamNote::m_detune, SValue(-7));
    const uint8_t bytes[] = {1, 2, 3};
    inst.GetEmbeddedProgram().SetBuffer(bytes, 3);
    inst.GetEmbeddedPreset().Set(EParamPreset::m_voiceMode, SValue(2));

    const std::string text =
        TestSupport::WrittenText([&](CProjectFile& f) { return inst.WriteTo(source, f); });
    const std::vector<std::string> keys = TestSupport::Keys(text);
    const std::vector<std::string> head(keys.begin(), keys.begin() + 13);
    EXPECT_EQ(head,
              (std::vector<std::string>{"m_id", "m_type", "m_name", "m_crc", "m_crcProj", "m_revision",
                                        "m_zones.size", "m_maps.size", "m_modifyDate", "m_loopDecayEnabled",
                                        "m_loopDecayHi", "m_loopDecayLo", "m_bufferSize"}));
    EXPECT_EQ(text.find("fenwy_style"), std::string::npos);
    EXPECT_NE(text.find("  m_categoryProduction = Production\n  m_categoryOrigin = Origin\n"),
              std::string::npos);
    EXPECT_NE(text.find("map_info {\n    m_id = 0\n    m_name = Map\n    m_gain = 1.000000\n"),
              std::string::npos);

    // The reader finds zones, strokes and media files in the project, as the document reader made them.
    CProject target("q");
    auto media = std::make_unique<CMediaFile>(*source.Media_Get(1));
    target.Media_Append(std::move(media));
    target.Zone_Append(std::make_unique<CZone>(zone));
    TestSupport::SMemoryReader reader(text);
    ASSERT_EQ(target.Inst_Get().ReadFrom(target, reader.file), EFileResult::kSuccess);
    const CInstrument& read = target.Inst_Get();
    std::vector<int32_t> ids;
    read.Diff(inst, ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(read.GetNoteCnt(), 92);
    EXPECT_EQ(read.GetNote(64)->Get(EParamNote::m_detune).ToInt(), -7);
    EXPECT_EQ(read.GetMacroNoteGain(84), inst.GetMacroNoteGain(84));
    EXPECT_EQ(read.GetEmbeddedProgram().GetBufferSize(), 3u);
    EXPECT_EQ(read.GetEmbeddedPreset().Get(EParamPreset::m_voiceMode).ToInt(), 2);
    EXPECT_FALSE(target.Media_Get(1)->Get(EParamMedia::m_isEnabled).ToBool());

    // Blocks naming a zone or media file the project does not hold end reading with the parse error.
    CProject empty("e");
    TestSupport::SMemoryReader noZone(text);
    EXPECT_EQ(empty.Inst_Get().ReadFrom(empty, noZone.file), EFileResult::kParseError);
    CProject noMediaProject("m");
    noMediaProject.Zone_Append(std::make_unique<CZone>(zone));
    TestSupport::SMemoryReader noMedia(text);
    EXPECT_EQ(noMediaProject.Inst_Get().ReadFrom(noMediaProject, noMedia.file), EFileResult::kParseError);
}

TEST(Instrument, CopiesAreDeepAndUnchanged) {
    CInstrument inst;
    inst.GetNote(60)->Set(EParamNote::m_gain, SValue(2.0));
    inst.Set(G::m_macroSpinCtrlVal_3, SValue(2.0));
    ASSERT_TRUE(inst.Modify_HasChanged());
    const CInstrument copy(inst);
    EXPECT_FALSE(copy.Modify_HasChanged());
    EXPECT_EQ(copy.Modify_GetTime(), inst.Modify_GetTime());
    EXPECT_EQ(copy.GetNote(60)->Get(EParamNote::m_gain).GetNumber(), 2.0);
    EXPECT_NE(copy.GetNote(60), inst.GetNote(60));
    EXPECT_EQ(copy.GetMacroNoteGain(60), inst.GetMacroNoteGain(60));
    inst.Modify_SetChanged(false);
    EXPECT_FALSE(inst.GetNote(60)->Modify_HasChanged());
    inst.GetNote(61)->Set(EParamNote::m_gain, SValue(0.5));
    EXPECT_TRUE(inst.Modify_HasChanged()) << "a changed note makes the instrument changed";
}
