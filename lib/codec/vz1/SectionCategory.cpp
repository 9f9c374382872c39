/*
 * Stores and restores a sample's category in a layout that depends on the format. Format 1 writes
 * nothing and reads as a fixed default, format 2 adds three bytes and two length-prefixed texts,
 * and the later ones hold two bytes and zeros. Fields carry no tags, so Write and Read must keep
 * the same order.
 */
#include "lib/codec/vz1/SectionCategory.h"

#include <algorithm>

namespace Quarn::Codec::VZ1 {

using namespace Dufa::VeskSmp;

namespace {

constexpr SSectionHeaders kCategoryHeaders{kSecCategory_f1, kSecCategory_f2, kSecCategory_f3, kSecCategory_f3,
                                           kSecCategory_f3};

void PutText(DOdiStream& stream, const std::string& text) {
    // The cap also keeps the length within its single byte: a text of 70 characters is stored as
    // the number 64 and its first 64 characters.
    const uint32_t len =
        std::min<uint32_t>(static_cast<uint32_t>(text.size()), CSectionCategory::kMaxTextLen);
    stream.PutU8(len);
    for (uint32_t i = 0; i < len; ++i)
        stream.PutU8(static_cast<uint8_t>(text[i]));
}

// A length byte and that many characters; false when the section does not hold them.
bool GetText(const DOdiStream& stream, const CScopedSectionReader& reader, std::string& text) {
    const uint32_t len = stream.GetU8();
    // The length byte is already consumed, so this tests the characters alone: a length of 200
    // with 50 bytes left fails, and the text keeps its old value.
    if (!reader.Holds(len))
        return false;
    text.clear();
    for (uint32_t i = 0; i < len; ++i)
        text += static_cast<char>(stream.GetU8());
    return true;
}

} // namespace

const SSectionHeader& CSectionCategory::GetHdr(const SCodec& codec) const {
    return S_GetHdr(kCategoryHeaders, codec);
}

void CSectionCategory::Write(const SCodec& codec, const SMetric& metric, DOdiStream& stream) const {
    // Leaves before the writer exists, as its constructor would already emit a header, and before
    // the category is dereferenced; the other formats need one to be set.
    if (codec.m_format == kFormat1 || GetSectionHdrLen(codec.m_format) == 0)
        return;
    const SCategoryAttributes& category = *GetA().GetCategory();
    CScopedSectionWriter writer(codec, metric, GetHdr(codec), stream);
    if (codec.m_format == kFormat2) {
        stream.PutU8(ConvertCategoryMain7to5(category.m_mainCat));
        stream.PutU8(ConvertCategorySub7to5(category.m_mainCat, category.m_subCat));
        stream.PutU8(category.m_timbre);
        stream.PutU8(category.m_envelope);
        stream.PutU8(category.m_motion);
        PutText(stream, category.m_production);
        PutText(stream, category.m_origin);
    } else {
        stream.PutU8(category.m_mainCat);
        stream.PutU8(category.m_subCat);
        stream.PutZeros(2 + 4);
    }
}

unsigned CSectionCategory::Read(const SCodec& codec, const SMetric& metric, const DOdiStream& stream) {
    if (codec.m_format == kFormat1) {
        SCategoryAttributes& category = GetA().AddCategory();
        category.m_mainCat = kCatMisc;
        category.m_subCat = 0;
        return kSecRead;
    }
    CSectionIterator it(codec.m_format, stream);
    if (GetSectionHdrLen(codec.m_format) == 0)
        return kSecAbsent;
    if (const unsigned result = Seek(it, GetHdr(codec)))
        return result;
    SCategoryAttributes& category = GetA().AddCategory();
    CScopedSectionReader reader(metric, stream, it.GetSize());
    category.m_mainCat = EMainCat(stream.GetU8());
    category.m_subCat = stream.GetU8();
    if (codec.m_format == kFormat2) {
        category.m_timbre = stream.GetU8();
        category.m_envelope = stream.GetU8();
        category.m_motion = stream.GetU8();
        // By now the category has been added, so a damaged text leaves it with the fields read so
        // far.
        if (!GetText(stream, reader, category.m_production) || !GetText(stream, reader, category.m_origin))
            return kSecSizeDiffers;
    }
    return kSecRead;
}

} // namespace Quarn::Codec::VZ1
