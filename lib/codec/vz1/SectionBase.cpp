/*
 * Writes and walks the flat list of sections. A scoped writer emits a provisional header at once
 * and patches the size when it goes out of scope, so section code writes only its body. Reading
 * code builds an iterator, which rewinds to the start, seeks a tag and then wraps the body in a
 * scoped reader for bounds checks. All of them move the same stream position, so the order of
 * calls on it matters.
 */
#include "lib/codec/vz1/SectionBase.h"

namespace Quarn::Codec::VZ1 {

using namespace Dufa::VeskSmp;

namespace {
bool IsShortHdr(EFormat format) {
    return format == kFormat1 || format == kFormat2;
}
bool IsLongHdr(EFormat format) {
    return format == kFormat3 || format == kFormat4;
}
uint32_t Alignment(const SMetric& metric) {
    return static_cast<uint32_t>(metric.m_bytesPerWord);
}
} // namespace

// The lengths are 3 + 2 + 4 and 4 + 4 + 4 bytes. The 0 for other formats tells callers that there
// is no header to patch or look for.
uint32_t GetSectionHdrLen(EFormat format) {
    return IsShortHdr(format) ? 9 : IsLongHdr(format) ? 12 : 0;
}

bool IsDecodeMetaDataEnabled(const SCodec& codec) {
    return IsLongHdr(codec.m_format);
}

CScopedSectionWriter::CScopedSectionWriter(const SCodec& codec, const SMetric& metric,
                                           const SSectionHeader& hdr, DOdiStream& stream)
    : m_metric(metric), m_codec(codec), m_hdr(hdr), m_stream(&stream) {
    WriteHeader();
    m_bodyStart = stream.Tell();
}

CScopedSectionWriter::~CScopedSectionWriter() {
    if (GetSectionHdrLen(m_codec.m_format) == 0)
        return;
    // Runs also while an exception leaves the body unfinished; the stream's own failure to grow must
    // not escape a destructor.
    try {
        WritePadAlign();
        const uint32_t end = m_stream->Tell();
        // The size is the last 4 bytes of both header layouts, so it sits right before the body.
        // It is taken after padding and counts the pad bytes, which lets the iterator reach the
        // next header by adding it.
        m_stream->Seek(m_bodyStart - 4);
        m_stream->PutU32(end - m_bodyStart);
        m_stream->Seek(end);
    } catch (...) {
    }
}

void CScopedSectionWriter::WriteHeader() const {
    if (IsLongHdr(m_codec.m_format)) {
        m_stream->PutU32(m_hdr.m_tag);
        m_stream->PutU32(m_hdr.m_version);
        m_stream->PutU32(m_hdr.m_size);
    } else if (IsShortHdr(m_codec.m_format)) {
        m_stream->PutU24(m_hdr.m_tag);
        m_stream->PutU16(m_hdr.m_version);
        m_stream->PutU32(m_hdr.m_size);
    }
}

uint32_t CScopedSectionWriter::WritePadAlign() const {
    // Alignment counts from the start of the stream, not of the body. With 3-byte words and
    // position 20 the rest is 2 and one zero follows; at 21 none is added.
    const uint32_t rest = m_stream->Tell() % Alignment(m_metric);
    const uint32_t pad = rest ? Alignment(m_metric) - rest : 0;
    m_stream->PutZeros(pad);
    return pad;
}

CScopedSectionReader::CScopedSectionReader(const SMetric& metric, const DOdiStream& stream, uint32_t size)
    : m_metric(metric), m_stream(stream), m_size(size), m_start(stream.Tell()) {}

uint32_t CScopedSectionReader::BytesLeft() const {
    const uint64_t at = m_stream.Tell();
    // The 64-bit sum cannot wrap for a huge stored size. A position outside the body answers 0, so
    // any further non-empty request to Holds fails.
    const uint64_t end = uint64_t{m_start} + m_size;
    return at >= m_start && at <= end ? static_cast<uint32_t>(end - at) : 0;
}

uint32_t CScopedSectionReader::ReadExtensionVersion() const {
    // With words of 3 or 4 bytes padding is at most 3 bytes, so padding alone never reaches 5 and
    // is not mistaken for a version.
    return BytesLeft() >= 5 ? m_stream.GetU32() : 0;
}

void CScopedSectionReader::ReadPadAlign() const {
    const uint32_t rest = m_stream.Tell() % Alignment(m_metric);
    if (rest)
        for (uint32_t i = rest; i < Alignment(m_metric); ++i)
            m_stream.GetU8();
}

CSectionIterator::CSectionIterator(EFormat format, const DOdiStream& stream)
    : m_stream(stream), m_format(format), m_start(stream.Tell()), m_end(stream.GetSize()) {
    // Starting over from offset 0 lets a section be found wherever the previous read left the
    // stream.
    stream.Seek(0);
    Read_(m_hdr);
    m_bodyStart = stream.Tell();
}

bool CSectionIterator::Next() {
    // Counted from the body start rather than the stream position, so it holds however much of the
    // body was read. At the end the current header stays in place.
    const uint64_t next = uint64_t{m_bodyStart} + m_hdr.m_size;
    if (next >= m_end)
        return false;
    m_stream.Seek(static_cast<uint32_t>(next));
    Read_(m_hdr);
    m_bodyStart = m_stream.Tell();
    FixOldMapBug();
    return true;
}

bool CSectionIterator::IsAtEnd() const {
    return uint64_t{m_stream.Tell()} + m_hdr.m_size >= m_end;
}

bool CSectionIterator::Seek(uint32_t tag) {
    while (Next())
        if (m_hdr.m_tag == tag)
            return true;
    return false;
}

uint32_t CSectionIterator::Read_(SSectionHeader& hdr) const {
    if (IsLongHdr(m_format)) {
        hdr.m_tag = m_stream.GetU32();
        hdr.m_version = m_stream.GetU32();
        hdr.m_size = m_stream.GetU32();
    } else if (IsShortHdr(m_format)) {
        hdr.m_tag = m_stream.GetU24();
        hdr.m_version = m_stream.GetU16();
        hdr.m_size = m_stream.GetU32();
    }
    return hdr.m_size;
}

void CSectionIterator::FixOldMapBug() {
    if (m_format != kFormat1 || m_hdr.m_tag != kTagMap || m_hdr.m_version != 8)
        return;
    // 783 = global level and detune, 9 reserved bytes and 128 notes of 6 bytes.
    m_stream.Seek(m_bodyStart + 783);
    // Example: 10 strokes of 12 bytes after 786 leading bytes make 906, but the header says 936;
    // taking off 30 lets Next land on the following header.
    const uint32_t strokes = m_stream.GetU24();
    // A size too small for the correction is left as it stands; the map reader then finds it damaged.
    if (3 * strokes <= m_hdr.m_size)
        m_hdr.m_size -= 3 * strokes;
    m_stream.Seek(m_bodyStart);
}

const SSectionHeader& CSectionBase::S_GetHdr(const SSectionHeaders& headers, const SCodec& codec) {
    switch (codec.m_format) {
    case kFormat1:
        return headers.m_format1;
    case kFormat2:
        return headers.m_format2;
    case kFormat3:
        return codec.m_subFormat == kSubFormatA ? headers.m_format3A : headers.m_format3B;
    case kFormat4:
        return headers.m_format4;
    default:
        return headers.m_format3B;
    }
}

unsigned CSectionBase::Seek(CSectionIterator& it, const SSectionHeader& expected) {
    return SeekVersionRange(it, expected.m_tag, expected.m_version, expected.m_version, expected.m_size);
}

unsigned CSectionBase::SeekVersion(CSectionIterator& it, uint32_t tag, uint32_t version) {
    return SeekVersionRange(it, tag, version, version, SSectionHeader::kAnySize);
}

unsigned CSectionBase::SeekVersionRange(CSectionIterator& it, uint32_t tag, uint32_t lowest, uint32_t highest,
                                        uint32_t size) {
    uint32_t version = 0;
    return SeekVersionRange(it, tag, lowest, highest, size, version);
}

unsigned CSectionBase::SeekVersionRange(CSectionIterator& it, uint32_t tag, uint32_t lowest, uint32_t highest,
                                        uint32_t size, uint32_t& version) {
    if (!it.Seek(tag))
        return kSecAbsent;
    if (it.GetVersion() < lowest || it.GetVersion() > highest)
        return kSecVersionNotAccepted;
    if ((size != SSectionHeader::kAnySize && it.GetSize() != size) || !it.IsInside())
        return kSecSizeDiffers;
    // Only a full match sets the version; after a failure the caller's value is as it was.
    version = it.GetVersion();
    return kSecRead;
}

} // namespace Quarn::Codec::VZ1
