/*
 * Walks the codec's category iterator both to build the list texts and to find a category's
 * position, so an index from one function fits the list from the other as long as both keep that
 * order.
 */
#include "app/namemonitor/CategoryList.h"

void GetCategoryStrings(wxArrayString& strings) {
    strings.clear();
    for (auto it = Dufa::VeskSmp::CCatIterator::Begin(); it != Dufa::VeskSmp::CCatIterator::End(); ++it) {
        const Dufa::VeskSmp::SCatPair& pair = *it;
        wxString text = wxString::FromUTF8(Dufa::VeskSmp::GetMainCategoryName(pair.m_main, false));
        const std::string sub = Dufa::VeskSmp::GetSubCategoryName(pair.m_main, pair.m_sub, false);
        if (!sub.empty())
            text += " " + wxString::FromUTF8(sub);
        strings.push_back(text);
    }
}

uint32_t GetCategoryIndex(Dufa::VeskSmp::EMainCat category, uint8_t subCategory) {
    // Counts in step with the iterator; the first listed pair has index 0, so 0 cannot serve as
    // the value for not found.
    uint32_t index = 0;
    for (auto it = Dufa::VeskSmp::CCatIterator::Begin(); it != Dufa::VeskSmp::CCatIterator::End();
         ++it, ++index)
        if (static_cast<uint8_t>((*it).m_main) == static_cast<uint8_t>(category) &&
            (*it).m_sub == subCategory)
            return index;
    return 0xFFFFFFFF;
}
