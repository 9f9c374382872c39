/*
 * Reads and writes the identifying header at offset 0 and the section with build numbers,
 * revision, flags and names. The header is checked in place, while the other section is searched
 * by tag. For the two older formats, reading the common section also creates the legacy resolver
 * that the map section later fills, so it belongs before the map. Those formats can also draw on
 * the file name: format 1 for names and revision, format 2 only for a missing revision.
 */
#include "lib/codec/vz1/SectionCommon.h"

#include "lib/codec/SampleName.h"
#include "lib/codec/vz1/DecodeLegacy.h"

namespace Quarn::Codec::VZ1 {

using namespace Dufa::VeskSmp;

namespace {

constexpr SSectionHeaders kCommonHeaders{kSecCommon_f1, kSecCommon_f2, kSecCommon_f3, kSecCommon_f3,
                                         kSecCommon_f4};

constexpr SSectionHeaders kVSMPHeaders{kSecVeskSmp_f1, kSecVeskSmp_f2, kSecVeskSmp_f3, kSecVeskSmp_f3,
                                       kSecVeskSmp_f4_Beta};

// Names and revision of an old file from its file name; placeholders tell which parts were found.
bool S_ParseFileName(EFormat format, const wxString& fileName, SCommonAttributes& common) {
    if (format != kFormat1 && format != kFormat2)
        return false;
    const wxString placeholder = "XXXXXXXX";
    // A value that is unchanged after the split marks a part the file name lacks, and the caller's
    // field for it is left alone.
    wxString parts[3] = {placeholder, placeholder, placeholder};
    uint32_t numbers[2] = {0xFFFFFFFF, 0xFFFFFFFF};
    if (!Util::SmpName_Split(fileName, parts[0], parts[1], parts[2], numbers[0], numbers[1]))
        return false;
    wxString* names[3] = {&common.m_name1, &common.m_name2, &common.m_name3};
    for (int i = 0; i < 3; ++i)
        if (parts[i] != placeholder)
            *names[i] = parts[i];
    if (numbers[1] != 0xFFFFFFFF)
        common.SetRevision(numbers[1]);
    return true;
}

// Bytes 128 to 255 of a name field are taken as Latin-1.
wxString FromLatin1(const std::string& text) {
    wxString result;
    // The unsigned loop variable keeps byte 0xE9 at 233; as a signed char it would be -23, and the
    // cast would give a huge code.
    for (unsigned char c : text)
        result += wxUniChar(static_cast<unsigned>(c));
    return result;
}

void ReadNames(const DOdiStream& stream, SCommonAttributes& common) {
    common.m_name1 = FromLatin1(CSectionCommon::S_ReadNameStr(stream));
    common.m_name2 = FromLatin1(CSectionCommon::S_ReadNameStr(stream));
    common.m_name3 = FromLatin1(CSectionCommon::S_ReadNameStr(stream));
}

void WriteNames(DOdiStream& stream, const SCommonAttributes& common) {
    CSectionCommon::S_WriteNameStr(stream, common.m_name1);
    CSectionCommon::S_WriteNameStr(stream, common.m_name2);
    CSectionCommon::S_WriteNameStr(stream, common.m_name3);
}

} // namespace

const SSectionHeader& CSectionVSMP::GetHdr(const SCodec& codec) const {
    return S_GetHdr(kVSMPHeaders, codec);
}

void CSectionVSMP::Write(const SCodec& codec, const SMetric& metric, DOdiStream& stream) const {
    CScopedSectionWriter writer(codec, metric, GetHdr(codec), stream);
    // The two older formats keep an empty body: tag and version alone identify them.
    if (IsDecodeMetaDataEnabled(codec)) {
        stream.PutU16(metric.m_id);
        stream.PutU16(static_cast<uint32_t>(codec.m_revision));
    }
}

unsigned CSectionVSMP::Read(const SCodec& codec, const SMetric& metric, const DOdiStream& stream) {
    CSectionIterator it(codec.m_format, stream);
    const SSectionHeader& expected = GetHdr(codec);
    // Tests the header that the iterator's constructor has read. Seek would begin with the next
    // section and never see this one.
    if (it.GetTag() != expected.m_tag)
        return kSecAbsent;
    if (it.GetVersion() != expected.m_version)
        return kSecVersionNotAccepted;
    if (IsDecodeMetaDataEnabled(codec)) {
        // A file for another metric is refused with the version result, before its size is looked
        // at. The codec revision that follows is read and dropped.
        if (stream.GetU16() != metric.m_id)
            return kSecVersionNotAccepted;
        stream.GetU16();
    }
    return it.GetSize() != expected.m_size || !it.IsInside() ? kSecSizeDiffers : kSecRead;
}

const SSectionHeader& CSectionCommon::GetHdr(const SCodec& codec) const {
    return S_GetHdr(kCommonHeaders, codec);
}

void CSectionCommon::Write(const SCodec& codec, const SMetric& metric, DOdiStream& stream) const {
    CScopedSectionWriter writer(codec, metric, GetHdr(codec), stream);
    const SCommonAttributes& common = GetA().GetCommon();
    switch (codec.m_format) {
    case kFormat3:
    case kFormat4:
        stream.PutU8(common.GetTranscodeApp());
        stream.PutU16(common.GetTranscodeBuild());
        stream.PutU24(static_cast<uint32_t>(common.GetEditorBuild()));
        stream.PutU24(common.GetRevision());
        stream.PutU8(common.m_flags);
        WriteNames(stream, common);
        break;
    case kFormat2:
        stream.PutU24(static_cast<uint32_t>(common.GetEditorVersion()));
        stream.PutU24(static_cast<uint32_t>(common.GetEditorBuild()));
        stream.PutU24(common.GetRevision());
        stream.PutU8(common.m_flags);
        stream.PutZeros(2);
        WriteNames(stream, common);
        break;
    case kFormat1:
        stream.PutU24(static_cast<uint32_t>(common.GetEditorVersion()));
        stream.PutU24(static_cast<uint32_t>(common.GetEditorBuild()));
        // Format 1 has no revision field; Read skips these 3 bytes and the 8 at the end. The body
        // is 18 bytes, a whole number of 3-byte words.
        stream.PutZeros(3);
        stream.PutU8(CDecodeLegacy::GetAllocMode(GetA().GetMap()));
        stream.PutZeros(2 + 6);
        break;
    default:
        break;
    }
}

unsigned CSectionCommon::Read(const SCodec& codec, const SMetric& metric, const DOdiStream& stream) {
    CSectionIterator it(codec.m_format, stream);
    if (const unsigned result = SeekVersion(it, kTagCommon, GetHdr(codec).m_version))
        return result;
    SCommonAttributes& common = GetA().AddCommon();
    const bool legacy = codec.m_format == kFormat1 || codec.m_format == kFormat2;
    // Must come before the switch: the format 1 case stores its allocator mode in this object.
    if (legacy)
        CDecodeLegacy::S_Create(codec);
    CScopedSectionReader reader(metric, stream, it.GetSize());
    switch (codec.m_format) {
    case kFormat3:
    case kFormat4:
        common.m_transcode.m_app = stream.GetU8();
        common.m_transcode.m_build = stream.GetU16();
        common.m_editorBuild = static_cast<int32_t>(stream.GetU24());
        common.SetRevision(stream.GetU24());
        common.m_flags = stream.GetU8();
        ReadNames(stream, common);
        break;
    case kFormat2: {
        common.m_editorVersion = static_cast<int32_t>(stream.GetU24());
        common.m_editorBuild = static_cast<int32_t>(stream.GetU24());
        common.SetRevision(stream.GetU24());
        common.m_flags = stream.GetU8();
        stream.GetU16();
        ReadNames(stream, common);
        // The file name is parsed into a scratch object so that its name parts cannot replace
        // those just read; only the revision is taken, and only when the stored one is 0.
        SCommonAttributes scratch;
        if (common.GetRevision() == 0 && S_ParseFileName(codec.m_format, m_fileName, scratch) &&
            scratch.GetRevision() != 0)
            common.SetRevision(scratch.GetRevision());
        break;
    }
    case kFormat1:
        common.m_editorVersion = static_cast<int32_t>(stream.GetU24());
        common.m_editorBuild = static_cast<int32_t>(stream.GetU24());
        stream.GetU24();
        CDecodeLegacy::S_Get()->SetAllocMode(EAllocatorMode(stream.GetU8()));
        stream.GetU16();
        stream.GetU24();
        stream.GetU24();
        // The section holds no names, so they come from the file name alone. The result is
        // ignored: a file name that cannot be split still gives a successful read.
        S_ParseFileName(codec.m_format, m_fileName, common);
        common.UseEmbeddedName(false);
        break;
    default:
        break;
    }
    return kSecRead;
}

void CSectionCommon::S_WriteNameStr(DOdiStream& stream, const wxString& name) {
    uint32_t written = 0;
    // Stops at 32 characters, which leaves room for at least one zero: a 5-character name is
    // followed by 28 zeros, a 40-character one is cut and followed by one.
    for (wxString::const_iterator c = name.begin(); c != name.end() && written < kNameFieldSize - 1;
         ++c, ++written) {
        const uint32_t code = (*c).GetValue();
        stream.PutU8(code > 127 ? '_' : code);
    }
    stream.PutZeros(kNameFieldSize - written);
}

std::string CSectionCommon::S_ReadNameStr(const DOdiStream& stream) {
    char field[kNameFieldSize] = {};
    for (uint32_t i = 0; i < kNameFieldSize - 1; ++i)
        field[i] = static_cast<char>(stream.GetU8());
    // The last byte is consumed but not kept, so field[32] stays 0 and ends the text whatever the
    // file holds there. All 33 bytes are read for a short name too, which keeps the next field in
    // step.
    stream.GetU8();
    return std::string(field);
}

} // namespace Quarn::Codec::VZ1
