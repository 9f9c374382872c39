/*
 * Checks how the preset, style and program blocks embedded in a project file are written and read
 * back. Reading takes place on texts held in memory, some built for a given file version, and
 * writing is compared with the exact expected text. The tests also fix what happens to values a
 * file lacks or holds out of range. The three blocks differ here: a bad preset value or a missing
 * style line is an error, while damaged program bytes just leave the program empty.
 */
#include "app/project/EmbeddedPreset.h"
#include "app/project/EmbeddedProgram.h"
#include "tests/app/project/MemoryReader.h"
#include "tests/app/project/ProjectFixtures.h"

#include <gtest/gtest.h>

using namespace Project;
using PresetParam = EParamPreset;

namespace {

// A preset block as a file of that version holds it: every row whose window holds the
// version, with m_atkVelocityAmount from 26 and m_vf3SlowAttackMode from 27 on.
std::string PresetBlock(int version, const char* release = "31", const char* octave = "1") {
    std::string text = "samplib_attrs {\n";
    // The rows stand in the order of the file, each with the first version that has it. A version
    // 26 block, for example, ends with m_atkVelocityAmount.
    const struct {
        const char* line;
        int from;
    } rows[] = {{"m_decay = 6", 10},
                {"m_release = ", 10},
                {"m_monoMode = 1", 10},
                {"m_dynamics = 1", 10},
                {"m_velAmpl = 2", 10},
                {"m_velTimbre = 3", 10},
                {"m_octaveShift = ", 10},
                {"m_atkVelocityAmount = 4", 26},
                {"m_vf3SlowAttackMode = 5", 27},
                {"m_fltSlope = 6", 33},
                {"m_phaseVar = 7", 33},
                {"m_rndStart = 8", 33},
                {"m_fltKBT = 9", 36},
                {"m_voiceMode = 1", 50}};
    for (const auto& row : rows) {
        if (version < row.from)
            continue;
        text += row.line;
        // The two rows that end in "= " get their value from the arguments, which lets a test put
        // a single value out of range in an otherwise valid block.
        if (std::string(row.line) == "m_release = ")
            text += release;
        if (std::string(row.line) == "m_octaveShift = ")
            text += octave;
        text += "\n";
    }
    return text + "}\n";
}

} // namespace

TEST(EmbeddedPreset, ANewPresetWritesItsDefaults) {
    const CEmbeddedPreset preset;
    EXPECT_EQ(
        TestSupport::Lines(TestSupport::WrittenText([&](CProjectFile& f) { return preset.WriteTo(f); })),
        (std::vector<std::string>{"samplib_attrs {", "m_decay = 5", "m_release = 30", "m_monoMode = 0",
                                  "m_dynamics = 0", "m_velAmpl = 0", "m_velTimbre = 0", "m_octaveShift = 0",
                                  "m_atkVelocityAmount = 0", "m_vf3SlowAttackMode = 0", "m_fltSlope = 0",
                                  "m_phaseVar = 0", "m_rndStart = 0", "m_fltKBT = 2", "m_voiceMode = 0",
                                  "}"}));
    // The comparison above works on lines without their indentation, so the two leading blanks
    // need a check of their own.
    EXPECT_NE(
        TestSupport::WrittenText([&](CProjectFile& f) { return preset.WriteTo(f); }).find("  m_decay = 5\n"),
        std::string::npos)
        << "rows one level deeper than the block line";
}

TEST(EmbeddedPreset, ReadingFollowsTheVersionOfTheFile) {
    struct SCase {
        int version;
        double atkVelocity, slowAttack, fltSlope, fltKBT, voiceMode;
    };
    // Rows a version does not hold keep their values, except the two that take their defaults.
    const SCase cases[] = {
        {25, 0, 0, 70, 70, 2}, {26, 4, 0, 70, 70, 2}, {27, 4, 5, 70, 70, 2},
        {33, 4, 5, 6, 70, 2},  {36, 4, 5, 6, 9, 2},   {50, 4, 5, 6, 9, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.version);
        CEmbeddedPreset preset;
        // 70 occurs neither in the block nor among the defaults, so the result tells the three
        // cases apart. For m_atkVelocityAmount, version 25 gives the default 0 and version 26 the
        // 4 from the file, while m_fltSlope keeps its 70 until version 33 brings 6.
        for (PresetParam p :
             {PresetParam::m_atkVelocityAmount, PresetParam::m_fltSlope, PresetParam::m_fltKBT})
            preset.Set(p, SValue(70));
        preset.Set(PresetParam::m_vf3SlowAttackMode, SValue(uint32_t{70}));
        // Differs from both the default 0 and the 1 in the file, so up to version 36 a 2 proves
        // the value was left alone.
        preset.Set(PresetParam::m_voiceMode, SValue(2));
        TestSupport::SMemoryReader reader(PresetBlock(c.version), c.version);
        ASSERT_EQ(preset.ReadFrom(reader.file), EFileResult::kSuccess);
        EXPECT_EQ(preset.Get(PresetParam::m_release).ToInt(), 31);
        EXPECT_EQ(preset.Get(PresetParam::m_atkVelocityAmount).GetNumber(), c.atkVelocity);
        EXPECT_EQ(preset.Get(PresetParam::m_vf3SlowAttackMode).GetNumber(), c.slowAttack);
        EXPECT_EQ(preset.Get(PresetParam::m_fltSlope).GetNumber(), c.fltSlope);
        EXPECT_EQ(preset.Get(PresetParam::m_fltKBT).GetNumber(), c.fltKBT);
        EXPECT_EQ(preset.Get(PresetParam::m_voiceMode).GetNumber(), c.voiceMode);
    }

    // One value is out of range in each pair: 128 for the release, then 3 for the octave shift.
    for (auto [release, octave] : {std::pair{"128", "0"}, std::pair{"30", "3"}}) {
        CEmbeddedPreset preset;
        TestSupport::SMemoryReader reader(PresetBlock(54, release, octave));
        EXPECT_EQ(preset.ReadFrom(reader.file), EFileResult::kOutOfRange);
        // The refused value must not be stored: after a release of 128 the preset still has its
        // default 30, and after an octave shift of 3 it still has 0.
        EXPECT_EQ(preset.Get(PresetParam::m_release).ToInt(), 30);
        EXPECT_EQ(preset.Get(PresetParam::m_octaveShift).ToInt(), 0);
    }
}

TEST(EmbeddedPreset, DiffAndCopies) {
    CEmbeddedPreset preset;
    const CEmbeddedPreset copy(preset);
    std::vector<int32_t> ids;
    preset.Diff(copy, ids);
    EXPECT_TRUE(ids.empty());
    preset.Set(PresetParam::m_release, SValue(64));
    EXPECT_TRUE(preset.Modify_HasChanged());
    preset.Diff(copy, ids);
    // Diff reports parameters by number and adds to the list it is given. The list was empty after
    // the first call, so it now holds the changed m_release alone.
    EXPECT_EQ(ids, std::vector<int32_t>{1});
    // Setting a value directly obeys a range as reading does, and reports the refusal through its
    // return value.
    EXPECT_EQ(preset.Set(PresetParam::m_octaveShift, SValue(-3)), CParamMap::kInvalid);
    preset.SetDefault(PresetParam::m_release);
    EXPECT_EQ(preset.Get(PresetParam::m_release), preset.GetDefault(PresetParam::m_release));
    EXPECT_STREQ(CEmbeddedPreset::S_GetName(PresetParam::m_voiceMode), "m_voiceMode");
}

TEST(EmbeddedStyle, ReadsItsLinesInTheFilesOrder) {
    const char* text =
        "fenwy_style {\nattack1 = 1\nattack2 = 2\ndecay1 = 3\ndecay2 = 4\nsustain = 5\n"
        "release1 = 6\nrelease2 = 7\nrelease3 = 8\nrelease4 = 9\nfltcutoff = 10\nfltvelamt = 11\n"
        "fltkbt = 12\nfltslope = 13\nampvelamt = 14\nmonomode = 15\nmonomodearg = 16\n}\n";
    CEmbeddedStyle style;
    CEmbeddedStyle::SStyle values;
    // The block has no line for this field. The 99 shows that reading resets it to 0 and does not
    // leave the old value standing.
    values.reserved = 99;
    style.Set(values);
    // Starts from a cleared flag, so the check after reading shows that loading a style does not
    // count as a change by the user.
    style.Modify_SetChanged(false);
    TestSupport::SMemoryReader reader(text, 24);
    ASSERT_EQ(style.ReadFrom(reader.file), EFileResult::kSuccess);
    // The values number the lines from 1 to 16, so a value is also its line's position, and a
    // field read from the wrong line shows at once.
    EXPECT_EQ(style.Get().fltcutoff, 10);
    EXPECT_EQ(style.Get().ampvelamt, 14);
    EXPECT_EQ(style.Get().monomodearg, 16);
    EXPECT_EQ(style.Get().reserved, 0);
    EXPECT_FALSE(style.Modify_HasChanged());
    EXPECT_EQ(TestSupport::WrittenText([&](CProjectFile& f) { return style.WriteTo(f); }),
              "fenwy_style {\n  attack1 = 1\n  attack2 = 2\n  decay1 = 3\n  decay2 = 4\n  sustain = 5\n"
              "  release1 = 6\n  release2 = 7\n  release3 = 8\n  release4 = 9\n  fltcutoff = 10\n"
              "  fltvelamt = 11\n  fltkbt = 12\n  fltslope = 13\n  ampvelamt = 14\n  monomode = 15\n"
              "  monomodearg = 16\n}\n");

    // decay2 stands where decay1 is due. The lines have a fixed order, so a gap is a parse error
    // and the later line is not accepted in its place.
    TestSupport::SMemoryReader broken("fenwy_style {\nattack1 = 1\nattack2 = 2\ndecay2 = 4\n", 24);
    EXPECT_EQ(style.ReadFrom(broken.file), EFileResult::kParseError);
}

TEST(EmbeddedProgram, CarriesItsBytesThroughTheFile) {
    CEmbeddedProgram program;
    EXPECT_EQ(TestSupport::WrittenText([&](CProjectFile& f) { return program.WriteTo(f); }),
              "default_params {\n  m_bufferSize = 0\n  m_buffer = \n}\n");
    // The zero byte and the letters in ab check that each byte becomes two lower-case digits with
    // its leading zero: 4 bytes give the 8 digits 00ab7f10.
    const uint8_t bytes[] = {0x00, 0xab, 0x7f, 0x10};
    program.SetBuffer(bytes, sizeof bytes);
    EXPECT_TRUE(program.Modify_HasChanged());
    const std::string text = TestSupport::WrittenText([&](CProjectFile& f) { return program.WriteTo(f); });
    EXPECT_EQ(text, "default_params {\n  m_bufferSize = 4\n  m_buffer = 00ab7f10\n}\n");

    CEmbeddedProgram read;
    TestSupport::SMemoryReader reader(text);
    ASSERT_EQ(read.ReadFrom(reader.file), EFileResult::kSuccess);
    ASSERT_EQ(read.GetBufferSize(), 4u);
    EXPECT_EQ(read.GetBuffer()[1], 0xab);
    const CEmbeddedProgram copy(read);
    EXPECT_EQ(copy.GetBufferSize(), 4u);

    // Sizes out of range, texts of the wrong length or not hexadecimal: no bytes, no error.
    for (const char* damaged :
         {"m_bufferSize = 1024\n  m_buffer = 00\n", "m_bufferSize = 2\n  m_buffer = 001\n",
          "m_bufferSize = 2\n  m_buffer = 0g11\n", "m_bufferSize = -1\n  m_buffer = \n"}) {
        SCOPED_TRACE(damaged);
        CEmbeddedProgram program2;
        // Gives the program 8 bytes beforehand, so that the empty result proves reading has
        // dropped the old content.
        program2.InitBuffer(8);
        TestSupport::SMemoryReader bad(std::string("default_params {\n  ") + damaged + "}\n");
        // Damaged bytes do not stop the file from loading. A size of 2 calls for four digits, so
        // "001" is too short and "0g11" has the right length but a wrong digit; both end with size
        // 0 and a null buffer.
        EXPECT_EQ(program2.ReadFrom(bad.file), EFileResult::kSuccess);
        EXPECT_EQ(program2.GetBufferSize(), 0u);
        EXPECT_EQ(program2.GetBuffer(), nullptr);
    }
}
