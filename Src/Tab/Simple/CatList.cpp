/*
 * Builds the sorted category list once in the constructor and translates a position in it back to
 * the category's index.
 */
#include "Src/Tab/Simple/CatList.h"

#include "app/namemonitor/CategoryList.h"

#include <algorithm>

CCatList::CCatList() {
    wxArrayString names;
    GetCategoryStrings(names);
    if (const int undefined = names.Index("Undefined"); undefined != wxNOT_FOUND) {
        names.RemoveAt(undefined);
    }
    // Numbered before the sort, because afterwards the position alone would no longer lead back to
    // the category.
    for (size_t i = 0; i < names.size(); ++i) {
        m_entries.push_back({names[i], int(i)});
    }
    // Plain code-point order, so that capitals sort before small letters.
    std::sort(m_entries.begin(), m_entries.end(),
              [](const SCat& a, const SCat& b) { return a.m_name.compare(b.m_name) < 0; });
}

void CCatList::GetStrings(wxArrayString& strings) const {
    strings.Clear();
    for (const SCat& entry : m_entries) {
        strings.Add(entry.m_name);
    }
}

int CCatList::Selection2CatIndex(int position) const {
    // A choice without a selection gives wxNOT_FOUND, which is -1, and so ends up here too.
    if (position < 0 || size_t(position) >= m_entries.size()) {
        return 0;
    }
    return m_entries[position].m_catIndex;
}
