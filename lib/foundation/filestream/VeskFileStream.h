#pragma once

#include "lib/foundation/filestream/MetaData.h"
#include "lib/foundation/filestream/Stream.h"

#include <wx/wfstream.h>

#include <memory>

namespace Quarn::FileStream {

// How a container's checksum is tested: while opening, or only when it is asked for.
enum EVerify : int {
    EVerify_Open = 0,
    EVerify_Deferred = 1,
};

// The kind of container an instrument file was read from.
enum EStreamType : int {
    EStreamType_Plain = 0,
    EStreamType_TBIN = 1,
    EStreamType_TVSP = 2,
};

// What every instrument-file stream has: its path and the result of its last operation
// (EResult_Internal while it is being built).
class CVeskFileStreamBase {
public:
    explicit CVeskFileStreamBase(const wxString& path) : m_path(path) {}
    virtual ~CVeskFileStreamBase() = default;
    virtual EStreamType GetStreamType() const = 0;

    const wxString& GetFileName() const { return m_path; }
    EResult GetResult() const { return m_result; }
    void SetResult(EResult result) { m_result = result; }

private:
    wxString m_path;
    EResult m_result = EResult_Internal;
};

// An instrument file open for reading; positions are those of the whole file. The
// metadata record it fills is the caller's and must outlive the stream. The file can
// be closed between uses and opened again at the same position, so that many listed
// files hold no open handles.
class CVeskFileInputStreamBase : public Stream::IInput, public CVeskFileStreamBase {
public:
    CVeskFileInputStreamBase(const wxString& path, CMetaData& meta);

    bool IsOk() const override;
    unsigned long Read(void* buffer, unsigned long size) override;
    unsigned long LastRead() const override { return m_lastRead; }
    long long SetPos(long long pos) override;
    long long GetPos() const override;
    long long GetSize() const override;

    // Null while the file is closed.
    wxFFileInputStream* GetStream() { return m_stream.get(); }
    EResult Close();
    EResult Open();
    bool IsOpen() const;
    // The result when it is a failure, else the toolkit stream's state as a result.
    EResult GetLastError() const;
    // The toolkit stream's state as a result.
    EResult GetStreamError() const;

protected:
    CMetaData& Meta() { return m_meta; }
    // Fills name and date, the facts every reader takes from the file system.
    void SetNameAndDate();

private:
    std::unique_ptr<wxFFileInputStream> m_stream;
    long long m_savedPos = 0;
    unsigned long m_lastRead = 0;
    CMetaData& m_meta;
};

// A file without a container: its metadata comes from its name, size and date.
class CVeskFileInputStream : public CVeskFileInputStreamBase {
public:
    CVeskFileInputStream(const wxString& path, CMetaData& meta);
    EStreamType GetStreamType() const override { return EStreamType_Plain; }
};

} // namespace Quarn::FileStream
