#include "lib/codec/vz1/SectionProgram.h"

#include <vector>

namespace Quarn::Codec::VZ1 {

using namespace Dufa::VeskSmp;

const SSectionHeader& CSectionProgram::GetHdr(const SCodec&) const {
    return kSecProgram_f1;
}

void CSectionProgram::Write(const SCodec& codec, const SMetric& metric, DOdiStream& stream) const {
    if (codec.m_format != kFormat1 && codec.m_format != kFormat2)
        return;
    const SProgramAttributes& program = *GetA().GetProgram();
    CScopedSectionWriter writer(codec, metric, GetHdr(codec), stream);
    for (char c : program.m_name)
        stream.PutU8(static_cast<uint8_t>(c));
    stream.PutU24(program.m_type);
    stream.PutU24(static_cast<uint32_t>(program.m_date));
    stream.PutU24(static_cast<uint32_t>(program.m_srcLocation[0]));
    stream.PutU24(static_cast<uint32_t>(program.m_srcLocation[1]));
    stream.PutU24(static_cast<uint32_t>(program.m_category));
    stream.PutU24(static_cast<uint32_t>(program.m_dataVersion));
    stream.PutU24(static_cast<uint32_t>(program.m_data.size()));
    for (uint8_t b : program.m_data)
        stream.PutU8(b);
}

unsigned CSectionProgram::Read(const SCodec& codec, const SMetric& metric, const DOdiStream& stream) {
    if (codec.m_format == kFormat3 || codec.m_format == kFormat4)
        return kSecRead;
    if (codec.m_format != kFormat1 && codec.m_format != kFormat2)
        return kSecFormatNotHandled;
    CSectionIterator it(codec.m_format, stream);
    if (const unsigned result = Seek(it, GetHdr(codec)))
        return result;
    SProgramAttributes& program = GetA().AddProgram();
    CScopedSectionReader reader(metric, stream, it.GetSize());
    for (char& c : program.m_name)
        c = static_cast<char>(stream.GetU8());
    program.SetType(stream.GetU24());
    program.SetDate(static_cast<int32_t>(stream.GetU24()));
    const int32_t first = static_cast<int32_t>(stream.GetU24());
    program.SetSourceLocation(first, static_cast<int32_t>(stream.GetU24()));
    program.SetCategory(static_cast<int32_t>(stream.GetU24()));
    program.SetBinaryVersion(static_cast<int32_t>(stream.GetU24()));
    const uint32_t size = stream.GetU24();
    if (size > kMaxDataSize || !reader.Holds(size))
        return kSecSizeDiffers;
    std::vector<uint8_t> data(size);
    for (uint8_t& b : data)
        b = stream.GetU8();
    program.SetBinary(data.data(), size);
    return kSecRead;
}

} // namespace Quarn::Codec::VZ1
