#pragma once

#include "lib/codec/Attributes.h"
#include "lib/codec/Codec.h"
#include "lib/codec/OdiStream.h"
#include "lib/codec/SectionHeaders.h"
#include "lib/codec/vz1/Metric.h"

#include <cstdint>

// The section framework of a sample file's payload: a flat sequence of sections, each a header (tag,
// version, body size) and a body zero-padded to the metric's bytes per word.
namespace Quarn::Codec::VZ1 {

// What a section read or a seek answers.
enum ESectionResult : unsigned {
    kSecRead = 0,
    kSecFormatNotHandled = 1,
    kSecVersionNotAccepted = 2,
    kSecAbsent = 3,
    // The size differs from the expected one, or the section does not hold what its body announces.
    kSecSizeDiffers = 4,
    kSecNoSuchStroke = 5,
};

// Generations 1 and 2: 24-bit tag, 16-bit version, 32-bit size (9 bytes); 3 and 4: 32-bit each (12 bytes).
uint32_t GetSectionHdrLen(Dufa::VeskSmp::EFormat format);
// Whether the generation carries a meta section.
bool IsDecodeMetaDataEnabled(const SCodec& codec);

// Writes a section's header at construction; the destructor pads the body and writes its true size.
class CScopedSectionWriter {
public:
    CScopedSectionWriter(const SCodec& codec, const SMetric& metric, const Dufa::VeskSmp::SSectionHeader& hdr,
                         DOdiStream& stream);
    ~CScopedSectionWriter();
    CScopedSectionWriter(const CScopedSectionWriter&) = delete;
    CScopedSectionWriter& operator=(const CScopedSectionWriter&) = delete;

    void WriteHeader() const;
    // Writes zero bytes up to the next multiple of the alignment; answers their number.
    uint32_t WritePadAlign() const;

private:
    const SMetric& m_metric;
    const SCodec& m_codec;
    const Dufa::VeskSmp::SSectionHeader& m_hdr;
    DOdiStream* m_stream;
    uint32_t m_bodyStart = 0;
};

// Made right after a header was read; the destructor skips to the alignment after the body.
class CScopedSectionReader {
public:
    CScopedSectionReader(const SMetric& metric, const DOdiStream& stream, uint32_t size);
    ~CScopedSectionReader() { ReadPadAlign(); }
    CScopedSectionReader(const CScopedSectionReader&) = delete;
    CScopedSectionReader& operator=(const CScopedSectionReader&) = delete;

    uint32_t BytesLeft() const;
    // Whether the rest of the body holds the given number of bytes.
    bool Holds(uint64_t bytes) const { return bytes <= BytesLeft(); }
    // A 32-bit extension version when at least 5 bytes are left, else 0.
    uint32_t ReadExtensionVersion() const;
    void ReadPadAlign() const;

private:
    const SMetric& m_metric;
    const DOdiStream& m_stream;
    uint32_t m_size;
    uint32_t m_start;
};

// Walks the section headers from the start of the payload. After construction and every successful
// Next the stream stands at the first byte of the current section's body.
class CSectionIterator {
public:
    CSectionIterator(Dufa::VeskSmp::EFormat format, const DOdiStream& stream);

    bool Next();
    bool IsAtEnd() const;
    // Calls Next until the current tag equals the given one.
    bool Seek(uint32_t tag);
    uint32_t GetTag() const { return m_hdr.m_tag; }
    uint32_t GetVersion() const { return m_hdr.m_version; }
    uint32_t GetSize() const { return m_hdr.m_size; }
    uint32_t Tell() const { return m_stream.Tell(); }
    // Offset of the current section's body and of the end of the payload.
    uint32_t GetBodyStart() const { return m_bodyStart; }
    uint32_t GetEnd() const { return m_end; }
    // Whether the current section's body lies within the payload.
    bool IsInside() const { return uint64_t{m_bodyStart} + m_hdr.m_size <= m_end; }
    uint32_t Read_(Dufa::VeskSmp::SSectionHeader& hdr) const;
    // First-generation map sections of version 8 count 3 bytes too many per stroke in their size.
    void FixOldMapBug();

private:
    const DOdiStream& m_stream;
    Dufa::VeskSmp::EFormat m_format;
    Dufa::VeskSmp::SSectionHeader m_hdr;
    uint32_t m_start;
    uint32_t m_end;
    uint32_t m_bodyStart = 0;
};

// The header a section has in each format generation. Generation 3 has two sub-formats; formats
// without a codec of their own take the header of its sub-format B.
struct SSectionHeaders {
    Dufa::VeskSmp::SSectionHeader m_format1;
    Dufa::VeskSmp::SSectionHeader m_format2;
    Dufa::VeskSmp::SSectionHeader m_format3A;
    Dufa::VeskSmp::SSectionHeader m_format3B;
    Dufa::VeskSmp::SSectionHeader m_format4;
};

class CSectionBase {
public:
    virtual ~CSectionBase() = default;
    virtual unsigned Read(const SCodec& codec, const SMetric& metric, const DOdiStream& stream) = 0;
    virtual void Write(const SCodec& codec, const SMetric& metric, DOdiStream& stream) const = 0;

    // Each finds the next section with the tag (never the one the iterator stands on) and tests only
    // that first one: 3 none, 2 version, 4 size (or a body beyond the payload), else 0.
    static unsigned Seek(CSectionIterator& it, const Dufa::VeskSmp::SSectionHeader& expected);
    // The entry of the codec's format generation in a section's table of headers.
    static const Dufa::VeskSmp::SSectionHeader& S_GetHdr(const SSectionHeaders& headers, const SCodec& codec);
    static unsigned SeekVersion(CSectionIterator& it, uint32_t tag, uint32_t version);
    static unsigned SeekVersionRange(CSectionIterator& it, uint32_t tag, uint32_t lowest, uint32_t highest,
                                     uint32_t size);
    static unsigned SeekVersionRange(CSectionIterator& it, uint32_t tag, uint32_t lowest, uint32_t highest,
                                     uint32_t size, uint32_t& version);
};

// A section of the whole sample file: a write object reads the attribute set, a read object fills it.
class CSectionGBase : public CSectionBase {
public:
    explicit CSectionGBase(const CAttributes& attributes)
        : m_attributes(const_cast<CAttributes*>(&attributes)), m_isWrStream(true) {}
    explicit CSectionGBase(CAttributes* attributes) : m_attributes(attributes), m_isWrStream(false) {}

    bool IsWrStream() const { return m_isWrStream; }
    bool IsRdStream() const { return !m_isWrStream; }
    const CAttributes& GetA() const { return *m_attributes; }
    CAttributes& GetA() { return *m_attributes; }

private:
    CAttributes* m_attributes;
    bool m_isWrStream;
};

} // namespace Quarn::Codec::VZ1
