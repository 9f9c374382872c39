/*
 * Stores and loads a project as indented "key = value" lines of UTF-8 text. On the way out, the
 * Write overloads end in WriteLine, which gathers lines in m_pending and hands them in blocks to
 * an atomic file; Close then commits that file, or discards it if a line failed. On the way in,
 * the whole file is taken into m_text and turned into UTF-8 where needed, and a parser over that
 * text hands out one line for each read. Reads check the key they find, so they must come in the
 * order of the writes. Whole parameter maps go through the same functions row by row, with the
 * type of each value choosing its text form.
 */
#include "app/project/ProjectFile.h"

#include "app/project/LineParser.h"
#include "app/project/NumberText.h"
#include "app/project/ParamMap.h"
#include "lib/foundation/filesystem/AtomicFile.h"

#include <wx/convauto.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace Project {

namespace {

// An even number, so steps of 2 from zero land on it exactly, after 127 levels.
constexpr int32_t kMaxIndent = 254;
// Far above any real project (thousands of strokes take a few megabytes); a
// larger file is not a project file and is not taken into memory.
constexpr long long kMaxFileSize = 64LL * 1024 * 1024;
// Lines are handed to the file in blocks of about this size.
constexpr size_t kWriteBlock = 1024 * 1024;

std::string NativePath(const wxString& path) {
    return std::string(path.utf8_str());
}

// A number truncated toward zero and held in 64 bits, saturating instead of overflowing.
int64_t Truncate(double number) {
    // NaN compares false with everything, so it would pass both limits below and reach a cast that
    // is undefined for it.
    if (std::isnan(number))
        return 0;
    if (number <= static_cast<double>(std::numeric_limits<int64_t>::min()))
        return std::numeric_limits<int64_t>::min();
    // The largest int64_t, 9223372036854775807, rounds up to 9223372036854775808 as a double,
    // which no longer fits. The test therefore has to be ">=" so that this value saturates too.
    if (number >= static_cast<double>(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(number);
}

// Reads the line as a wider type and hands the value on only when the line was read,
// so a failed read leaves the caller's target unchanged.
template <typename TWide, typename TAssign>
EFileResult ReadAndAssign(CProjectFile& file, std::string_view key, TAssign assign) {
    // The type of this variable selects the Read overload, int64_t or double; the lambda then
    // narrows to the caller's type.
    TWide wide{};
    const EFileResult result = file.Read(key, wide);
    if (result == EFileResult::kSuccess)
        assign(wide);
    return result;
}

// True only when the bytes are a mark and nothing else. OpenText uses this to tell an empty text
// from a failed conversion.
bool IsByteOrderMark(std::string_view bytes) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the zero bytes inside the UTF-32 marks; as plain C strings they would
    // end at the first zero.
    for (std::string_view mark :
         {"\xEF\xBB\xBF"sv, "\xFF\xFE"sv, "\xFE\xFF"sv, "\xFF\xFE\0\0"sv, "\0\0\xFE\xFF"sv})
        if (bytes == mark)
            return true;
    return false;
}

bool HasLineBreak(std::string_view text) {
    return std::memchr(text.data(), '\n', text.size()) != nullptr ||
           std::memchr(text.data(), '\r', text.size()) != nullptr;
}

// Appends the text as UTF-8; plain ASCII, nearly every line, is copied as it is.
void AppendUtf8(std::string& out, const wxString& text) {
    const wxStringCharType* chars = text.wx_str();
    const size_t length = text.length();
    size_t ascii = 0;
    // The cast to unsigned turns a negative unit, possible where the character type is signed,
    // into a large number, so it is not taken for ASCII.
    while (ascii < length && static_cast<uint32_t>(chars[ascii]) < 0x80)
        ++ascii;
    if (ascii == length) {
        const size_t start = out.size();
        out.resize(start + length);
        for (size_t i = 0; i < length; ++i)
            out[start + i] = static_cast<char>(chars[i]);
        return;
    }
    // One character outside ASCII sends the whole text through the conversion, not just the part
    // after it.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    out.append(utf8.data(), utf8.length());
}

// UTF-8 without a byte-order mark and without zero bytes: the text as it is.
bool IsPlainUtf8(std::string_view bytes) {
    if (bytes.empty())
        return true;
    const auto first = static_cast<unsigned char>(bytes.front());
    // These are the first bytes of the byte-order marks. 0xEF can also begin an ordinary
    // character; such a text merely takes the longer way through the converter.
    if (first == 0x00 || first == 0xEF || first == 0xFE || first == 0xFF)
        return false;
    if (bytes.find('\0') != std::string_view::npos)
        return false;
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; }))
        return true;
    // With no destination the converter only measures, which is enough to learn whether the bytes
    // are valid UTF-8.
    return wxMBConvStrictUTF8().ToWChar(nullptr, 0, bytes.data(), bytes.size()) != wxCONV_FAILED;
}

// The blanks the toolkit's Trim takes away: " \t\n\v\f\r".
bool IsBlank(char c) {
    // The range from '\t' to '\r' is 9 to 13 and takes in '\n', '\v' and '\f'.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The result points into the bytes passed in and is valid only as long as they are. Text made of
// blanks alone becomes empty.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

struct SResultText {
    const char* error;
    const char* suggestion;
};

// Indexed by the numeric value of EFileResult, so the entries must stay in the order of that
// enumeration, and a new result needs its entry at the matching position.
const SResultText kResultTexts[] = {
    {"Success", "Be happy"},
    {"File does exist", "Please choose another file name or delete the old file, and try again"},
    {"File does not exist", "Please check if file has been moved or renamed, and try again"},
    {"Unable to open file", "Please make sure that you have permissions to access the file, and try again"},
    {"File parse error", "Please make sure that this is a valid project file, and try again"},
    {"File write error",
     "Please make sure that you have sufficient permissions and diskspace, and try again"},
    {"Unsupported file format", "Please make sure that you are opening the correct file, and try again"},
    {"Unsupported file version", "Please make sure that you are using the correct version, and try again"},
    {"Parameter out of range",
     "Please make sure that the data values in the project file are valid, and try again"},
    {"Unknown or invalid parameter",
     "Please make sure that the data values in the project file are valid, and try again"},
    {"Obsolete beta project version",
     "This project file version is an obsolete beta version, and not supported anymore. Sorry. (^-^)"},
};

// Returns null for a code outside the table; both callers then show the bare number instead.
const SResultText* FindResultText(EFileResult result) {
    const auto code = static_cast<int32_t>(result);
    if (code < 0 || code >= static_cast<int32_t>(std::size(kResultTexts)))
        return nullptr;
    return &kResultTexts[code];
}

} // namespace

CProjectFile::CProjectFile(const wxString& fullPath) : m_path(fullPath) {}

// Nothing is flushed or committed here. Lines still in m_pending are dropped, so a written file
// has to be finished with Close.
CProjectFile::~CProjectFile() = default;

EFileResult CProjectFile::OpenForWriting(bool overwrite) {
    m_file = std::make_unique<Quarn::FileSystem::CAtomicFile>(m_path);
    const auto opened = m_file->Open(overwrite);
    // Taken before the switch, because the failing branches destroy m_file and its error with it.
    m_systemError = m_file->GetError();
    switch (opened) {
    case Quarn::FileSystem::CAtomicFile::kOk:
        m_openForWriting = true;
        m_writeFailed = false;
        m_pending.clear();
        // A block is flushed only after the line that fills it, so the buffer runs past
        // kWriteBlock by up to one line. The extra room avoids a reallocation for lines up to 4096
        // bytes.
        m_pending.reserve(kWriteBlock + 4096);
        return EFileResult::kSuccess;
    case Quarn::FileSystem::CAtomicFile::kExists:
        m_file.reset();
        return EFileResult::kFileExists;
    default:
        m_file.reset();
        return EFileResult::kOpenFailed;
    }
}

// Ends either mode, and does nothing but return success when no file is open. After writing, its
// result must be checked: only here is it known whether the file was stored.
EFileResult CProjectFile::Close() {
    EFileResult result = EFileResult::kSuccess;
    if (m_openForWriting) {
        // A single failed line anywhere since opening discards the whole file, so an incomplete
        // project is not committed.
        if (m_writeFailed || !Flush()) {
            m_file->Discard();
            result = EFileResult::kWriteError;
        } else {
            const auto stored = m_file->Commit();
            // The target can turn out to exist at this point even though opening succeeded, so the
            // commit reports that case separately.
            if (stored == Quarn::FileSystem::CAtomicFile::kExists)
                result = EFileResult::kFileExists;
            else if (stored != Quarn::FileSystem::CAtomicFile::kOk)
                result = EFileResult::kWriteError;
        }
        m_systemError = m_file->GetError();
        m_file.reset();
        m_pending.clear();
        m_pending.shrink_to_fit();
        m_openForWriting = false;
    }
    // The parser holds a pointer to m_text and therefore goes first.
    m_parser.reset();
    m_text = std::string();
    m_openForReading = false;
    return result;
}

EFileResult CProjectFile::OpenForReading() {
    const std::string path = NativePath(m_path);
    struct stat st;
    // A directory counts as not found, since fopen may succeed on one and fail only when it is
    // read.
    if (stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return EFileResult::kFileNotFound;
    if (st.st_size > kMaxFileSize)
        return EFileResult::kOpenFailed;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return EFileResult::kOpenFailed;
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    size_t got = 0;
    // The limit is checked again while reading because the file can grow after stat. If it stops
    // the loop, got is still above zero, whereas the normal end leaves it at zero; the test after
    // the loop relies on that.
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0 &&
           bytes.size() + got <= static_cast<size_t>(kMaxFileSize))
        bytes.append(chunk, got);
    const bool failed = std::ferror(file) != 0 || got > 0;
    std::fclose(file);
    if (failed)
        return EFileResult::kOpenFailed;
    return OpenText(std::move(bytes));
}

// Works on a copy, so the caller's bytes need not outlive the call.
EFileResult CProjectFile::OpenFromBytes(std::string_view bytes) {
    return OpenText(std::string(bytes));
}

EFileResult CProjectFile::OpenText(std::string bytes) {
    // A byte-order mark selects UTF-8, UTF-16 or UTF-32; without one the text
    // is UTF-8, and text that is not valid UTF-8 is taken as Latin-1. The
    // parser reads UTF-8, so any other text is turned into UTF-8 first.
    if (!IsPlainUtf8(bytes)) {
        wxConvAuto conv(wxFONTENCODING_ISO8859_1);
        const wxString text(bytes.data(), conv, bytes.size());
        // The converter reports failure as an empty string. That is an error unless there was
        // nothing to convert, as with a file holding only a byte-order mark, which opens as an
        // empty text.
        if (text.empty() && !bytes.empty() && !IsByteOrderMark(bytes))
            return EFileResult::kOpenFailed;
        const wxScopedCharBuffer utf8 = text.utf8_str();
        bytes.assign(utf8.data(), utf8.length());
    }
    m_text = std::move(bytes);
    // The parser is given the address of m_text, so the text must be in place first and stay
    // unchanged while the parser is in use.
    m_parser = std::make_unique<CLineParser>(&m_text);
    m_openForReading = true;
    return EFileResult::kSuccess;
}

void CProjectFile::IncreaseIndent() {
    m_indent = std::min(m_indent + 2, kMaxIndent);
}

void CProjectFile::DecreaseIndent() {
    m_indent = std::max(m_indent - 2, 0);
}

EFileResult CProjectFile::Write(std::string_view line) {
    return WriteLine({line});
}

EFileResult CProjectFile::Write(std::string_view key, const wxString& text) {
    std::string utf8;
    AppendUtf8(utf8, text);
    return WriteLine({key, " = ", utf8});
}

EFileResult CProjectFile::Write(std::string_view key, const char* text) {
    // A null pointer is written as an empty value, "key = ".
    return WriteLine({key, " = ", text ? text : ""});
}

// Failure is sticky: once a line is refused, m_writeFailed makes each later line fail too and
// Close discard the file. Callers may thus write many lines and rely on the result of Close.
EFileResult CProjectFile::WriteLine(std::initializer_list<std::string_view> parts) {
    // The line is put together where it goes and taken back when it may not stay.
    const size_t start = m_pending.size();
    m_pending.append(static_cast<size_t>(m_indent), ' ');
    for (const std::string_view part : parts)
        m_pending.append(part);
    // Checked over indent, key and value together. A break inside any of them would come back as
    // two lines and put all following reads out of step.
    const bool broken = HasLineBreak(std::string_view(m_pending).substr(start));
    if (broken || !m_openForWriting || m_writeFailed) {
        m_pending.resize(start);
        m_writeFailed = true;
        return broken ? EFileResult::kInvalidParameter : EFileResult::kWriteError;
    }
    m_pending += '\n';
    if (m_pending.size() >= kWriteBlock && !Flush()) {
        m_writeFailed = true;
        return EFileResult::kWriteError;
    }
    return EFileResult::kSuccess;
}

// Empties the buffer even when writing fails, so the lines cannot be tried again; the callers must
// treat false as the loss of the file. Needs m_file to be open.
bool CProjectFile::Flush() {
    const bool written =
        m_file->Write(m_pending.data(), m_pending.size()) == Quarn::FileSystem::CAtomicFile::kOk;
    m_pending.clear();
    return written;
}

EFileResult CProjectFile::Write(std::string_view key, int64_t value) {
    NumberText::TBuffer digits;
    return WriteLine({key, " = ", NumberText::FormatInt64(value, digits)});
}

EFileResult CProjectFile::Write(std::string_view key, int32_t value) {
    return Write(key, static_cast<int64_t>(value));
}

EFileResult CProjectFile::Write(std::string_view key, uint32_t value) {
    // Values above 2147483647 are written as negative numbers: 4294967295 becomes "-1", which the
    // uint32_t Read turns back into 4294967295.
    return Write(key, static_cast<int32_t>(value));
}

EFileResult CProjectFile::Write(std::string_view key, bool value) {
    // The literals select the const char* overload, so no number formatting is involved.
    return Write(key, value ? "1" : "0");
}

EFileResult CProjectFile::Write(std::string_view key, double value) {
    NumberText::TBuffer digits;
    return WriteLine({key, " = ", NumberText::FormatFixed(value, digits)});
}

EFileResult CProjectFile::Write(std::string_view key, const SValue& value) {
    const double number = value.GetNumber();
    switch (value.GetType()) {
    case SValue::eBool:
        return Write(key, number != 0.0);
    case SValue::eUInt8:
    case SValue::eUInt16:
    case SValue::eInt32:
    case SValue::eReserved:
        // The fraction is dropped toward zero, so 3.9 is written as "3".
        return Write(key, static_cast<int32_t>(Truncate(number)));
    case SValue::eUInt32:
        // Unlike the plain uint32_t overload, this writes the unsigned digits, "4294967295" rather
        // than "-1", to match ParseUInt32 in the SValue Read.
        return Write(key, static_cast<int64_t>(static_cast<uint32_t>(Truncate(number))));
    case SValue::eFloat:
    case SValue::eDouble:
        return Write(key, number);
    case SValue::eString:
        return Write(key, value.GetText());
    default:
        // No line is written for such a type, yet the file is marked as failed, since the reader
        // would miss the row.
        m_writeFailed = true;
        return EFileResult::kWriteError;
    }
}

EFileResult CProjectFile::Read(std::string_view expectedLine) {
    if (!m_parser)
        return EFileResult::kParseError;
    // Only the line from the file is trimmed, which makes its indentation irrelevant; expectedLine
    // must be passed without blanks around it. The line is used up even when it does not match.
    return TrimBlanks(m_parser->GetNextLineBytes()) == expectedLine ? EFileResult::kSuccess
                                                                    : EFileResult::kParseError;
}

// Takes one line and splits it at the first "=". For the key "name", the line "  name = a=b "
// gives "a=b". On failure value is left untouched.
EFileResult CProjectFile::ReadValue(std::string_view key, std::string_view& value) {
    if (!m_parser)
        return EFileResult::kParseError;
    const std::string_view line = m_parser->GetNextLineBytes();
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || TrimBlanks(line.substr(0, equals)) != key)
        return EFileResult::kParseError;
    // The value is everything after the first "=", so a text keeps an "=" of
    // its own; blanks at both ends are not part of it.
    const std::string_view rest = line.substr(equals + 1);
    // A line that ends at the "=" is an error, while a blank after it gives an empty value. The "
    // = " put in by WriteLine keeps that blank, so empty texts can be read back.
    if (rest.empty())
        return EFileResult::kParseError;
    value = TrimBlanks(rest);
    return EFileResult::kSuccess;
}

template <typename T, typename TConvert>
EFileResult CProjectFile::ReadConverted(std::string_view key, T& target, TConvert convert) {
    std::string_view value;
    const EFileResult result = ReadValue(key, value);
    if (result == EFileResult::kSuccess)
        target = convert(value);
    return result;
}

EFileResult CProjectFile::Read(std::string_view key, wxString& text) {
    return ReadConverted(key, text, CLineParser::Decode);
}

EFileResult CProjectFile::Read(std::string_view key, int64_t& value) {
    return ReadConverted(key, value, NumberText::ParseInt64);
}

EFileResult CProjectFile::Read(std::string_view key, int32_t& value) {
    return ReadAndAssign<int64_t>(*this, key, [&](int64_t wide) { value = static_cast<int32_t>(wide); });
}

EFileResult CProjectFile::Read(std::string_view key, uint32_t& value) {
    return ReadAndAssign<int64_t>(*this, key, [&](int64_t wide) { value = static_cast<uint32_t>(wide); });
}

EFileResult CProjectFile::Read(std::string_view key, uint16_t& value) {
    return ReadAndAssign<int64_t>(*this, key, [&](int64_t wide) { value = static_cast<uint16_t>(wide); });
}

EFileResult CProjectFile::Read(std::string_view key, bool& value) {
    // Only the number 1 reads as true; 0 and other numbers read as false.
    return ReadAndAssign<int64_t>(*this, key, [&](int64_t wide) { value = wide == 1; });
}

EFileResult CProjectFile::Read(std::string_view key, double& value) {
    return ReadConverted(key, value, NumberText::ParseDouble);
}

EFileResult CProjectFile::Read(std::string_view key, float& value) {
    return ReadAndAssign<double>(*this, key, [&](double wide) {
        // Passing through an SValue of type eFloat gives the same number as reading a float row of
        // a parameter map.
        value = static_cast<float>(SValue(SValue::eFloat, wide).GetNumber());
    });
}

// The type that value already has decides how the text is parsed, so the caller must pass one of
// the wanted type, as ReadRow does with a copy of the default.
EFileResult CProjectFile::Read(std::string_view key, SValue& value) {
    const SValue::EType type = value.GetType();
    // Tested before ReadValue, so an unusable type does not use up a line. The comparison depends
    // on the order of the enumerators.
    if (type < SValue::eBool || type > SValue::eString)
        return EFileResult::kParseError;
    std::string_view text;
    const EFileResult result = ReadValue(key, text);
    if (result != EFileResult::kSuccess)
        return result;
    switch (type) {
    case SValue::eString:
        value = SValue(CLineParser::Decode(text));
        break;
    case SValue::eUInt32:
        value = SValue(type, NumberText::ParseUInt32(text));
        break;
    case SValue::eFloat:
    case SValue::eDouble:
        value = SValue(type, NumberText::ParseDouble(text));
        break;
    default:
        value = SValue(type, static_cast<double>(NumberText::ParseInt64(text)));
        break;
    }
    return EFileResult::kSuccess;
}

EFileResult CProjectFile::WriteRow(const CParamMap& map, int32_t id) {
    return Write(map.GetAttributes(id).m_name, map.Get(id));
}

EFileResult CProjectFile::ReadRow(CParamMap& map, int32_t id) {
    // A row that does not apply to the file's version counts as read without taking a line, which
    // keeps the following rows in step. m_fileFormatVersion must therefore be set before any row
    // is read.
    if (!map.ValidateForRead(id, static_cast<EVersion>(m_fileFormatVersion)))
        return EFileResult::kSuccess;
    const SAttribute& row = map.GetAttributes(id);
    // Copied from the default for its type, which selects the parsing in Read.
    SValue value(row.m_default);
    const EFileResult result = Read(row.m_name, value);
    if (result != EFileResult::kSuccess)
        return result;
    // A refused value is replaced by the default, so the map holds a usable one, but the caller
    // still learns of it through kOutOfRange.
    if (map.Set(id, value) == CParamMap::kInvalid) {
        map.Set(id, row.m_default);
        return EFileResult::kOutOfRange;
    }
    return EFileResult::kSuccess;
}

// Covers the rows from first up to but not including end. An end beyond the table is cut off at
// the row count, and the first failure stops the walk.
EFileResult CProjectFile::WriteRows(const CParamMap& map, uint32_t first, uint32_t end) {
    for (uint32_t row = first; row < end && row < map.GetRowCount(); ++row) {
        const EFileResult result = WriteRow(map, map.GetRow(row).m_id);
        if (result != EFileResult::kSuccess)
            return result;
    }
    return EFileResult::kSuccess;
}

// Walks the table in the same order as WriteRows, which the line-by-line matching of keys depends
// on. Rows read before a failure stay in the map.
EFileResult CProjectFile::ReadRows(CParamMap& map, uint32_t first, uint32_t end) {
    for (uint32_t row = first; row < end && row < map.GetRowCount(); ++row) {
        const EFileResult result = ReadRow(map, map.GetRow(row).m_id);
        if (result != EFileResult::kSuccess)
            return result;
    }
    return EFileResult::kSuccess;
}

wxString CProjectFile::GetErrorString(EFileResult result) {
    const SResultText* text = FindResultText(result);
    // A code without an entry is shown by its number, so it can still be identified.
    return text ? wxString(text->error) : wxString::Format("Undefined error: %d", static_cast<int>(result));
}

wxString CProjectFile::GetSuggestionString(EFileResult result) {
    const SResultText* text = FindResultText(result);
    return text ? wxString(text->suggestion)
                : wxString::Format("Undefined error: %d", static_cast<int>(result));
}

} // namespace Project
