#pragma once

#include <wx/string.h>

#include <cstdint>

namespace Quarn::FileManager::View {

// How the file lists turn the columns of a partition's files into text.
class IFormatter {
public:
    virtual ~IFormatter() = default;
    virtual wxString FormatEntry(uint32_t entry) const = 0;
    virtual wxString FormatCategory(uint32_t category) const = 0;
    virtual wxString FormatName(const wxString& name) const = 0;
    virtual wxString FormatExtra(const wxString& name) const = 0;
    virtual wxString FormatVersion(uint32_t version) const = 0;
    virtual wxString FormatSize(uint32_t size) const = 0;
};

// Answers the empty text for every column.
class CFormatDummy : public IFormatter {
public:
    wxString FormatEntry(uint32_t) const override { return wxString(); }
    wxString FormatCategory(uint32_t) const override { return wxString(); }
    wxString FormatName(const wxString&) const override { return wxString(); }
    wxString FormatExtra(const wxString&) const override { return wxString(); }
    wxString FormatVersion(uint32_t) const override { return wxString(); }
    wxString FormatSize(uint32_t) const override { return wxString(); }
};

inline const CFormatDummy s_formatDummy;

// How the views of one partition show its files and what they offer.
struct SConfig {
    const IFormatter* m_formatter = &s_formatDummy;
    bool m_showColDate = false;
    bool m_showColExtra = false;
    bool m_showColCategory = false;
    bool m_showColVersion = true;
    bool m_setCategory = false;
    bool m_setFocus = false;
    bool m_hasDeps = false;
    bool m_ftAbove4 = false;
    bool m_anyBankDownload = false;
    bool m_dazuzezoHack = false;
    bool m_secondPane = false;
    bool m_references = false;
    wxString m_entityName = "sound";
    wxString m_relatedName = "sound";
    wxString m_relatedNamePlural = "sounds";
    bool m_sampLibBankList = false;
    bool m_pianoBankList = false;
    bool m_subDeps = false;
    bool m_duplicate = false;
    bool m_transfer = true;
    bool m_duplicateNames = true;
};

} // namespace Quarn::FileManager::View
