#pragma once

#include "app/project/ParamIds.h"

#include <wx/event.h>
#include <wx/string.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Project {

class CProject;
struct SFocus;

// The level of a change set.
enum class ESync : int32_t {
    kNone = 0,  // only the items count
    kGraph = 1, // waveform graphs redraw as well; parameter tests are not affected
    kAll = 2,   // everything counts as changed
};

// The class of object a change speaks of; also the index of the filter slots.
enum class EClass : int32_t {
    kSystem = 0,
    kFocus = 1,
    kGlobal = 2,
    kPreset = 3,
    kZone = 4,
    kStroke = 5,
    kNote = 6,
    kMedia = 7,
};
inline constexpr size_t kClassCount = 8;

enum class EAction : int32_t {
    kEdit = 0,   // a parameter changed; the item names it
    kAdd = 1,    // the object was added
    kRemove = 2, // the object was removed
    kMove = 3,   // the object was moved to other keys
};

// How the end of a transaction delivers its change set.
enum class ESyncEvent : int32_t {
    kPost = 0,    // queued on the project, handled later by the event loop
    kProcess = 1, // handled before the ending call returns
};

// Item ids and filter slots share one value space; object ids are never negative.
inline constexpr int32_t kIdNone = -4;       // id of system, focus, global and preset items
inline constexpr int32_t kIdInvalidate = -3; // filter: every test of the class answers true
inline constexpr int32_t kIdAny = -2;        // filter: any object id matches
inline constexpr int32_t kIdIgnore = -1;     // filter: parameter tests answer false

// The name given to new projects and instruments; a constant, so tables built
// at start-up can use it whatever order static objects are made in.
inline constexpr char kDefaultInstrumentName[] = "Instrument";

// One change: what happened to which object, and which parameter for an edit.
class CSyncItem {
public:
    // Items of additions, removals and moves carry this in place of a parameter.
    static constexpr int32_t kNoParam = -1;

    CSyncItem(EClass cls, EAction action, int32_t id) : m_action(action), m_class(cls), m_id(id) {}
    explicit CSyncItem(EParamSystem p) : CSyncItem(EClass::kSystem, kIdNone, static_cast<int32_t>(p)) {}
    explicit CSyncItem(EParamFocus p) : CSyncItem(EClass::kFocus, kIdNone, static_cast<int32_t>(p)) {}
    explicit CSyncItem(EParamGlobal p) : CSyncItem(EClass::kGlobal, kIdNone, static_cast<int32_t>(p)) {}
    explicit CSyncItem(EParamPreset p) : CSyncItem(EClass::kPreset, kIdNone, static_cast<int32_t>(p)) {}
    CSyncItem(int32_t id, EParamZone p) : CSyncItem(EClass::kZone, id, static_cast<int32_t>(p)) {}
    CSyncItem(int32_t id, EParamStroke p) : CSyncItem(EClass::kStroke, id, static_cast<int32_t>(p)) {}
    CSyncItem(int32_t note, EParamNote p) : CSyncItem(EClass::kNote, note, static_cast<int32_t>(p)) {}
    CSyncItem(int32_t id, EParamMedia p) : CSyncItem(EClass::kMedia, id, static_cast<int32_t>(p)) {}

    EAction GetAction() const { return m_action; }
    EClass GetClass() const { return m_class; }
    int32_t GetId() const { return m_id; }
    int32_t GetParam() const { return m_param; }
    void Trace() const {}

private:
    CSyncItem(EClass cls, int32_t id, int32_t param)
        : m_action(EAction::kEdit), m_class(cls), m_id(id), m_param(param) {}

    EAction m_action;
    EClass m_class;
    int32_t m_id;
    int32_t m_param = kNoParam;
};

// The change set of one transaction: its level, the items in the order they
// were requested (duplicates stay) and a per-class filter that chooses which
// object ids the holder's questions are about.
class CSync {
public:
    class CFilter {
    public:
        // System, focus, instrument-wide and preset items match; zones, strokes,
        // notes and media are ignored until the holder chooses.
        CFilter();
        int32_t& GetId(EClass cls) { return m_ids[static_cast<size_t>(cls)]; }
        int32_t GetId(EClass cls) const { return m_ids[static_cast<size_t>(cls)]; }
        // The zone, stroke, note and media slots take the focused ids.
        void Set(const SFocus& focus);

    private:
        std::array<int32_t, kClassCount> m_ids;
    };

    CSync() = default;
    explicit CSync(ESync level) : m_level(level) {}
    CSync(const CSync& other) = default;
    // Takes the level and items, keeps this set's own filter.
    CSync& operator=(const CSync& other);

    void Add(const CSyncItem& item) { m_items.push_back(item); }
    // Raises the level; never lowers it.
    void Add(ESync level);

    ESync GetLevel() const { return m_level; }
    const std::vector<CSyncItem>& GetItems() const { return m_items; }
    bool IsEmpty() const { return m_items.empty(); }
    bool IsAll() const { return m_level == ESync::kAll; }
    bool IsGraph() const { return m_level == ESync::kGraph; }

    // Did this parameter change (for the objects the filter chooses)?
    bool operator[](EParamSystem p) const { return TestParam(EClass::kSystem, static_cast<int32_t>(p)); }
    bool operator[](EParamFocus p) const { return TestParam(EClass::kFocus, static_cast<int32_t>(p)); }
    bool operator[](EParamGlobal p) const { return TestParam(EClass::kGlobal, static_cast<int32_t>(p)); }
    bool operator[](EParamPreset p) const { return TestParam(EClass::kPreset, static_cast<int32_t>(p)); }
    bool operator[](EParamZone p) const { return TestParam(EClass::kZone, static_cast<int32_t>(p)); }
    bool operator[](EParamStroke p) const { return TestParam(EClass::kStroke, static_cast<int32_t>(p)); }
    bool operator[](EParamNote p) const { return TestParam(EClass::kNote, static_cast<int32_t>(p)); }
    bool operator[](EParamMedia p) const { return TestParam(EClass::kMedia, static_cast<int32_t>(p)); }

    bool IsEdit(EClass cls) const { return TestAction(cls, EAction::kEdit); }
    bool IsAdd(EClass cls) const { return TestAction(cls, EAction::kAdd); }
    bool IsRemove(EClass cls) const { return TestAction(cls, EAction::kRemove); }
    bool IsMove(EClass cls) const { return TestAction(cls, EAction::kMove); }

    void Flt_Any(EClass cls);
    void Flt_Ignore(EClass cls) { m_filter.GetId(cls) = kIdIgnore; }
    void Flt_Focus(EClass cls, int32_t id) { m_filter.GetId(cls) = id; }
    void Flt_Invalidate(EClass cls) { m_filter.GetId(cls) = kIdInvalidate; }
    void Flt_Invalidate();
    void Flt_Focus(const SFocus& focus) { m_filter.Set(focus); }
    const CFilter& GetFilter() const { return m_filter; }

    wxString GetDebugString() const;
    void Trace() const {}

private:
    bool TestParam(EClass cls, int32_t param) const;
    bool TestAction(EClass cls, EAction action) const;

    ESync m_level = ESync::kNone;
    std::vector<CSyncItem> m_items;
    CFilter m_filter;
};

// The toolkit event that carries a change set to the views.
class CSyncEvent : public wxEvent {
public:
    CSyncEvent(const CProject* project, const CSync& sync);
    CSyncEvent(const CSyncEvent& other);
    wxEvent* Clone() const override { return new CSyncEvent(*this); }

    const CSync& Get() const { return *m_sync; }
    const CProject* GetProject() const { return m_project; }
    int GetFlag() const { return static_cast<int>(m_sync->GetLevel()); }

private:
    const CProject* m_project;
    std::unique_ptr<CSync> m_sync;
};

wxDECLARE_EVENT(wxEVT_SYNC, CSyncEvent);

} // namespace Project
