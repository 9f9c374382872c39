/*
 * Wraps the toolkit's file stream for the instrument-file readers and translates its states into
 * result codes. A reader keeps two kinds of state: the result its constructor sets and the toolkit
 * stream's own state, and IsOk wants both good. Close drops the toolkit stream but remembers the
 * position, and Open restores it. While closed, reads deliver 0 bytes and position calls answer
 * -1, so no caller reaches a null stream through them.
 */
#include "lib/foundation/filestream/VeskFileStream.h"

#include "lib/foundation/filesystem/File.h"
#include "lib/foundation/filesystem/FileSystemFix.h"

#include <wx/log.h>

namespace Quarn::FileStream {

namespace {

std::unique_ptr<wxFFileInputStream> OpenForReading(const wxString& path) {
    // A folder would open like a file on some systems and then fail every read.
    if (FileSystem::Fix_DoesDirExist(path))
        return nullptr;
    wxLogNull quiet; // a file that cannot be opened is reported through the result
    return std::make_unique<wxFFileInputStream>(path, "rb");
}

} // namespace

CVeskFileInputStreamBase::CVeskFileInputStreamBase(const wxString& path, CMetaData& meta)
    : CVeskFileStreamBase(path), m_stream(OpenForReading(path)), m_meta(meta) {}

bool CVeskFileInputStreamBase::IsOk() const {
    return IsOpen() && m_stream->IsOk() && GetResult() == EResult_Success;
}

unsigned long CVeskFileInputStreamBase::Read(void* buffer, unsigned long size) {
    // Clearing the count first keeps LastRead from repeating an earlier read when this one is
    // skipped.
    m_lastRead = 0;
    if (IsOpen() && size > 0)
        m_lastRead = m_stream->Read(buffer, size).LastRead();
    return m_lastRead;
}

long long CVeskFileInputStreamBase::SetPos(long long pos) {
    if (!IsOpen() || pos < 0)
        return -1;
    return m_stream->SeekI(pos, wxFromStart);
}

long long CVeskFileInputStreamBase::GetPos() const {
    return IsOpen() ? m_stream->TellI() : -1;
}

long long CVeskFileInputStreamBase::GetSize() const {
    return IsOpen() ? m_stream->GetLength() : -1;
}

EResult CVeskFileInputStreamBase::Close() {
    if (!IsOpen())
        return EResult_Success;
    // The position must be taken before the file is closed, as Open seeks back to it.
    m_savedPos = m_stream->TellI();
    // Closing the file explicitly gives an answer to report, which destroying the stream would
    // not.
    const bool closed = m_stream->GetFile()->Close();
    m_stream.reset();
    return closed ? EResult_Success : EResult_StreamClose;
}

EResult CVeskFileInputStreamBase::Open() {
    if (IsOpen())
        return EResult_Success;
    m_stream = OpenForReading(GetFileName());
    if (!IsOpen())
        return EResult_StreamOpen;
    // On a failed seek the file stays open, so a further call to Open answers success without
    // seeking again.
    if (m_stream->SeekI(m_savedPos, wxFromStart) != m_savedPos)
        return EResult_StreamSeek;
    return EResult_Success;
}

// A toolkit stream object exists even when its file could not be opened, so both conditions are
// needed.
bool CVeskFileInputStreamBase::IsOpen() const {
    return m_stream && m_stream->GetFile()->IsOpened();
}

EResult CVeskFileInputStreamBase::GetLastError() const {
    // A stored failure wins, as it can say more than the stream knows, such as a checksum mismatch
    // in a file that reads well.
    return GetResult() != EResult_Success ? GetResult() : GetStreamError();
}

EResult CVeskFileInputStreamBase::GetStreamError() const {
    if (!IsOpen())
        return EResult_Stream;
    switch (m_stream->GetLastError()) {
    case wxSTREAM_NO_ERROR:
        return EResult_Success;
    case wxSTREAM_EOF:
        return EResult_StreamEOF;
    case wxSTREAM_READ_ERROR:
        return EResult_StreamRead;
    default:
        return EResult_Error;
    }
}

void CVeskFileInputStreamBase::SetNameAndDate() {
    m_meta.SetName(FileSystem::CFile(GetFileName()).GetName());
    m_meta.SetDate(FileSystem::Fix_GetModificationTime(GetFileName()));
}

CVeskFileInputStream::CVeskFileInputStream(const wxString& path, CMetaData& meta)
    : CVeskFileInputStreamBase(path, meta) {
    // The record is filled before the file is known to be open, so a file that cannot be read
    // still gets its name.
    SetNameAndDate();
    // A file that is not open has size -1, which the cast turns into 0xFFFFFFFF, the mark for
    // unknown.
    Meta().SetSize(static_cast<unsigned int>(GetSize()));
    Meta().SetBank(CMetaData::kUnknown);
    Meta().SetEntry(CMetaData::kUnknown);
    Meta().SetCategory(CMetaData::kUnknown);
    Meta().SetVersion(0);
    Meta().SetFileType(FileSystem::CFileType(FileSystem::CFile(path).GetExtension().GetString()));
    SetResult(IsOpen() && GetStream()->IsOk() ? EResult_Success : EResult_Stream);
}

} // namespace Quarn::FileStream
