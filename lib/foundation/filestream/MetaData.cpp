/*
 * Keeps the record of one instrument file, in which one marker value stands for whatever is
 * unknown, and fetches a missing checksum through a replaceable hook. New and reset records point
 * at the one shared default hook, which answers with that same marker. The record holds the hook
 * as a plain pointer and never deletes it.
 */
#include "lib/foundation/filestream/MetaData.h"

namespace Quarn::FileStream {

CDummyHook s_defaultHook;

EResult CDummyHook::LazyCRC_GetCRC(unsigned int* crc) {
    *crc = CMetaData::kUnknown;
    return EResult_Success;
}

CMetaData::CMetaData()
    : CMetaData(kUnknown, kUnknown, wxString(), kUnknown, kUnknown, FileSystem::CFileType(), wxDateTime(),
                kUnknown, kUnknown) {}

CMetaData::CMetaData(unsigned int bank, unsigned int entry, const wxString& name, unsigned int crc,
                     unsigned int size, const FileSystem::CFileType& type, const wxDateTime& date,
                     unsigned int version, unsigned int category)
    : m_bank(bank), m_entry(entry), m_name(name), m_crc(crc), m_size(size), m_type(type), m_date(date),
      m_version(version), m_category(category), m_hook(&s_defaultHook) {}

void CMetaData::Init() {
    m_name.clear();
    m_crc = m_size = m_version = m_category = kUnknown;
    m_type.Init();
    m_date = wxDateTime(static_cast<time_t>(0));
    m_hook = &s_defaultHook;
}

unsigned int CMetaData::GetCRC() const {
    if (m_crc != kUnknown)
        return m_crc;
    if (!m_hook)
        return kUnknown;
    // The answer goes straight into the mutable m_crc, so a known checksum is asked for once, an
    // unknown one again on the next call.
    m_hook->LazyCRC_GetCRC(&m_crc);
    return m_crc;
}

CMetaData::ILazyCRC* CMetaData::GetLazyCRC() const {
    return m_hook ? m_hook : &s_defaultHook;
}

} // namespace Quarn::FileStream
