/*
 * Writes and reads a small XML file whose root element carries one number per attribute. The
 * writer builds the element in memory, and nothing reaches the disk until it is saved. The reader
 * accepts a file only if every attribute in the tag table is present, so a writer has to set all
 * fields before saving.
 */
#include "lib/filemanager/base/BackupMeta.h"

#include "lib/foundation/xml/BoundedXml.h"

#include <wx/log.h>
#include <wx/xml/xml.h>

#include <cstdlib>

namespace Quarn::FileManager::Feature {

const wxString s_kMetaName = "meta.xml";

namespace Backup {

const wxString kNodeBackup = "backup";

// Indexed by EField: a tag moved without its enumerator would put numbers under the wrong names.
const std::array<const char*, kFieldCnt> kTag = {
    "file_version",  "backup_format_version",   "product_id",      "product_version",
    "product_build", "product_content_version", "manager_version", "manager_build"};

namespace {

constexpr uint32_t kFileVersion = 1;
// The file holds one element with eight numbers.
constexpr Xml::SLimits kLimits{.maxBytes = 64 << 10, .maxNodes = 64};

// The leading decimal number, kept in 32 bits as written ("-1" reads 0xFFFFFFFF); a text
// without one reads 0.
uint32_t ReadNumber(const wxString& text) {
    // Parsing in 64 bits keeps "4294967295" intact where long has 32 bits; it and "-1" both give
    // 0xFFFFFFFF.
    return static_cast<uint32_t>(std::strtoll(text.utf8_str().data(), nullptr, 10));
}

} // namespace

CMetaBase::CMetaBase(const wxString& path) : m_document(std::make_unique<wxXmlDocument>()), m_path(path) {
    m_fields.fill(0xFFFFFFFF);
}

CMetaBase::~CMetaBase() = default;

CMetaOut::CMetaOut(const wxString& path) : CMetaBase(path) {
    m_root = new wxXmlNode(wxXML_ELEMENT_NODE, kNodeBackup);
    // The document owns the node from here on; m_root is only a borrowed pointer to it.
    m_document->SetRoot(m_root);
    Set(kFieldFileVersion, kFileVersion);
}

void CMetaOut::Set(EField field, uint32_t value) {
    m_fields[field] = value;
    // Written as signed, 0xFFFFFFFF becomes "-1", which ReadNumber turns back into the same value.
    m_root->AddAttribute(kTag[field], wxString::Format("%d", static_cast<int32_t>(value)));
}

bool CMetaOut::Save() {
    wxLogNull quiet;
    return m_document->Save(m_path, 2);
}

bool CMetaIn::Load(wxString* why) {
    const auto refuse = [why](const wxString& text) {
        if (why)
            *why = text;
        return false;
    };
    // Silences wxWidgets' log messages until the function returns; the caller learns of a failure
    // through the result and why.
    wxLogNull quiet;
    wxString refusal;
    if (!Xml::LoadBounded(*m_document, m_path, kLimits, &refusal))
        return refuse(refusal);
    m_root = m_document->GetRoot();
    if (!m_root || m_root->GetName() != kNodeBackup)
        return refuse("its root element is not \"" + kNodeBackup + "\"");
    for (uint32_t field = 0; field < kFieldCnt; ++field) {
        wxString text;
        if (!m_root->GetAttribute(kTag[field], &text))
            return refuse(wxString::Format("its root element lacks \"%s\"", kTag[field]));
        m_fields[field] = ReadNumber(text);
    }
    // Checked after the loop, so a file refused for its version still has all its fields available
    // through Get.
    if (m_fields[kFieldFileVersion] != kFileVersion)
        return refuse(
            wxString::Format("its file version %u is not %u", m_fields[kFieldFileVersion], kFileVersion));
    return true;
}

} // namespace Backup

} // namespace Quarn::FileManager::Feature
