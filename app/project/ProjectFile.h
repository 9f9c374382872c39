#pragma once

#include "app/project/Attribute.h"
#include "app/project/FileResult.h"
#include "app/project/LineParser.h"
#include "app/project/Value.h"

#include <wx/string.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace Quarn::FileSystem {
class CAtomicFile;
}

namespace Project {

class CParamMap;

// The project file's line writer and sequential line reader. The file is UTF-8
// text of nested named blocks ("document {" ... "}") and value lines
// ("key = value"), indented by two blanks per level.
//
// Writing never touches the target until Close: the lines are collected in
// memory and go in large blocks to a temporary file in the same folder, which
// Close moves over the target. An object destroyed without a successful Close
// leaves any previous file as it was.
//
// Reading takes the whole text in at OpenForReading (or from memory with
// OpenFromBytes) and then only moves forward: every Read expects exactly the
// next line, never skips or searches.
class CProjectFile {
public:
    explicit CProjectFile(const wxString& fullPath);
    ~CProjectFile();
    CProjectFile(const CProjectFile&) = delete;
    CProjectFile& operator=(const CProjectFile&) = delete;

    // kFileExists when the file exists and overwriting is not allowed; kOpenFailed
    // when the file cannot be created (or is read-only).
    EFileResult OpenForWriting(bool overwrite);
    // Finishes writing: kSuccess once the complete file has replaced the target,
    // kWriteError (target untouched) when any line failed or the file could not
    // be stored. After reading it only releases the text.
    EFileResult Close();

    // kFileNotFound, kOpenFailed (cannot read or decode), or kSuccess with the parser at the start.
    EFileResult OpenForReading();
    // The same over bytes in memory (the path is then only a name).
    EFileResult OpenFromBytes(std::string_view bytes);

    bool IsOpenForReading() const { return m_openForReading; }
    bool IsOpenForWriting() const { return m_openForWriting; }
    const wxString& GetFullPath() const { return m_path; }
    // The system's error number (errno) of a failed OpenForWriting or Close, 0 when none is known.
    int GetSystemError() const { return m_systemError; }

    // The version every version rule of reading uses.
    int32_t GetFileFormatVersion() const { return m_fileFormatVersion; }
    void SetFileFormatVersion(int32_t version) { m_fileFormatVersion = version; }

    void IncreaseIndent();
    void DecreaseIndent();

    // Keys and lines are UTF-8 bytes; those spelled out in the program are plain ASCII.
    // One line with the current indentation. A text holding a line break cannot
    // be stored in a line and is refused with kInvalidParameter.
    EFileResult Write(std::string_view line);
    EFileResult Write(std::string_view key, int64_t value);
    // Plain counters and identifiers; unsigned ones too are written as signed decimals.
    EFileResult Write(std::string_view key, int32_t value);
    EFileResult Write(std::string_view key, uint32_t value);
    EFileResult Write(std::string_view key, bool value);
    EFileResult Write(std::string_view key, double value);
    EFileResult Write(std::string_view key, float value) { return Write(key, static_cast<double>(value)); }
    EFileResult Write(std::string_view key, const wxString& text);
    // UTF-8 text.
    EFileResult Write(std::string_view key, const char* text);
    // By the value's kind; kWriteError for a value without kind.
    EFileResult Write(std::string_view key, const SValue& value);

    // The next line, trimmed, must equal the expected text; else kParseError.
    EFileResult Read(std::string_view expectedLine);
    // The next line must be "key = value"; the value is everything after the
    // separator, unchanged. On failure the target keeps its value.
    EFileResult Read(std::string_view key, wxString& text);
    EFileResult Read(std::string_view key, int64_t& value);
    EFileResult Read(std::string_view key, int32_t& value);
    EFileResult Read(std::string_view key, uint32_t& value);
    EFileResult Read(std::string_view key, uint16_t& value);
    // True exactly when the integer read is 1.
    EFileResult Read(std::string_view key, bool& value);
    EFileResult Read(std::string_view key, double& value);
    EFileResult Read(std::string_view key, float& value);
    // The target's kind (set beforehand) selects the conversion; the target is
    // replaced by a value of that kind. kParseError for a target without kind.
    EFileResult Read(std::string_view key, SValue& value);

    // The row rule. Writing: one value line with the row's key and value.
    // Reading: a row the file's version does not store is skipped and keeps
    // its value; otherwise the line is read with the row's kind and stored in
    // the map; a refused value resets the row to its default and gives kOutOfRange.
    EFileResult WriteRow(const CParamMap& map, int32_t id);
    EFileResult ReadRow(CParamMap& map, int32_t id);
    // The rows at positions first to end - 1 of the table, in table order.
    EFileResult WriteRows(const CParamMap& map, uint32_t first, uint32_t end);
    EFileResult ReadRows(CParamMap& map, uint32_t first, uint32_t end);

    static wxString GetErrorString(EFileResult result);
    static wxString GetSuggestionString(EFileResult result);

private:
    // Takes the text in, turned into UTF-8 when it is not, with the parser at its start.
    EFileResult OpenText(std::string bytes);
    // The value of the next line when it is "key = value", without blanks at
    // its ends; valid until the next read.
    EFileResult ReadValue(std::string_view key, std::string_view& value);
    // The converted value of the next line when it is "key = value"; on failure the target stays.
    template <typename T, typename TConvert>
    EFileResult ReadConverted(std::string_view key, T& target, TConvert convert);
    // One line of the given parts with the current indentation.
    EFileResult WriteLine(std::initializer_list<std::string_view> parts);
    // Hands the collected bytes to the file.
    bool Flush();

    int32_t m_fileFormatVersion = 0;
    int32_t m_indent = 0;
    bool m_openForReading = false;
    bool m_openForWriting = false;
    bool m_writeFailed = false; // a line was lost: Close must not store the file
    int m_systemError = 0;
    std::unique_ptr<Quarn::FileSystem::CAtomicFile> m_file;
    std::string m_pending; // UTF-8 lines not yet handed to the file
    wxString m_path;
    std::string m_text; // UTF-8
    std::unique_ptr<CLineParser> m_parser;
};

} // namespace Project
