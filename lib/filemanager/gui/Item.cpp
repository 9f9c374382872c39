#include "lib/filemanager/gui/Item.h"

namespace Quarn::FileManager::View {

CItem::CItem() = default;

CItem::CItem(const SFileSpec& spec, CFileListSort* sort, CFileListCtrl* list)
    : CFile(spec), m_sort(sort), m_list(list) {}

CItem::CItem(const CFile& file, CFileListSort* sort, CFileListCtrl* list)
    : CFile(file), m_empty(false), m_sort(sort), m_list(list) {}

CItem::CItem(const CItem& other)
    : CFile(other), m_empty(other.m_empty), m_isSpacer(other.m_isSpacer), m_hasSpacers(other.m_hasSpacers),
      m_spacerBaseBank(other.m_spacerBaseBank), m_spacerBaseEntry(other.m_spacerBaseEntry),
      m_sort(other.m_sort), m_list(other.m_list) {}

CItem& CItem::operator=(const CItem& other) {
    if (this != &other) {
        CFile::operator=(other);
        m_empty = other.m_empty;
        m_isSpacer = other.m_isSpacer;
        m_hasSpacers = other.m_hasSpacers;
        m_spacerBaseBank = other.m_spacerBaseBank;
        m_spacerBaseEntry = other.m_spacerBaseEntry;
        m_sort = other.m_sort;
        m_list = other.m_list;
        m_info.clear();
        m_infoValid = false;
    }
    return *this;
}

} // namespace Quarn::FileManager::View
