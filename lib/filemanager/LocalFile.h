#pragma once

// A file on the computer that may be downloaded into the instrument or was uploaded
// from it. Its header is read when first needed and kept; its checksum is computed
// only when somebody asks the metadata for it; its stream can be closed between uses
// and reopened. Local files are shared through CLocalFilePtr, whose count is a plain
// integer: references stay on the main thread.

#include "lib/foundation/filestream/MetaData.h"
#include "lib/foundation/filestream/VeskFileStream.h"
#include "lib/foundation/filesystem/File.h"

#include <cstdint>
#include <memory>

namespace Quarn::FileManager {

class CLocalFilePtr;

class CLocalFile : public FileSystem::CFile, public FileStream::CMetaData::ILazyCRC {
public:
    using EResult = FileStream::EResult;
    using EVerify = FileStream::EVerify;

    static CLocalFilePtr S_GetPtr();
    static CLocalFilePtr S_GetPtr(const wxString& path);

    ~CLocalFile() override;
    CLocalFile(const CLocalFile&) = delete;
    CLocalFile& operator=(const CLocalFile&) = delete;

    // Closes and forgets the stream, then removes the file from the disk.
    bool Remove() override;
    EResult LazyCRC_GetCRC(unsigned int* crc) override;

    // The metadata, read on first request (with the checksum deferred). It exists even
    // when the file could not be read; the result then tells why.
    FileStream::CMetaData& GetMetaData(EResult* result = nullptr);
    // The stream, opened. It is made anew when there is none, or when the checksum is
    // to be checked on opening and has not been settled yet.
    FileStream::CVeskFileInputStreamBase* Open(EResult* result, EVerify verify);
    // Reopens the kept stream; nothing happens without one or after a failure.
    EResult Open();
    // Closes the stream and keeps it for reopening.
    void Close();
    // Forgets stream and metadata.
    void Dispose();
    // Back to a file that was never read: also the last result and the checksum state.
    void Reset();

    EResult GetLastResult() const { return m_result; }
    wxString GetErrorString() const { return m_errorText; }
    // The failure as the user is told of it.
    wxString GetErrorStringLong() const;
    // What the file needs for as long as it is in use, such as the temporary folder it lies
    // in: let go with the file's last reference.
    void HoldWhileInUse(std::shared_ptr<const void> holder) { m_holder = std::move(holder); }

private:
    friend class CLocalFilePtr;

    CLocalFile() = default;
    explicit CLocalFile(const wxString& path) : FileSystem::CFile(path) {}

    void CreateStream(EVerify verify);

    std::unique_ptr<FileStream::CMetaData> m_meta;
    std::unique_ptr<FileStream::CVeskFileInputStreamBase> m_stream;
    EResult m_result = FileStream::EResult_Error;
    wxString m_errorText = "No error";
    bool m_crcSettled = false;
    int32_t m_refCnt = 0;
    // The checksum hook the stream gave the metadata, which this file stands in for.
    FileStream::CMetaData::ILazyCRC* m_streamHook = nullptr;
    std::shared_ptr<const void> m_holder;
};

// A shared reference to a local file; never empty. A default reference points at one
// process-wide file without a path, which no reference ever deletes.
class CLocalFilePtr {
public:
    CLocalFilePtr();
    explicit CLocalFilePtr(CLocalFile* file);
    CLocalFilePtr(const CLocalFilePtr& other);
    CLocalFilePtr& operator=(const CLocalFilePtr& other);
    ~CLocalFilePtr();

    CLocalFile* operator->() const { return m_file; }
    CLocalFile& operator*() const { return *m_file; }

private:
    friend class CLocalFile;
    struct SAdopt {};
    // Takes over the count the new file already has.
    CLocalFilePtr(CLocalFile* file, SAdopt) : m_file(file) {}

    void Release();

    CLocalFile* m_file;
};

} // namespace Quarn::FileManager
