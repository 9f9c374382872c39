#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

class wxOutputStream;

namespace Quarn::FileManager::Format {

// Thrown (and kept as the last error) when the stream takes fewer bytes than offered.
enum EResult : uint32_t {
    EResult_kNoError = 0,
    EResult_kWriteError = 2,
};

// One small interface for writing tables: begin, rows of cells, end.
// A caller writes WriteBegin, then rows (WriteRowStart, cells, WriteRowEnd),
// then WriteEnd; the first row is the header row.
class CFormatStreamBase {
public:
    explicit CFormatStreamBase(wxOutputStream& stream) : m_stream(stream) {}
    CFormatStreamBase(const CFormatStreamBase&) = delete;
    CFormatStreamBase& operator=(const CFormatStreamBase&) = delete;

    virtual void WriteBegin() = 0;
    virtual void WriteEnd() = 0;
    virtual void WriteRowStart() = 0;
    virtual void WriteColumn(const wxString& text) = 0;
    virtual void WriteRowEnd() = 0;
    virtual void Write(const wxString& text) = 0;

    EResult GetLastError() const { return m_lastError; }

protected:
    // Writers are destroyed through their own type, never through this base.
    ~CFormatStreamBase() = default;

    // Writes every byte or sets the last error to EResult_kWriteError and throws it.
    void WriteBytes(const void* data, size_t count);

private:
    wxOutputStream& m_stream;
    EResult m_lastError = EResult_kNoError;
};

} // namespace Quarn::FileManager::Format
