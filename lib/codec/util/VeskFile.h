#pragma once

#include "lib/codec/OdiStream.h"
#include "lib/foundation/filestream/DODIFileStream.h"
#include "lib/foundation/filestream/MetaData.h"
#include "lib/foundation/filesystem/AtomicFile.h"

#include <memory>
#include <vector>

namespace Quarn::Codec::Util {

// A sample file being written: the payload goes through the byte stream into a TBIN container. The
// container is written through an atomic replacement of the target, as every user file is, and takes
// the target's place only when it was closed complete: a failed or abandoned encode never leaves a
// partial file and never destroys the file it was meant to replace.
class DOdiOutputVeskFile : public DOdiStream {
public:
    DOdiOutputVeskFile(const wxString& path, const FileSystem::CFileType& type, unsigned headerVersion,
                       unsigned category);
    // Without a successful Close the temporary file is removed and the target left as it was.
    ~DOdiOutputVeskFile() override;

    bool IsOpened() const;
    uint32_t GetSize() const override;
    void WriteBuffer(const uint8_t* bytes, uint32_t count, uint32_t offset) override;
    uint32_t ReadBuffer(uint32_t, uint32_t, uint8_t*) const override { return 0; }
    // Writes what is pending, closes the container and puts it in the target's place; true when all of
    // that succeeded.
    bool Close();

private:
    // Bytes handed over in a row are held back and written together, a few large writes instead of one per
    // window of the stream.
    static constexpr uint32_t kPendingMax = 1u << 20;

    void Discard();
    // Writes the bytes held back.
    void Flush() const;
    void Write(const uint8_t* bytes, uint32_t count, uint32_t offset) const;

    FileSystem::CAtomicFile m_file;
    FileStream::CMetaData m_meta;
    std::unique_ptr<FileStream::DODIFileOutputStream> m_writer;
    std::unique_ptr<uint8_t[]> m_pending;
    mutable uint32_t m_pendingSize = 0;
    mutable uint32_t m_pendingAt = 0;
    mutable bool m_failed = false;
};

// A sample file opened for reading: its TBIN container, whose checksum is tested as the payload is read.
class DOdiInputVeskFile {
public:
    explicit DOdiInputVeskFile(const wxString& path) { Open(path); }

    bool Open(const wxString& path);
    bool IsOpened() const;
    uint32_t GetSize() const;
    // Reads count payload bytes at the current position; answers how many were read.
    uint32_t Get(uint8_t* bytes, uint32_t count);
    // The whole payload, or nothing when it cannot be read completely or fails the checksum.
    bool ReadPayload(std::vector<uint8_t>& payload);
    // The same in a memory stream; null when it cannot be read completely or fails the checksum.
    std::unique_ptr<DOdiStreamMemory> ReadPayload();

private:
    // Reads the whole payload into bytes (GetSize of them), testing the checksum on the way.
    bool ReadAll(uint8_t* bytes);

    FileStream::CMetaData m_meta;
    std::unique_ptr<FileStream::DODIFileInputStream> m_reader;
};

} // namespace Quarn::Codec::Util
