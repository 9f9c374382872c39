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

} // namespace Quarn::FileManager::View
