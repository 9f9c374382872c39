#pragma once

#include "app/project/ParamIds.h"
#include "app/project/ParamMap.h"
#include "app/project/ParamObject.h"
#include "app/project/SFocus.h"

#include <cstdint>
#include <vector>

namespace Project {

class CMediaFile;
class CNote;
class CProject;
class CStroke;
class CZone;

template <> struct SParamTable<EParamFocus> {
    static constexpr const char* kName = "focus";
    static constexpr uint32_t kCount = 5;
    static const SAttribute s_attr[kCount];
};

// One selection list: ids without duplicates in the order they were added,
// and the ids of the last range addition, which the next range addition
// replaces (the user extending a range from one anchor).
class CSelection {
public:
    using const_iterator = std::vector<int32_t>::const_iterator;

    // Each change except a range addition forgets the last range.
    bool Add(int32_t id);
    // The last id is kept: a selection never becomes empty by removal.
    bool Remove(int32_t id);
    bool Set(const std::vector<int32_t>& ids);
    bool AddRange(const std::vector<int32_t>& ids);
    // Empties the list and its last range; true when it held any id.
    bool Clear();

    bool Contains(int32_t id) const;
    bool IsMulti() const { return m_ids.size() > 1; }
    const std::vector<int32_t>& GetIds() const { return m_ids; }
    const std::vector<int32_t>& GetLastRange() const { return m_lastRange; }
    const_iterator begin() const { return m_ids.begin(); }
    const_iterator end() const { return m_ids.end(); }

private:
    friend class CFocus;

    std::vector<int32_t> m_ids;
    std::vector<int32_t> m_lastRange;
};

// What the user works on: one focused note (key), zone, stroke and media
// file, and the selections of zones and of strokes. Every operation answers
// which of the five focus values changed, so the project can tell its views.
// The values are mirrored in a parameter map, so two foci compare like any
// other model object. The focus is not stored in the project file.
class CFocus {
public:
    // The focus values an operation changed.
    class CChange {
    public:
        enum EBit : uint32_t { kZone = 1, kStroke = 2, kNote = 4, kMedia = 8, kSelection = 16 };

        CChange() = default;
        explicit CChange(uint32_t bits) : m_bits(bits) {}
        CChange& operator|=(const CChange& other) {
            m_bits |= other.m_bits;
            return *this;
        }
        uint32_t GetBits() const { return m_bits; }
        bool IsChange() const { return m_bits != 0; }
        bool IsZone() const { return (m_bits & kZone) != 0; }
        bool IsStroke() const { return (m_bits & kStroke) != 0; }
        bool IsNote() const { return (m_bits & kNote) != 0; }
        bool IsMedia() const { return (m_bits & kMedia) != 0; }
        bool IsSelection() const { return (m_bits & kSelection) != 0; }
        void SetZone() { m_bits |= kZone; }
        void SetStroke() { m_bits |= kStroke; }
        void SetNote() { m_bits |= kNote; }
        void SetMedia() { m_bits |= kMedia; }
        void SetSelection() { m_bits |= kSelection; }

    private:
        uint32_t m_bits = 0;
    };

    enum ESelection : int32_t { kZones = 0, kStrokes = 1 };
    // Whether a change of the zone selection carries over to the zones' strokes.
    enum ERecurse : int32_t { kRecurse = 0, kNoRecurse = 1 };

    explicit CFocus(const CProject& project);
    CFocus(const CFocus&) = delete;
    CFocus& operator=(const CFocus&) = delete;

    int32_t GetZoneId() const { return m_zoneId; }
    int32_t GetId() const { return m_strokeId; }
    int32_t GetNoteId() const { return m_note; }
    int32_t GetMediaId() const { return m_mediaId; }
    // The focused object; the project's placeholder when nothing of that kind
    // is focused; null when the project no longer holds it.
    const CZone* GetZone() const;
    const CStroke* GetStroke() const;
    const CNote* GetNote() const;
    const CMediaFile* GetMedia() const;

    bool IsValid() const;
    bool IsValid_NoAssert() const { return IsValid(); }
    bool IsMediaValid() const;
    bool IsMediaOnly() const;
    bool IsStroke(int32_t id) const { return id == m_strokeId; }

    void GetFocus(SFocus* focus) const;
    CChange SetFocus(const SFocus& focus);

    // The parameter copy of the values only.
    const SValue& Get(EParamFocus p) const { return m_params.Get(static_cast<int32_t>(p)); }
    bool Set(EParamFocus p, const SValue& value);
    void Diff(const CFocus& other, std::vector<int32_t>& ids) const { m_params.Diff(other.m_params, ids); }
    static const char* S_GetName(EParamFocus p);

    // Moving the focus. A zone or stroke that is not selected collapses both
    // selections to the new zone and stroke.
    CChange SetFocus(const CZone& zone, const CStroke& stroke, int32_t note);
    CChange SetZone(const CZone& zone, int32_t note);
    CChange SetZone(int32_t zoneId);
    CChange SetStroke(int32_t strokeId);
    CChange SetNote(int32_t note);
    CChange SetMedia(int32_t mediaId);
    CChange SetFocusMediaOnly(int32_t mediaId);
    CChange SetFocusInvalid();

    // Selections. Adding a stroke selects its zone; a zone leaves the zone
    // selection with the last of its selected strokes; removing a zone removes its strokes.
    CChange Selection_Add(ESelection sel, int32_t id, ERecurse recurse);
    CChange Selection_Remove(ESelection sel, int32_t id);
    CChange Selection_Clear(ESelection sel);
    CChange Selection_Clear();
    // Empties the list and its last range only; true when it held any id.
    bool Selection_Clear_(ESelection sel);
    CChange Selection_Set(ESelection sel, const std::vector<int32_t>& ids);
    CChange Selection_AddRange(ESelection sel, const std::vector<int32_t>& ids, ERecurse recurse);
    // Orders the zone selection by the zones' root keys.
    void Selection_Sort(bool ascending);
    void Selection_NotifyUpdate() { ++m_selectionCounter; }
    void Selection_Trace() const {}

    bool Selection_IsMulti(ESelection sel) const { return List(sel).IsMulti(); }
    bool Selection_Contains(ESelection sel, int32_t id) const { return List(sel).Contains(id); }
    const CSelection& Selection_Get(ESelection sel) const { return List(sel); }
    const std::vector<int32_t>& Get(ESelection sel) const { return List(sel).GetIds(); }
    CSelection::const_iterator Selection_CBegin(ESelection sel) const { return List(sel).begin(); }
    CSelection::const_iterator Selection_CEnd(ESelection sel) const { return List(sel).end(); }
    // The focused zone id for the zone selection, the focused stroke id for the stroke selection.
    int32_t GetFocus(ESelection sel) const { return sel == kZones ? m_zoneId : m_strokeId; }
    // The id before the given one; the id itself when it is first or not listed.
    int32_t Selection_GetPrev(ESelection sel, int32_t id) const;

private:
    const CSelection& List(ESelection sel) const {
        return sel == kZones ? m_zoneSelection : m_strokeSelection;
    }
    CSelection& List(ESelection sel) { return sel == kZones ? m_zoneSelection : m_strokeSelection; }

    // Stores the five values in the parameters; the bits of those that changed.
    CChange SetParams();
    // The selection rules without publishing; each raises the counter as its operation says.
    void AddToSelection(ESelection sel, int32_t id, ERecurse recurse);
    void RemoveFromSelection(ESelection sel, int32_t id);
    void ClearSelection(ESelection sel);
    // Reduces both selections to the focused zone and stroke.
    void CollapseSelections();

    const CProject& m_project;
    CParamMap m_params;
    int32_t m_mediaId = -1;
    int32_t m_zoneId = -1;
    int32_t m_note = -1;
    int32_t m_strokeId = -1;
    int32_t m_selectionCounter = -1;
    CSelection m_strokeSelection;
    CSelection m_zoneSelection;
};

} // namespace Project
