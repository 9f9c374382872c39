#pragma once

#include <wx/ffile.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace Quarn::RIFF {

// The bytes under the root of a chunk tree: a file on disk or a block of
// memory. Positions are absolute; every operation reports what it really did,
// so damaged files show up as short counts, never as reads outside the bytes.
class IByteStore {
public:
    virtual ~IByteStore() = default;

    virtual bool IsOpened() const = 0;
    virtual bool HasError() const = 0;
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    virtual int64_t Write(const void* data, int64_t count) = 0;
    virtual bool Seek(int64_t position) = 0;
    virtual int64_t Tell() const = 0;
    virtual int64_t Length() = 0;
    virtual void Flush() {}
};

// A file opened with a C library mode string ("rb", "wb", "w+b").
class CFileStore : public IByteStore {
public:
    CFileStore(const wxString& path, const char* mode);

    bool IsOpened() const override { return m_file.IsOpened(); }
    bool HasError() const override;
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* data, int64_t count) override;
    bool Seek(int64_t position) override;
    int64_t Tell() const override;
    int64_t Length() override;
    void Flush() override;

    // The error number left by a failed open (0 when the file opened).
    int GetOpenError() const { return m_openError; }

private:
    enum class ELastOp { kNone, kRead, kWrite };
    void SwitchTo(ELastOp op);

    wxFFile m_file;
    int m_openError = 0;
    ELastOp m_lastOp = ELastOp::kNone;
};

// Bytes held in memory; writing past the end grows the block.
class CMemoryStore : public IByteStore {
public:
    CMemoryStore() = default;
    CMemoryStore(const void* data, size_t size);

    bool IsOpened() const override { return true; }
    bool HasError() const override { return false; }
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* data, int64_t count) override;
    bool Seek(int64_t position) override;
    int64_t Tell() const override { return m_pos; }
    int64_t Length() override { return static_cast<int64_t>(m_bytes.size()); }

    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    int64_t m_pos = 0;
};

} // namespace Quarn::RIFF
