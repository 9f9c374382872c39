#pragma once

#include "lib/foundation/riff/ByteStore.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>

// Chunked audio files: RIFF (little-endian, WAV) and IFF "FORM" (big-endian,
// AIFF). A tree of nodes shares one open file: the file at the root, chunks and
// forms below it. Every node addresses the file by absolute positions and seeks
// before each transfer, so siblings can be used in any order.
namespace Quarn::RIFF {

enum EEndian { Endian_kBig = 0, Endian_kLittle = 1 };
enum EAlignMode { AlignMode_kNone = 0, AlignMode_kWord = 1 };

// A chunk id: its four bytes in file order read as a little-endian word, so
// ids compare the same in either byte order ("fmt " is 0x20746D66).
constexpr uint32_t MakeId(const char (&text)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[3])) << 24;
}

// The four characters of an id in file order (bytes taken as Latin-1).
wxString Id2Str(uint32_t id);

// Base of every node. Positions count from the node's 8-byte header, so data
// position 0 is node position 8; the size is the node's extent, header included.
class CMedia {
public:
    explicit CMedia(CMedia* parent = nullptr) : m_parent(parent) {}
    CMedia(const CMedia&) = default;
    CMedia& operator=(const CMedia&) = default;
    virtual ~CMedia() = default;

    // Positioning, in data positions (node position - 8).
    virtual bool Seek(int64_t n) { return SeekData(n); }
    virtual int64_t Tell() const { return m_pos - 8; }
    bool SeekHdr() { return SeekData(-8); }
    bool SeekEnd() { return SeekData(m_size + (m_size & 1) - 8); }
    virtual bool SeekBeg() { return SeekData(4); }
    int64_t Skip(int64_t n);

    // Transfers at the node's position; word alignment adds the pad byte of an odd count.
    int Read(void* buffer, int count, EAlignMode mode);
    int Read_(void* buffer, int count) { return Read(buffer, count, AlignMode_kNone); }
    int ReadAt(int64_t offset, void* buffer, int count) { return RdAt(m_base + offset, buffer, count); }
    // Overwrites what lies inside the node and appends the rest, growing every enclosing node.
    int Write(const void* data, int count, EAlignMode mode);
    int Write_(const void* data, int count) { return Write(data, count, AlignMode_kNone); }
    int WriteAt(int64_t offset, const void* data, int count) { return WrAt(m_base + offset, data, count); }

    int64_t GetSize() const { return m_size - 8; }
    bool CanRead() const { return m_pos < m_size; }
    bool IsLocal() const { return m_parent == nullptr; }
    void SetParent(CMedia* parent);
    bool operator==(const CMedia& other) const {
        return m_base == other.m_base && m_pos == other.m_pos && m_size == other.m_size;
    }
    // Bytes the file holds from the node's position on (0 past its end).
    int64_t BytesAvailable();

    // The file work: a node hands it to its parent, the root does it.
    virtual int Rd(void* buffer, int count);
    virtual int RdAt(int64_t position, void* buffer, int count);
    virtual int Wr(const void* data, int count);
    virtual int WrAt(int64_t position, const void* data, int count);
    virtual int Ap(const void* data, int count);
    virtual int64_t Tl();
    virtual bool Sk(int64_t position);
    virtual int64_t FileLength();

    // Reports of a parser travel from node to parent up to the root.
    virtual void OnForm(uint32_t id, uint32_t size, uint32_t formType);
    virtual void OnChunk(uint32_t id, uint32_t size);

protected:
    bool SeekData(int64_t n) { return Sk(m_base + 8 + n); }

    CMedia* m_parent = nullptr;
    int64_t m_base = 0; // absolute position of the node's header
    int64_t m_pos = 0;  // from the base, header included
    int64_t m_size = 0; // extent from the base, header included

private:
    int Put(const uint8_t* data, int count);
};

// The root node: an open file (or a block of memory standing in for one).
class CFile : public CMedia {
public:
    CFile(const wxString& path, const char* mode);
    explicit CFile(std::unique_ptr<IByteStore> store);

    bool IsOpened() const { return m_store->IsOpened(); }
    bool HasError() const { return m_store->HasError(); }
    wxString GetErrorString() const;
    void Flush() { m_store->Flush(); }

    int Rd(void* buffer, int count) override;
    int RdAt(int64_t position, void* buffer, int count) override;
    int Wr(const void* data, int count) override;
    int WrAt(int64_t position, const void* data, int count) override;
    // Inserts at the file position: plain write at the end, else the tail moves on.
    int Ap(const void* data, int count) override;
    int64_t Tl() override { return m_store->Tell(); }
    bool Sk(int64_t position) override { return m_store->Seek(position); }
    int64_t FileLength() override { return m_store->Length(); }

private:
    std::unique_ptr<IByteStore> m_store;
    int m_openError = 0;
};

} // namespace Quarn::RIFF
