#include "app/project/Zone.h"

#include "app/project/FileBlock.h"
#include "app/project/Project.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Project {

namespace {

constexpr int32_t kNoLowest = 16777215;
constexpr int32_t kNoHighest = -16777215;
// Relative strengths run from 1 (weakest take) to 32767 (strongest).
constexpr int32_t kRelStrengthTop = 32767;

int32_t RelStrength(const CStroke& stroke) {
    return stroke.Get(EParamStroke::m_relStrength).ToInt();
}

bool IsSet(const CStroke& stroke, EParamStroke p) {
    return stroke.Get(p).ToBool();
}

EFileResult WriteCountAndTime(CProjectFile& file, size_t count, const CModifiable& zone) {
    const EFileResult result = file.Write("m_strokes.size", static_cast<uint32_t>(count));
    return result == EFileResult::kSuccess ? zone.CModifiable::WriteTo(file) : result;
}

// Raises each take's relative strength, in take order, until no other take shares it;
// at the top of the range a take can rise no further and is left sharing its value.
void MakeRelStrengthsUnique(std::vector<int32_t>& rels) {
    for (int32_t& rel : rels)
        while (rel < 65535 && std::count(rels.begin(), rels.end(), rel) > 1)
            ++rel;
}

} // namespace

CZone::CZone(int32_t rootKey) {
    Set(EParamZone::m_rootKey, SValue(rootKey));
}

CZone::CZone(const CZone& other) : TplParamObject(other), m_id(other.m_id) {
    m_strokes.reserve(other.m_strokes.size());
    for (const auto& stroke : other.m_strokes)
        m_strokes.push_back(std::make_unique<CStroke>(*stroke));
}

CZone::~CZone() {
    m_strokes.clear();
}

int64_t CZone::Modify_GetTime() const {
    int64_t time = CModifiable::Modify_GetTime();
    for (const auto& stroke : m_strokes)
        time = std::max(time, stroke->Modify_GetTime());
    return time;
}

bool CZone::Modify_HasChanged() const {
    return CModifiable::Modify_HasChanged() ||
           std::any_of(m_strokes.begin(), m_strokes.end(),
                       [](const auto& stroke) { return stroke->Modify_HasChanged(); });
}

void CZone::Modify_SetChanged(bool changed) {
    CModifiable::Modify_SetChanged(changed);
    for (const auto& stroke : m_strokes)
        stroke->Modify_SetChanged(changed);
}

const CStroke* CZone::Stroke_GetFromId(int32_t id) const {
    for (const auto& stroke : m_strokes)
        if (stroke->GetId() == id)
            return stroke.get();
    return nullptr;
}

CStroke* CZone::Stroke_GetFromId(int32_t id) {
    return const_cast<CStroke*>(std::as_const(*this).Stroke_GetFromId(id));
}

CStroke* CZone::Stroke_Add(const CStroke& stroke) {
    m_strokes.push_back(std::make_unique<CStroke>(stroke));
    CStroke* added = m_strokes.back().get();
    added->Modify_SetChanged(true);
    Modify_SetChanged(true);
    return added;
}

bool CZone::Stroke_Remove(int32_t id) {
    const auto it = std::find_if(m_strokes.begin(), m_strokes.end(),
                                 [id](const auto& stroke) { return stroke->GetId() == id; });
    if (it == m_strokes.end())
        return false;
    m_strokes.erase(it);
    return true;
}

void CZone::Stroke_RemoveAll() {
    m_strokes.clear();
}

int32_t CZone::Stroke_EnabledCnt() const {
    return static_cast<int32_t>(std::count_if(m_strokes.begin(), m_strokes.end(), [](const auto& stroke) {
        return IsSet(*stroke, EParamStroke::m_isEnabled);
    }));
}

void CZone::Stroke_GetMinMaxStrength(int32_t& lowest, int32_t& highest) const {
    lowest = kNoLowest;
    highest = kNoHighest;
    for (const auto& stroke : m_strokes) {
        const int32_t strength = stroke->Get(EParamStroke::m_strength).ToInt();
        lowest = std::min(lowest, strength);
        highest = std::max(highest, strength);
    }
}

uint16_t CZone::S_GetRelativeStrength(int32_t lowest, int32_t highest, int32_t strength) {
    if (strength < lowest)
        return 0;
    if (strength > highest)
        return kRelStrengthTop + 1;
    // One strength for the whole zone: nothing to spread, and no division by zero.
    if (lowest == highest)
        return 1;
    const double span = static_cast<double>(highest) - lowest;
    return static_cast<uint16_t>(
        static_cast<int32_t>((static_cast<double>(strength) - lowest) * 32766.0 / span) + 1);
}

bool CZone::S_ZoneHigher(const CZone* a, const CZone* b) {
    return a->Get(EParamZone::m_rootKey).GetNumber() > b->Get(EParamZone::m_rootKey).GetNumber();
}

void CZone::Stroke_Sort() {
    const auto revisionsAt = [](const std::unique_ptr<CStroke>& stroke, uint64_t revision) {
        return stroke->GetParams().GetRevision() == revision;
    };
    if (std::equal(m_strokes.begin(), m_strokes.end(), m_sortedRevisions.begin(), m_sortedRevisions.end(),
                   revisionsAt))
        return;

    const auto takeLess = [](const auto& a, const auto& b) {
        return CStroke::S_IsTakeLessThan(a.get(), b.get());
    };
    bool changed = !std::is_sorted(m_strokes.begin(), m_strokes.end(), takeLess);
    if (changed)
        std::sort(m_strokes.begin(), m_strokes.end(), takeLess);

    int32_t lowest = 0;
    int32_t highest = 0;
    Stroke_GetMinMaxStrength(lowest, highest);

    // Every value is worked out first and stored once, so a take whose values
    // end as they were is not touched.
    std::vector<int32_t> rels(m_strokes.size());
    std::vector<uint16_t> tops(m_strokes.size());
    // The band of each take reaches half-way up to the previous take of its kind.
    std::array<int32_t, kStrokeTypeCount> previous;
    previous.fill(kRelStrengthTop);
    for (size_t i = 0; i < m_strokes.size(); ++i) {
        const CStroke& stroke = *m_strokes[i];
        const int32_t current =
            IsSet(stroke, EParamStroke::m_relStrengthEdited)
                ? RelStrength(stroke)
                : S_GetRelativeStrength(lowest, highest, stroke.Get(EParamStroke::m_strength).ToInt());
        const int32_t type =
            std::clamp(stroke.Get(EParamStroke::m_strokeType).ToInt(), 0, kStrokeTypeCount - 1);
        rels[i] = current;
        tops[i] = static_cast<uint16_t>(static_cast<int32_t>(current + (previous[type] - current) * 0.5));
        previous[type] = static_cast<uint16_t>(current);
    }
    MakeRelStrengthsUnique(rels);

    for (size_t i = 0; i < m_strokes.size(); ++i) {
        CStroke& stroke = *m_strokes[i];
        if (RelStrength(stroke) != rels[i])
            changed |= stroke.Set(EParamStroke::m_relStrength, SValue(static_cast<uint16_t>(rels[i]))) ==
                       CParamMap::kChanged;
        if (stroke.Get(EParamStroke::m_relStrengthTop).ToInt() != tops[i] &&
            !IsSet(stroke, EParamStroke::m_relStrengthTopEdited))
            changed |= stroke.Set(EParamStroke::m_relStrengthTop, SValue(tops[i])) == CParamMap::kChanged;
    }

    m_sortedRevisions.clear();
    if (!changed)
        for (const auto& stroke : m_strokes)
            m_sortedRevisions.push_back(stroke->GetParams().GetRevision());
}

template <typename TWrite>
EFileResult CZone::WriteStrokeBlocks(CProjectFile& file, const char* blockLine, TWrite write) const {
    for (const auto& stroke : m_strokes) {
        const EFileResult result = WriteBlock(file, blockLine, [&] {
            return Sequence([&] { return file.Write("m_globalID", stroke->GetId()); },
                            [&] { return write(*stroke); });
        });
        if (result != EFileResult::kSuccess)
            return result;
    }
    return EFileResult::kSuccess;
}

template <typename TRead>
EFileResult CZone::ReadStrokeBlocks(CProjectFile& file, uint32_t count, const char* blockLine, TRead read) {
    EFileResult result = EFileResult::kSuccess;
    for (uint32_t i = 0; i < count && result == EFileResult::kSuccess; ++i) {
        int32_t id = -1;
        result = file.Read(blockLine);
        if (result == EFileResult::kSuccess)
            result = file.Read("m_globalID", id);
        if (result == EFileResult::kSuccess)
            result = read(id);
        if (result == EFileResult::kSuccess)
            result = file.Read("}");
    }
    return result;
}

EFileResult CZone::ReadCountAndTime(CProjectFile& file, uint32_t& count) {
    const EFileResult result = file.Read("m_strokes.size", count);
    return result == EFileResult::kSuccess ? CModifiable::ReadFrom(file) : result;
}

// A block naming no stroke of the project has nothing to read into: the file is damaged.
template <typename TRead>
EFileResult CZone::ReadProjectStrokeBlocks(CProject& project, CProjectFile& file, const char* blockLine,
                                           TRead read) {
    uint32_t count = 0;
    const EFileResult result = ReadCountAndTime(file, count);
    if (result != EFileResult::kSuccess)
        return result;
    return ReadStrokeBlocks(file, count, blockLine, [&](int32_t id) {
        // The blocks name this zone's own strokes; any other is looked up in the project.
        CStroke* stroke = Stroke_GetFromId(id);
        if (!stroke)
            stroke = project.Stroke_GetX(id);
        return stroke ? read(*stroke) : EFileResult::kParseError;
    });
}

EFileResult CZone::WriteTo(CProjectFile& file) const {
    EFileResult result = WriteCountAndTime(file, m_strokes.size(), *this);
    if (result == EFileResult::kSuccess)
        result = file.Write("m_mapTopNote", int32_t{0});
    if (result != EFileResult::kSuccess)
        return result;
    return WriteStrokeBlocks(file, "common_stroke {",
                             [&](const CStroke& stroke) { return stroke.WriteTo(file); });
}

EFileResult CZone::ReadFrom(CProjectFile& file) {
    uint32_t count = 0;
    int32_t mapTopNote = 0;
    EFileResult result = ReadCountAndTime(file, count);
    if (result == EFileResult::kSuccess)
        result = file.Read("m_mapTopNote", mapTopNote);
    if (result != EFileResult::kSuccess)
        return result;
    // Each stroke joins the zone before its lines are read, so what was read stays on failure.
    return ReadStrokeBlocks(file, count, "common_stroke {", [&](int32_t id) {
        m_strokes.push_back(std::make_unique<CStroke>(id));
        return m_strokes.back()->ReadFrom(file);
    });
}

EFileResult CZone::WriteTo_Map(const CProject&, CProjectFile& file) const {
    EFileResult result = file.WriteRows(m_params, 0, Table::kStoredCount);
    if (result == EFileResult::kSuccess)
        result = WriteCountAndTime(file, m_strokes.size(), *this);
    if (result != EFileResult::kSuccess)
        return result;
    return WriteStrokeBlocks(file, "map_stroke {",
                             [&](const CStroke& stroke) { return stroke.WriteTo_Map(file); });
}

EFileResult CZone::ReadFrom_Map(CProject& project, CProjectFile& file) {
    const EFileResult result = file.ReadRows(m_params, 0, Table::kStoredCount);
    if (result != EFileResult::kSuccess)
        return result;
    return ReadProjectStrokeBlocks(project, file, "map_stroke {",
                                   [&](CStroke& stroke) { return stroke.ReadFrom_Map(file); });
}

EFileResult CZone::WriteTo_Instrument(const CProject&, CProjectFile& file) const {
    const EFileResult result = WriteCountAndTime(file, m_strokes.size(), *this);
    if (result != EFileResult::kSuccess)
        return result;
    return WriteStrokeBlocks(file, "instrument_stroke {",
                             [&](const CStroke& stroke) { return stroke.WriteTo_Instrument(file); });
}

EFileResult CZone::ReadFrom_Instrument(CProject& project, CProjectFile& file) {
    return ReadProjectStrokeBlocks(project, file, "instrument_stroke {",
                                   [&](CStroke& stroke) { return stroke.ReadFrom_Instrument(file); });
}

} // namespace Project
