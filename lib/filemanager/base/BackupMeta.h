#pragma once

// The description file "meta.xml" at the root of every backup archive: which instrument
// the backup was made from and with which version of the manager. The backup feature writes
// it just before zipping and reads it after unzipping; the instrument models read it to
// learn how an archive's files are laid out.

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <memory>

class wxXmlDocument;
class wxXmlNode;

namespace Quarn::FileManager::Feature {

// The name of the description file of backups and bundles.
extern const wxString s_kMetaName;

namespace Backup {

extern const wxString kNodeBackup;

// The attributes of the root element, in the order they are written and read.
enum EField : uint32_t {
    kFieldFileVersion = 0,
    kFieldBackupFormatVersion,
    kFieldProductId,
    kFieldProductVersion,
    kFieldProductBuild,
    kFieldProductContentVersion,
    kFieldManagerVersion,
    kFieldManagerBuild,
    kFieldCnt,
};

extern const std::array<const char*, kFieldCnt> kTag;

class CMetaBase {
public:
    explicit CMetaBase(const wxString& path);
    ~CMetaBase();
    CMetaBase(const CMetaBase&) = delete;
    CMetaBase& operator=(const CMetaBase&) = delete;

protected:
    std::unique_ptr<wxXmlDocument> m_document;
    wxXmlNode* m_root = nullptr;
    wxString m_path;
    std::array<uint32_t, kFieldCnt> m_fields;
};

class CMetaOut : public CMetaBase {
public:
    // A document with an empty "backup" root of file version 1.
    explicit CMetaOut(const wxString& path);
    // Every field is set once: a second call would add a second attribute of that name.
    void Set(EField field, uint32_t value);
    bool Save();
};

class CMetaIn : public CMetaBase {
public:
    explicit CMetaIn(const wxString& path) : CMetaBase(path) {}
    // False for a file that does not load, a root other than "backup", a missing attribute
    // (the fields before it keep what they read) or a file version other than 1; then why,
    // when asked, says which in words.
    bool Load(wxString* why = nullptr);
    // 0xFFFFFFFF for a field Load did not reach.
    uint32_t Get(EField field) const { return m_fields[field]; }
};

} // namespace Backup

} // namespace Quarn::FileManager::Feature
