#include "lib/product/FileType.h"

#include <algorithm>

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

CFileSpec::CFileSpec(const CFileExtension& ext, const CFileType& type)
    : CFileSpec(ext, type, kNoVersion, kNoVersion, wxString()) {}

CFileSpec::CFileSpec(const CFileType& type) : CFileSpec(CFileExtension(type.GetString()), type) {}

CFileSpec::CFileSpec(const CFileExtension& ext, const CFileType& type, uint32_t versionMin,
                     uint32_t versionMax, const wxString& label)
    : m_ext(ext), m_type(type), m_label(label), m_versionMin(versionMin), m_versionMax(versionMax) {}

bool CFileSpec::IsVerOk(uint32_t version) const {
    return version <= m_versionMax && (version >= m_versionMin || m_versionMin == kNoVersion);
}

bool CFileSpec::IsExtOk(const CFileExtension& ext) const {
    return ext == CFileExtension::S_GetAllExtensions() || ext == m_ext;
}

bool CFileSpec::IsTypeOk(const CFileType& type) const {
    return type == CFileType::S_GetAllTypes() || type == m_type;
}

bool CFileSpecSampLib::IsVerOk(uint32_t version) const {
    return version == kNoVersion || CFileSpec::IsVerOk(version);
}

CFileSpecList::EResult CFileSpecList::GetSupported(const CFileExtension& ext) const {
    const bool found = std::any_of(begin(), end(), [&](const auto& spec) { return spec->IsExtOk(ext); });
    return found || ext == CFileExtension::S_GetAllExtensions() ? kSupported : kExtensionNotSupported;
}

CFileSpecList::EResult CFileSpecList::GetSupported(const CFileType& type) const {
    const bool found = std::any_of(begin(), end(), [&](const auto& spec) { return spec->IsTypeOk(type); });
    return found || type == CFileType::S_GetAllTypes() ? kSupported : kTypeNotSupported;
}

CFileSpecList::EResult CFileSpecList::GetSupported(const CFileType& type, uint32_t version) const {
    bool typeFound = false;
    for (const auto& spec : *this) {
        if (!spec->IsTypeOk(type))
            continue;
        if (spec->IsVerOk(version))
            return kSupported;
        typeFound = true;
    }
    return typeFound ? kVersionNotSupported : kTypeNotSupported;
}

const CFileSpec& CFileSpecList::GetFileSpec(const CFileType& type) const {
    static const CFileSpec s_placeholder(CFileExtension("xxxx"), CFileType(wxString("xxxx")));
    for (const auto& spec : *this)
        if (spec->IsTypeOk(type))
            return *spec;
    return s_placeholder;
}

CFileExtension CFileSpecList::GetCreateFileExtension(const CFileType& type, uint32_t version) const {
    for (const auto& spec : *this)
        if (spec->IsTypeOk(type) && spec->IsVerOk(version))
            return spec->GetExt();
    for (const auto& spec : *this)
        if (spec->IsTypeOk(type))
            return spec->GetExt();
    return m_items.empty() ? CFileExtension("none") : m_items.front()->GetExt();
}

bool CFileSpecList::Remove(const CFileSpec& spec) {
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [&](const auto& item) { return item->Equals(spec); });
    if (found == m_items.end())
        return false;
    m_items.erase(found);
    return true;
}

} // namespace Quarn::Product
