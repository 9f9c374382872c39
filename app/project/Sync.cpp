/*
 * Collects the changes of a transaction as a level and a list of items, and answers whether
 * something changed for the objects the holder cares about. The filter slot of the class either
 * settles the answer or says which id an item must carry. An event owns a copy of the set, so the
 * original may be gone when a queued event is handled.
 */
#include "app/project/Sync.h"

#include "app/project/SFocus.h"

#include <algorithm>

namespace Project {

wxDEFINE_EVENT(wxEVT_SYNC, CSyncEvent);

CSync::CFilter::CFilter() {
    // Relies on the order of EClass: items of the classes up to kPreset carry kIdNone and so match
    // at once.
    for (size_t cls = 0; cls < kClassCount; ++cls)
        m_ids[cls] = cls <= static_cast<size_t>(EClass::kPreset) ? kIdNone : kIdIgnore;
}

void CSync::CFilter::Set(const SFocus& focus) {
    GetId(EClass::kZone) = focus.m_zoneId;
    GetId(EClass::kStroke) = focus.m_strokeId;
    GetId(EClass::kNote) = focus.m_note;
    GetId(EClass::kMedia) = focus.m_mediaId;
}

CSync& CSync::operator=(const CSync& other) {
    if (this != &other) {
        m_level = other.m_level;
        m_items = other.m_items;
    }
    return *this;
}

void CSync::Add(ESync level) {
    m_level = std::max(m_level, level);
}

// An invalidated class stays invalidated; Flt_Focus and Flt_Ignore would overwrite it.
void CSync::Flt_Any(EClass cls) {
    int32_t& slot = m_filter.GetId(cls);
    if (slot != kIdInvalidate)
        slot = kIdAny;
}

void CSync::Flt_Invalidate() {
    for (size_t cls = 0; cls < kClassCount; ++cls)
        m_filter.GetId(static_cast<EClass>(cls)) = kIdInvalidate;
}

bool CSync::TestParam(EClass cls, int32_t param) const {
    // The level is tested before the filter, so at kAll even an ignored class answers true.
    if (IsAll())
        return true;
    const int32_t slot = m_filter.GetId(cls);
    if (slot == kIdInvalidate)
        return true;
    if (slot == kIdIgnore)
        return false;
    return std::any_of(m_items.begin(), m_items.end(), [&](const CSyncItem& item) {
        return item.GetClass() == cls && item.GetParam() == param && (slot == kIdAny || item.GetId() == slot);
    });
}

// The level plays no part here: kAll without a matching item still gives false, unless the class
// is invalidated.
bool CSync::TestAction(EClass cls, EAction action) const {
    const int32_t slot = m_filter.GetId(cls);
    if (slot == kIdInvalidate)
        return true;
    // A slot of -1 is compared like an id here: it matches items carrying -1.
    return std::any_of(m_items.begin(), m_items.end(), [&](const CSyncItem& item) {
        return item.GetClass() == cls && item.GetAction() == action &&
               (slot == kIdAny || item.GetId() == slot);
    });
}

wxString CSync::GetDebugString() const {
    switch (m_level) {
    case ESync::kNone:
        return "ESync::kNone";
    case ESync::kGraph:
        return "ESync::kGraph";
    default:
        return "ESync::kAll";
    }
}

CSyncEvent::CSyncEvent(const CProject* project, const CSync& sync)
    : wxEvent(-1, wxEVT_SYNC), m_project(project), m_sync(std::make_unique<CSync>(sync)) {}

CSyncEvent::CSyncEvent(const CSyncEvent& other)
    : wxEvent(other), m_project(other.m_project), m_sync(std::make_unique<CSync>(*other.m_sync)) {}

} // namespace Project
