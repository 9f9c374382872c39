#pragma once

#include "lib/foundation/riff/Media.h"

#include <memory>

namespace Quarn::RIFF {

// A chunk inside a parent node: 4 id bytes, a 32-bit length in the chunk's
// byte order, the data and a pad byte after an odd length.
class CChunk : public CMedia {
public:
    static constexpr uint32_t kIdRIFF = MakeId("RIFF");
    static constexpr uint32_t kIdLIST = MakeId("LIST");
    static constexpr uint32_t kIdFORM = MakeId("FORM");
    static constexpr uint32_t kIdAIFF = MakeId("AIFF");
    // The length field of a writer that could not know the length (one writing to a
    // stream, a recorder stopped before it wrote its sizes): the chunk holds the rest
    // of the file.
    static constexpr uint32_t kUnknownLength = 0xFFFFFFFF;

    // Reads the chunk at the parent's current position.
    CChunk(EEndian endian, CMedia* parent);
    // Creates a chunk for writing at the parent's current position.
    CChunk(EEndian endian, CMedia* parent, uint32_t id);
    CChunk(EEndian endian, CMedia* parent, uint32_t id, int64_t size);
    // An unattached chunk, placed later with WriteToMedia.
    CChunk(EEndian endian, uint32_t id);
    CChunk(EEndian endian, uint32_t id, int64_t size);
    CChunk(const CChunk&) = default;

    uint32_t GetChunkId() const { return m_id; }
    wxString GetChunkIdStr() const { return Id2Str(m_id); }
    bool IsForm() const { return IsFormId(m_id); }
    static bool IsFormId(uint32_t id);
    EEndian GetEndian() const { return m_endian; }
    // False when the file ended inside the header (or the form type).
    bool IsHeaderComplete() const { return m_headerComplete; }
    // Shrinks a chunk read from a file cut short (a crash, a full disk) to the bytes the
    // file holds, so that its data ends where the file does.
    void BoundByFile();
    // The data bytes the header gives: more than GetSize() when the file was cut short.
    int64_t GetStatedSize() const { return m_statedSize; }
    // Makes the chunk hold the rest of the file, for a length that was never written.
    void HoldRestOfFile();
    // A sound-data chunk of length 0 followed by no chunk of its form (formEnd: where the
    // form ends as its length has it) had its length never written: a recorder stopped
    // before it wrote its sizes leaves its frames there. It then holds the rest of the file.
    void TakeUnwrittenLength(int64_t formEnd);

    bool SeekBeg() override { return SeekData(0); }
    virtual void ReadFromMedia(CMedia* parent);
    virtual void WriteToMedia(CMedia* parent);

protected:
    void AttachForReading(CMedia* parent);
    void ReadHeader();
    // A chunk header at the position: four printable characters and a length that the
    // form ending at formEnd holds.
    bool IsChunkAt(int64_t position, int64_t formEnd);
    void WriteHeader();

    EEndian m_endian;
    uint32_t m_id = 0;
    uint32_t m_length = 0;
    bool m_headerComplete = false;
    int64_t m_statedSize = 0;
};

// A container chunk ("RIFF", "LIST", "FORM"): a form type and sub-chunks.
class CForm : public CChunk {
public:
    class Iterator;

    CForm(EEndian endian, CMedia* parent);
    CForm(EEndian endian, CMedia* parent, uint32_t formType, uint32_t id);
    CForm(EEndian endian, uint32_t formType, uint32_t id);

    uint32_t GetFormId() const { return m_formType; }
    wxString GetFormIdStr() const { return Id2Str(m_formType); }

    bool SeekBeg() override { return SeekData(4); }
    void ReadFromMedia(CMedia* parent) override;
    void WriteToMedia(CMedia* parent) override;

    Iterator Begin();
    Iterator End();

    void PushBack(CChunk& chunk);
    void PushFront(CChunk& chunk);
    void Insert(Iterator& at, CChunk& chunk);

protected:
    void ReadFormType();

    uint32_t m_formType = MakeId("    ");
};

// Walks the sub-chunks of a form in file order. It owns the current
// sub-chunk; containers among them come as CForm, so their type is known.
class CForm::Iterator {
public:
    enum EMode { Mode_kDescend = 0, Mode_kStepOver = 1 };

    Iterator() = default;
    Iterator(CForm* form, bool atEnd);
    Iterator(Iterator&&) noexcept = default;
    Iterator& operator=(Iterator&&) noexcept = default;

    CChunk& operator*() const { return *m_current; }
    CChunk* operator->() const { return m_current.get(); }
    bool operator!=(const Iterator& other) const { return m_current.get() != other.m_current.get(); }
    Iterator& operator++();
    // Mode_kDescend continues inside a container, depth-first; any other mode steps over it.
    void Advance(int mode);
    // The form, positioned at the current sub-chunk's header, so that a typed
    // chunk can be built on it at exactly that place.
    operator CMedia*();
    void Insert(CChunk& chunk);

private:
    void CreateCurrent();

    CForm* m_form = nullptr;
    std::unique_ptr<CChunk> m_current;
};

} // namespace Quarn::RIFF
