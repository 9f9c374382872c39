/*
 * Drives the text project-file reader and writer through real files in scratch folders and through
 * in-memory readers, and pins the exact bytes and result codes that come out. Writing runs in a
 * fixed order: OpenForWriting, then the lines, then Close, after which the target holds the new
 * text. Reading is sequential, so each read has to match the next line of the text. The row tests
 * add a parameter table whose rows carry a value range, a default and the file versions that store
 * them. Failure tests compare the target's earlier bytes and count the folder's entries, to show
 * that nothing was replaced or left behind.
 */
#include "app/project/ProjectFile.h"
#include "app/project/ParamMap.h"
#include "app/project/ZoneParams.h"
#include "tests/app/project/MemoryReader.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

using namespace Project;
using TestSupport::CFileSizeLimit;
using TestSupport::CScratchDir;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

namespace {

constexpr EFileResult kOk = EFileResult::kSuccess;

// Writes a file through the project-file writer and stores it.
template <typename TLines>
EFileResult WriteFile(const std::string& path, TLines lines, bool overwrite = true) {
    // The path is decoded as UTF-8 explicitly, so the conversion to wxString does not depend on
    // the process locale.
    CProjectFile file(wxString::FromUTF8(path));
    EFileResult result = file.OpenForWriting(overwrite);
    // The callback runs after a successful open, so an open refusal comes back to the caller
    // unchanged.
    if (result == kOk)
        result = lines(file);
    // When the callback fails, Close is skipped and the file object is destroyed unfinished; the
    // caller then sees the callback's own error. A test that wants to know what Close reports
    // after a failed write has to call Close inside its callback.
    return result == kOk ? file.Close() : result;
}

// Counts the direct entries of the folder by walking to the default-constructed end iterator. A
// result of 1 after a write means the project file is alone, with no temporary file beside it.
size_t EntriesIn(const std::filesystem::path& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// Numeric rows give identifier, key, minimum, maximum, default and the range of file versions that
// store them. The differing end of m_old is what the version tests rely on: version 40 still reads
// it, version 41 does not. Its default of 7 and the 0.5 of m_level differ from their minimum 0, so
// a reset can be told from a clamp.
const SAttribute kFileRows[] = {
    SAttribute::S_Bool(0, "m_flag", false, 10, 54),
    SAttribute::S_Row<double>(1, "m_level", 0.0, 10.0, 0.5, 10, 54),
    SAttribute::S_String(2, "m_label", "Label", 10, 54),
    SAttribute::S_Row<int32_t>(3, "m_old", 0, 100, 7, 10, 40),
};

// The 4 has to follow the number of rows in kFileRows. Each call builds a new map, so a value set
// in one test case does not reach the next.
CParamMap MakeFileMap() {
    return CParamMap("sample", kFileRows, 4);
}

// Latin-1 text as UTF-16 little-endian with its byte-order mark.
std::string Utf16Le(const std::string& latin1) {
    // FF FE is the little-endian byte-order mark, which tells the reader how to pair the bytes
    // that follow.
    std::string bytes = "\xFF\xFE";
    for (char c : latin1) {
        bytes += c;
        // A Latin-1 byte equals its Unicode code point, so the high byte is zero: FC becomes FC
        // 00, which is "ü".
        bytes += '\0';
    }
    return bytes;
}

} // namespace

TEST(ProjectFile, EveryResultHasItsTexts) {
    struct SCase {
        // Codes are plain integers so that the texts are tied to the numeric values of the
        // enumeration, and so that values such as 11 and -1 can be tried too. Those two get a text
        // that carries the number itself.
        int code;
        const char* error;
        const char* suggestion;
    };
    // Shared by codes 8 and 9, which have different error texts but the same suggestion.
    const char* kDataValues =
        "Please make sure that the data values in the project file are valid, and try again";
    const SCase cases[] = {
        {0, "Success", "Be happy"},
        {1, "File does exist", "Please choose another file name or delete the old file, and try again"},
        {2, "File does not exist", "Please check if file has been moved or renamed, and try again"},
        {3, "Unable to open file",
         "Please make sure that you have permissions to access the file, and try again"},
        {4, "File parse error", "Please make sure that this is a valid project file, and try again"},
        {5, "File write error",
         "Please make sure that you have sufficient permissions and diskspace, and try again"},
        {6, "Unsupported file format",
         "Please make sure that you are opening the correct file, and try again"},
        {7, "Unsupported file version",
         "Please make sure that you are using the correct version, and try again"},
        {8, "Parameter out of range", kDataValues},
        {9, "Unknown or invalid parameter", kDataValues},
        {10, "Obsolete beta project version",
         "This project file version is an obsolete beta version, and not supported anymore. Sorry. (^-^)"},
        {11, "Undefined error: 11", "Undefined error: 11"},
        {-1, "Undefined error: -1", "Undefined error: -1"},
    };
    for (const SCase& c : cases) {
        const auto result = static_cast<EFileResult>(c.code);
        EXPECT_EQ(CProjectFile::GetErrorString(result), c.error);
        EXPECT_EQ(CProjectFile::GetSuggestionString(result), c.suggestion);
    }
}

TEST(ProjectFile, WritesBlocksAndValueTextsByKind) {
    CScratchDir dir;
    const std::string path = dir / "kinds.vsmpproj";
    ASSERT_EQ(WriteFile(path,
                        [](CProjectFile& f) {
                            // From here on each result is chained into the next call: after the
                            // first failure the remaining writes are skipped and that failure is
                            // returned.
                            EFileResult r = f.Write("RUMBEditorProject {");
                            f.IncreaseIndent();
                            // Integers sit at the limits of their types. The smallest int32 is
                            // spelled as a subtraction because 2147483648 does not fit an int, so
                            // negating that literal would give a wider type.
                            for (const auto& [key, value] :
                                 std::initializer_list<std::pair<const char*, SValue>>{
                                     {"bool", SValue(true)},
                                     {"u8", SValue(uint8_t(255))},
                                     {"i32", SValue(-2147483647 - 1)},
                                     {"u32", SValue(4294967295u)},
                                     {"float", SValue(0.75f)},
                                     {"double", SValue(-1234567.0000004)},
                                     {"text", SValue("Grand Piano")},
                                     {"empty", SValue("")},
                                 })
                                r = r == kOk ? f.Write(key, value) : r;
                            r = r == kOk ? f.Write("document {") : r;
                            f.IncreaseIndent();
                            r = r == kOk ? f.Write("m_modifyDate", int64_t(1765702800)) : r;
                            // The plain unsigned overload writes the signed 32-bit reading of the
                            // number, 4294967295 - 4294967296 = -1, while the same number inside
                            // an SValue is written as 4294967295. Reading "-1" into a uint32_t
                            // restores the original value, so both forms survive a round trip.
                            r = r == kOk ? f.Write("m_crc", 4294967295u) : r;
                            r = r == kOk ? f.Write("m_flag", false) : r;
                            r = r == kOk ? f.Write("m_size", 0.5) : r;
                            // The indent drops before the brace is written, so that the brace
                            // lines up with the line that opened its block.
                            f.DecreaseIndent();
                            r = r == kOk ? f.Write("}") : r;
                            f.DecreaseIndent();
                            return r == kOk ? f.Write("}") : r;
                        }),
              kOk);
    // Floating-point values get six decimals, so -1234567.0000004 loses its last digit and ends in
    // .000000. The empty text keeps the blank after its equals sign, which matters when it is read
    // back.
    EXPECT_EQ(ReadFileBytes(path), "RUMBEditorProject {\n"
                                   "  bool = 1\n"
                                   "  u8 = 255\n"
                                   "  i32 = -2147483648\n"
                                   "  u32 = 4294967295\n"
                                   "  float = 0.750000\n"
                                   "  double = -1234567.000000\n"
                                   "  text = Grand Piano\n"
                                   "  empty = \n"
                                   "  document {\n"
                                   "    m_modifyDate = 1765702800\n"
                                   "    m_crc = -1\n"
                                   "    m_flag = 0\n"
                                   "    m_size = 0.500000\n"
                                   "  }\n"
                                   "}\n");
}

TEST(ProjectFile, ValueWithoutKindIsAWriteError) {
    CScratchDir dir;
    EXPECT_EQ(WriteFile(dir / "x.vsmpproj", [](CProjectFile& f) { return f.Write("m_none", SValue()); }),
              EFileResult::kWriteError);
    // The failed write made WriteFile skip Close, so no file appears under the target name.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.vsmpproj"));
}

TEST(ProjectFile, ReaderToleratesLayoutButNeverSkipsLines) {
    struct SCase {
        const char* what;
        const char* text;
        EFileResult expected;
    };
    // Indentation and carriage returns are free, but the rest of a line is compared strictly.
    // "m_counter" does not pass for "m_count", a missing blank before the brace fails, and an
    // empty or foreign line is an error instead of being passed over.
    const SCase cases[] = {
        {"two-blank indentation", "document {\n  m_count = 3\n}\n", kOk},
        {"tabs and odd indentation", "\t\tdocument {\n \t m_count = 3\n     }\n", kOk},
        {"windows line ends", "document {\r\n  m_count = 3\r\n}\r\n", kOk},
        {"no line feed after the last brace", "document {\n  m_count = 3\n}", kOk},
        {"no blank before the brace", "document{\n  m_count = 3\n}\n", EFileResult::kParseError},
        {"another key", "document {\n  m_counter = 3\n}\n", EFileResult::kParseError},
        {"a key before the expected one", "document {\n  m_other = 1\n  m_count = 3\n}\n",
         EFileResult::kParseError},
        {"value line without value", "document {\n  m_count =\n}\n", EFileResult::kParseError},
        {"value line without separator", "document {\n  m_count\n}\n", EFileResult::kParseError},
        {"empty line", "document {\n\n  m_count = 3\n}\n", EFileResult::kParseError},
        {"file ending inside the block", "document {\n  m_count = 3\n", EFileResult::kParseError},
        {"empty file", "", EFileResult::kParseError},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::SMemoryReader reader(c.text);
        // Starts at a number that no case expects, so a read that reports success without storing
        // anything is caught.
        int32_t count = -1;
        // The reads stop at the first failure, as a loader would. The text without its closing
        // brace passes the first two reads and fails at the third.
        EFileResult result = reader.file.Read("document {");
        if (result == kOk)
            result = reader.file.Read("m_count", count);
        if (result == kOk)
            result = reader.file.Read("}");
        EXPECT_EQ(result, c.expected);
        if (c.expected == kOk) {
            EXPECT_EQ(count, 3);
        }
    }
}

TEST(ProjectFile, NumbersReadTheirLongestPrefixAndNeverFail) {
    struct SCase {
        const char* text;
        double asDouble;
        int64_t asInteger;
        bool asBool;
    };
    // The same text gives different results by target type. "-0.25e2" is -25 as a double, but the
    // integer reading stops at the point and gives 0. A bool is true when the integer prefix is 1,
    // so "1,5" is true while "2" and "true" are false. The twenty nines exceed int64 and stop at
    // INT64_MAX.
    const SCase cases[] = {
        {"1,5", 1.0, 1, true},
        {"  42xyz", 42.0, 42, false},
        {"true", 0.0, 0, false},
        {"-0.25e2", -25.0, 0, false},
        {"1", 1.0, 1, true},
        {"2", 2.0, 2, false},
        {"99999999999999999999", 1e20, INT64_MAX, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string line = std::string("k = ") + c.text + "\n";
        // Each read consumes one line, so the line is repeated once for each of the three target
        // types.
        TestSupport::SMemoryReader reader(line + line + line);
        double d = -1;
        int64_t i = -1;
        // Starts at the opposite of the expected value, so an untouched target cannot pass by
        // chance.
        bool b = !c.asBool;
        ASSERT_EQ(reader.file.Read("k", d), kOk);
        ASSERT_EQ(reader.file.Read("k", i), kOk);
        ASSERT_EQ(reader.file.Read("k", b), kOk);
        EXPECT_EQ(d, c.asDouble);
        EXPECT_EQ(i, c.asInteger);
        EXPECT_EQ(b, c.asBool);
    }
    // Narrower targets wrap around instead of stopping at their limit: 4294967297 is 2^32 + 1 and
    // gives 1 in 32 bits, 65537 is 2^16 + 1 and gives 1 in 16 bits, and -1 gives the largest
    // uint32.
    TestSupport::SMemoryReader reader("a = -1\nb = 4294967297\nc = 65537\n");
    uint32_t u32 = 0;
    int32_t i32 = 0;
    uint16_t u16 = 0;
    EXPECT_EQ(reader.file.Read("a", u32), kOk);
    EXPECT_EQ(u32, 4294967295u);
    EXPECT_EQ(reader.file.Read("b", i32), kOk);
    EXPECT_EQ(i32, 1);
    EXPECT_EQ(reader.file.Read("c", u16), kOk);
    EXPECT_EQ(u16, 1);
}

TEST(ProjectFile, FailedReadLeavesTheTargetAlone) {
    TestSupport::SMemoryReader reader("m_other = 5\n");
    int32_t value = 17;
    EXPECT_EQ(reader.file.Read("m_value", value), EFileResult::kParseError);
    EXPECT_EQ(value, 17);
    // The key matches here, yet the read fails: the kind a value already has decides how the text
    // is converted, and this one has none.
    SValue untyped;
    TestSupport::SMemoryReader second("m_value = 5\n");
    EXPECT_EQ(second.file.Read("m_value", untyped), EFileResult::kParseError);
    EXPECT_EQ(untyped.GetType(), SValue::eUndefined);
}

// A text value is everything after the line's first "=", without the blanks at its ends.
TEST(ProjectFile, TextsReadBackWithTheirSignsButWithoutBlanksAtTheirEnds) {
    struct SCase {
        wxString written;
        wxString read;
    };
    // The first equals sign on a written line belongs to the separator, so further signs stay part
    // of the text. Blanks at the ends are written but do not come back: " name = with = signs "
    // loses one at each end.
    const SCase cases[] = {
        {"a=b", "a=b"},
        {" name = with = signs ", "name = with = signs"},
        {"  leading", "leading"},
        {"trailing  ", "trailing"},
        {"", ""},
        {"=", "="},
        {" ", ""},
        {wxString::FromUTF8("Flügel ♯ 弦"), wxString::FromUTF8("Flügel ♯ 弦")},
        {"C:\\Samples\\new\\take.wav", "C:\\Samples\\new\\take.wav"},
    };
    CScratchDir dir;
    const std::string path = dir / "texts.vsmpproj";
    ASSERT_EQ(WriteFile(path,
                        [&](CProjectFile& f) {
                            EFileResult r = kOk;
                            for (const SCase& c : cases)
                                r = r == kOk ? f.Write("m_name", SValue(c.written)) : r;
                            return r;
                        }),
              kOk);
    CProjectFile file(wxString::FromUTF8(path));
    ASSERT_EQ(file.OpenForReading(), kOk);
    for (const SCase& c : cases) {
        // Constructed from an empty string to give it the text kind; without a kind the read would
        // be a parse error.
        SValue value("");
        ASSERT_EQ(file.Read("m_name", value), kOk);
        EXPECT_EQ(value.GetText(), c.read) << c.written;
    }
    // Read as a plain text too, and with blanks the writer would never put there.
    TestSupport::SMemoryReader reader("m_name =\t  spaced = out \t\nm_name =\n");
    // A preset text shows whether a read stored anything. The first line strips tabs as well as
    // blanks around its value.
    wxString text = "unchanged";
    EXPECT_EQ(reader.file.Read("m_name", text), kOk);
    EXPECT_EQ(text, "spaced = out");
    // An equals sign with nothing after it is a parse error, unlike the writer's empty text, which
    // leaves a blank there and reads back as "". The target keeps the value of the previous read.
    EXPECT_EQ(reader.file.Read("m_name", text), EFileResult::kParseError);
    EXPECT_EQ(text, "spaced = out");
}

TEST(ProjectFile, LineBreaksInTextsAreRefusedAndNothingIsReplaced) {
    CScratchDir dir;
    const std::string path = dir / "song.vsmpproj";
    WriteFileBytes(path, "previous project\n");
    // Either character would split the value over two lines, and the sequential reader would then
    // take the second half for the next entry.
    for (const char* text : {"two\nlines", "carriage\rreturn"}) {
        EXPECT_EQ(WriteFile(path,
                            [&](CProjectFile& f) {
                                const EFileResult r = f.Write("m_name", SValue(text));
                                EXPECT_EQ(r, EFileResult::kInvalidParameter);
                                // Close is called although the write was refused, to show that the
                                // file object remembers the refusal: it reports a write error and
                                // does not replace the old file.
                                return f.Close();
                            }),
                  EFileResult::kWriteError);
        EXPECT_EQ(ReadFileBytes(path), "previous project\n");
    }
    // Neither of the two refused attempts left a temporary file in the folder.
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(ProjectFile, PreviousFileSurvivesUntilTheNewOneIsComplete) {
    CScratchDir dir;
    const std::string path = dir / "song.vsmpproj";
    WriteFileBytes(path, "previous project\n");
    {
        CProjectFile file(wxString::FromUTF8(path));
        ASSERT_EQ(file.OpenForWriting(true), kOk);
        ASSERT_EQ(file.Write("RUMBEditorProject {"), kOk);
        // Until Close, the target still shows the old content, even with a line already accepted.
        EXPECT_EQ(ReadFileBytes(path), "previous project\n");
        // Abandoned without Close: the half-written file must never appear.
    }
    EXPECT_EQ(ReadFileBytes(path), "previous project\n");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);

    // The same path can be written again after an abandoned attempt, and this time Close puts the
    // new text in place.
    EXPECT_EQ(WriteFile(path, [](CProjectFile& f) { return f.Write("new project"); }), kOk);
    EXPECT_EQ(ReadFileBytes(path), "new project\n");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(ProjectFile, WriteErrorKeepsThePreviousFile) {
    CScratchDir dir;
    const std::string path = dir / "song.vsmpproj";
    // Stored before the size limit is set, since its 4096 bytes would exceed the 1000 allowed
    // later.
    const std::string previous(4096, 'p');
    WriteFileBytes(path, previous);

    EFileResult result = kOk;
    {
        // A file-size limit makes the disk "full" after 1000 bytes.
        const CFileSizeLimit full(1000);
        // Without the limit the writes would succeed and the checks below would fail for the wrong
        // reason.
        ASSERT_TRUE(full.IsSet());
        // Lines reach the disk in blocks of about a megabyte: the first block fails.
        result = WriteFile(path, [](CProjectFile& f) {
            // At up to 16 bytes a line, 200000 lines come to about 3 MB, enough to fill the first
            // block and force it to disk. The loop ends at the first error, so the failure shows
            // up in Write itself and not just in Close.
            EFileResult r = kOk;
            for (int i = 0; i < 200000 && r == kOk; ++i)
                r = f.Write("m_line", i);
            EXPECT_EQ(r, EFileResult::kWriteError);
            // The error sticks: a later write is refused too, though one short line would fit in
            // memory.
            EXPECT_EQ(f.Write("m_after", 1), EFileResult::kWriteError);
            return f.Close();
        });
    }
    EXPECT_EQ(result, EFileResult::kWriteError);
    EXPECT_EQ(ReadFileBytes(path), previous);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// Walks through the checks made on opening. A refusal comes back before any line is written, and
// existing content stays as it was.
TEST(ProjectFile, OpenForWritingRefusals) {
    CScratchDir dir;
    const std::string existing = dir / "existing.vsmpproj";
    WriteFileBytes(existing, "keep me\n");
    EXPECT_EQ(WriteFile(
                  existing, [](CProjectFile& f) { return f.Write("x"); }, false),
              EFileResult::kFileExists);
    EXPECT_EQ(ReadFileBytes(existing), "keep me\n");

    // The parent folder does not exist, and opening does not create it.
    EXPECT_EQ(WriteFile(dir / "missing/folder.vsmpproj", [](CProjectFile& f) { return f.Write("x"); }),
              EFileResult::kOpenFailed);

    const std::string readOnly = dir / "readonly.vsmpproj";
    WriteFileBytes(readOnly, "locked\n");
    // The folder itself stays writable, so the refusal has to come from the mode of the file, not
    // from a failure to create something beside it.
    chmod(readOnly.c_str(), 0444);
    if (geteuid() != 0) { // root may write anything
        EXPECT_EQ(WriteFile(readOnly, [](CProjectFile& f) { return f.Write("x"); }),
                  EFileResult::kOpenFailed);
    }
    EXPECT_EQ(ReadFileBytes(readOnly), "locked\n");

    // Refusing to overwrite concerns existing files; a new name is accepted with the same flag.
    const std::string fresh = dir / "fresh.vsmpproj";
    EXPECT_EQ(WriteFile(
                  fresh, [](CProjectFile& f) { return f.Write("x"); }, false),
              kOk);
    EXPECT_EQ(ReadFileBytes(fresh), "x\n");
}

TEST(ProjectFile, OpenForReadingFindsAndDecodesTheText) {
    CScratchDir dir;
    CProjectFile missing(wxString::FromUTF8(dir / "none.vsmpproj"));
    EXPECT_EQ(missing.OpenForReading(), EFileResult::kFileNotFound);
    EXPECT_FALSE(missing.IsOpenForReading());
    // A folder exists under that name but is not a regular file, and it is reported as not found.
    CProjectFile folder(wxString::FromUTF8(dir.Path().string()));
    EXPECT_EQ(folder.OpenForReading(), EFileResult::kFileNotFound);
    // Text that cannot be decoded, and a mark without text, which is simply empty.
    CProjectFile broken("memory");
    // The mark announces UTF-16, whose units take two bytes, but an odd number of bytes follows
    // it. A byte-order mark rules out the Latin-1 fallback.
    EXPECT_EQ(broken.OpenFromBytes("\xFF\xFEm\0_"), EFileResult::kOpenFailed);
    CProjectFile markOnly("memory");
    ASSERT_EQ(markOnly.OpenFromBytes("\xEF\xBB\xBF"), kOk);
    EXPECT_EQ(markOnly.Read("RUMBEditorProject {"), EFileResult::kParseError);

    struct SCase {
        const char* what;
        std::string bytes;
        wxString name;
    };
    // The same "ü" is C3 BC in UTF-8 and FC in Latin-1. A lone FC is not valid UTF-8, which is
    // what sends the third case to the fallback.
    const SCase cases[] = {
        {"UTF-8", "m_name = Fl\xC3\xBCgel\n", wxString::FromUTF8("Flügel")},
        {"UTF-8 with BOM", "\xEF\xBB\xBFm_name = Fl\xC3\xBCgel\n", wxString::FromUTF8("Flügel")},
        {"Latin-1 fallback", "m_name = Fl\xFCgel\n", wxString::FromUTF8("Flügel")},
        {"UTF-16LE with BOM", Utf16Le("m_name = \xFC!\n"), wxString::FromUTF8("ü!")},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir / "decode.vsmpproj";
        WriteFileBytes(path, c.bytes);
        CProjectFile file(wxString::FromUTF8(path));
        ASSERT_EQ(file.OpenForReading(), kOk);
        EXPECT_TRUE(file.IsOpenForReading());
        wxString name;
        EXPECT_EQ(file.Read("m_name", name), kOk);
        EXPECT_EQ(name, c.name);
    }
}

TEST(ProjectFile, RowRuleReadsOnlyWhatTheVersionStores) {
    CParamMap written = MakeFileMap();
    written.Set(0, SValue(true));
    written.Set(1, SValue(2.5));
    written.Set(2, SValue("My = Label"));
    written.Set(3, SValue(42));
    CScratchDir dir;
    const std::string path = dir / "rows.vsmpproj";
    // No version is set on this file object, and all four rows are written, m_old included.
    ASSERT_EQ(WriteFile(path, [&](CProjectFile& f) { return f.WriteRows(written, 0, 4); }), kOk);
    EXPECT_EQ(ReadFileBytes(path), "m_flag = 1\nm_level = 2.500000\nm_label = My = Label\nm_old = 42\n");

    // Version 40 stores all four rows.
    CProjectFile file(wxString::FromUTF8(path));
    ASSERT_EQ(file.OpenForReading(), kOk);
    // Has to come before ReadRows, because the version decides which rows are expected in the
    // text.
    file.SetFileFormatVersion(40);
    CParamMap read = MakeFileMap();
    ASSERT_EQ(file.ReadRows(read, 0, 4), kOk);
    std::vector<int32_t> ids;
    // Diff collects the identifiers of differing rows, so an empty list means that every value
    // came back, including the label with an equals sign in it.
    read.Diff(written, ids);
    EXPECT_TRUE(ids.empty());

    // Version 41 has no m_old: the row is not looked for and keeps its value.
    TestSupport::SMemoryReader v41("m_flag = 0\nm_level = 1.000000\nm_label = x\n", 41);
    CParamMap newer = MakeFileMap();
    EXPECT_EQ(v41.file.ReadRows(newer, 0, 4), kOk);
    EXPECT_EQ(newer.Get(3).GetNumber(), 7.0);
    // ...and finding it anyway is a parse error, never a skip.
    TestSupport::SMemoryReader extra("m_old = 1\n", 41);
    // Row 0 expects m_flag, so the m_old line does not match.
    EXPECT_EQ(extra.file.ReadRow(newer, 0), EFileResult::kParseError);
}

TEST(ProjectFile, RefusedRowValueResetsTheDefaultAndEndsWithOutOfRange) {
    struct SCase {
        const char* text;
        int32_t id;
        EFileResult expected;
        double number;
    };
    // Refusal depends on the parsed number, not on the spelling. "true" and "abc" parse as 0,
    // which is in range and accepted, while 10.5 exceeds the maximum 10 and puts m_level back to
    // 0.5. "nan" does parse as a number but lies in no range, so it is refused too.
    const SCase cases[] = {
        {"m_flag = 2\n", 0, EFileResult::kOutOfRange, 0.0},
        {"m_flag = true\n", 0, kOk, 0.0},
        {"m_level = 10.5\n", 1, EFileResult::kOutOfRange, 0.5},
        {"m_level = 1,5\n", 1, kOk, 1.0},
        {"m_level = abc\n", 1, kOk, 0.0},
        {"m_level = nan\n", 1, EFileResult::kOutOfRange, 0.5},
        {"m_old = 101\n", 3, EFileResult::kOutOfRange, 7.0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        TestSupport::SMemoryReader reader(c.text, 40);
        CParamMap map = MakeFileMap();
        // A fresh map already holds the defaults, so a reset would be invisible. Starting m_level
        // at 0 makes the change to 0.5 observable.
        map.Set(c.id, map.GetAttributes(c.id).m_min); // so a reset shows
        EXPECT_EQ(reader.file.ReadRow(map, c.id), c.expected);
        EXPECT_EQ(map.Get(c.id).GetNumber(), c.number);
    }
}

TEST(ProjectFile, NumbersIgnoreTheProcessLocale) {
    // Build a locale that writes a comma as decimal point; without the tools, skip.
    CScratchDir dir;
    const std::string command = "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8") + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "localedef cannot build a comma locale here";
    // Set before setlocale, which searches this folder for the locale just built.
    setenv("LOCPATH", dir.Path().c_str(), 1);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "comma locale not available";
    // Proves that the comma is really in force; with a point the rest of the test would pass
    // without showing anything.
    ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));

    const std::string path = dir / "locale.vsmpproj";
    // The locale belongs to the whole process, so results are only gathered here and compared once
    // it is back to "C".
    const EFileResult written =
        WriteFile(path, [](CProjectFile& f) { return f.Write("m_gain", SValue(0.5)); });
    TestSupport::SMemoryReader reader("m_gain = 2.25\nm_gain = 1,5\n");
    double first = 0;
    double second = 0;
    reader.file.Read("m_gain", first);
    reader.file.Read("m_gain", second);
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");

    EXPECT_EQ(written, kOk);
    EXPECT_EQ(ReadFileBytes(path), "m_gain = 0.500000\n");
    // A parser that followed the locale would stop at the point and give 2 here, and would give
    // 1.5 for "1,5" below.
    EXPECT_EQ(first, 2.25);
    EXPECT_EQ(second, 1.0);
}

TEST(ProjectFile, IndentationStaysWithinItsLimits) {
    CScratchDir dir;
    const std::string path = dir / "deep.vsmpproj";
    ASSERT_EQ(WriteFile(path,
                        [](CProjectFile& f) {
                            // Decreasing at zero stays at zero, so "a" starts in the first column.
                            f.DecreaseIndent();
                            EFileResult r = f.Write("a");
                            for (int i = 0; i < 200; ++i)
                                f.IncreaseIndent();
                            return r == kOk ? f.Write("b") : r;
                        }),
              kOk);
    // At two blanks a step, 200 steps would give 400; the indent stops at 254, which is reached
    // after 127 steps.
    EXPECT_EQ(ReadFileBytes(path), "a\n" + std::string(254, ' ') + "b\n");
}
