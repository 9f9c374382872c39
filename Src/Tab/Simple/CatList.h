#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// The entries of the single page's category choice: every sample category but "Undefined",
// sorted by name, each with its index in the category table.
class CCatList {
public:
    struct SCat {
        wxString m_name;
        int m_catIndex;
    };

    CCatList();

    // Clears strings and appends every entry's name in list order.
    void GetStrings(wxArrayString& strings) const;
    // The category index of the entry at a position; 0 for a position outside the list.
    int Selection2CatIndex(int position) const;
    const std::vector<SCat>& GetEntries() const { return m_entries; }

private:
    std::vector<SCat> m_entries;
};
