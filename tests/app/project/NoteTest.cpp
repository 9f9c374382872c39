/*
 * Checks the text block of a note and the conversion between cents and factors. The first test
 * takes a note through a real file and compares the bytes as well as the values read back. The
 * second feeds faulty blocks from memory and also checks what the note holds after a failed read.
 */
#include "app/project/Note.h"
#include "app/project/Pitch.h"
#include "app/project/ProjectFile.h"
#include "tests/app/project/MemoryReader.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

using namespace Project;

namespace {} // namespace

TEST(Note, BlockWritesGainBeforeDetuneAndReadsBack) {
    CNote note(60);
    note.Set(EParamNote::m_gain, SValue(1.5));
    note.Set(EParamNote::m_detune, SValue(-12));
    TestSupport::CScratchDir dir;
    const std::string path = dir / "note.vsmpproj";
    {
        // The writer has its own scope and is closed explicitly, so the result of closing is
        // checked and the text is complete before the file is opened again.
        CProjectFile file(wxString::FromUTF8(path));
        ASSERT_EQ(file.OpenForWriting(true), EFileResult::kSuccess);
        ASSERT_EQ(note.WriteTo(file), EFileResult::kSuccess);
        ASSERT_EQ(file.Close(), EFileResult::kSuccess);
    }
    // The gain has six decimals, the detune none. The time comes from the clock, so the expected
    // text takes it from the note itself.
    EXPECT_EQ(TestSupport::ReadFileBytes(path), "note_info {\n"
                                                "  m_no = 60\n"
                                                "  m_gain = 1.500000\n"
                                                "  m_detune = -12\n"
                                                "  m_modifyDate = " +
                                                    std::to_string(note.Modify_GetTime()) + "\n}\n");

    CProjectFile file(wxString::FromUTF8(path));
    ASSERT_EQ(file.OpenForReading(), EFileResult::kSuccess);
    // The file holds nothing but a note block, which names no format version, so the test sets
    // one.
    file.SetFileFormatVersion(kVersionCurrent);
    CNote read;
    ASSERT_EQ(read.ReadFrom(file), EFileResult::kSuccess);
    EXPECT_EQ(read.GetNoteNumber(), 60);
    EXPECT_EQ(read.Get(EParamNote::m_gain).GetNumber(), 1.5);
    EXPECT_EQ(read.Get(EParamNote::m_detune).GetNumber(), -12.0);
    EXPECT_EQ(read.Modify_GetTime(), note.Modify_GetTime());
    EXPECT_FALSE(read.Modify_HasChanged()); // reading is no edit
}

TEST(Note, ReadingChecksKeyAndValues) {
    struct SCase {
        const char* what;
        const char* text;
        EFileResult expected;
        // The number and the gain are what the note holds after reading, also when reading fails.
        int32_t number;
        double gain;
    };
    // Values are taken over one by one, so an error keeps those before it: the bad detune leaves
    // key 17 and gain 2.0, while a bad key leaves the -1 and 1.0 of a new note. A gain without
    // digits is no error and reads as 0. The detune 4294967303 is 2^32 + 7 and would pass as 7 if
    // it were cut to 32 bits before the range check.
    const SCase cases[] = {
        {"gain without digits", "note_info {\nm_no = 64\nm_gain = loud\nm_detune = 0\nm_modifyDate = 0\n}\n",
         EFileResult::kSuccess, 64, 0.0},
        {"detune beyond 32 bits",
         "note_info {\nm_no = 17\nm_gain = 2.0\nm_detune = 4294967303\nm_modifyDate = 5\n}\n",
         EFileResult::kOutOfRange, 17, 2.0},
        {"key above 127", "note_info {\nm_no = 128\nm_gain = 2.0\nm_detune = 0\nm_modifyDate = 0\n}\n",
         EFileResult::kOutOfRange, -1, 1.0},
        {"negative key", "note_info {\nm_no = -3\nm_gain = 2.0\nm_detune = 0\nm_modifyDate = 0\n}\n",
         EFileResult::kOutOfRange, -1, 1.0},
        {"detune before gain", "note_info {\nm_no = 60\nm_detune = 0\nm_gain = 2.0\nm_modifyDate = 0\n}\n",
         EFileResult::kParseError, 60, 1.0},
        {"missing end", "note_info {\nm_no = 60\nm_gain = 2.0\nm_detune = 0\nm_modifyDate = 0\n",
         EFileResult::kParseError, 60, 2.0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::SMemoryReader reader(c.text);
        // A new note for each case, so values left by the case before can't pass for defaults.
        CNote note;
        EXPECT_EQ(note.ReadFrom(reader.file), c.expected);
        EXPECT_EQ(note.GetNoteNumber(), c.number);
        EXPECT_EQ(note.Get(EParamNote::m_gain).GetNumber(), c.gain);
    }
}

TEST(Pitch, CentsAndFactorsConvert) {
    // An octave is 1200 cents and doubles the frequency: the factor is 2^(cents / 1200), so -1200
    // gives 0.5.
    EXPECT_DOUBLE_EQ(Util::Cent2Factor(1200), 2.0);
    EXPECT_DOUBLE_EQ(Util::Cent2Factor(-1200), 0.5);
    EXPECT_DOUBLE_EQ(Util::Cent2Factor(0), 1.0);
    EXPECT_DOUBLE_EQ(Util::Factor2Cent(2.0), 1200.0);
    EXPECT_DOUBLE_EQ(Util::Factor2Cent(1.0), 0.0);
    // Both conversions round, so the way there and back is only compared within a tolerance.
    EXPECT_NEAR(Util::Factor2Cent(Util::Cent2Factor(37.5)), 37.5, 1e-9);
}
