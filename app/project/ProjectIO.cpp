// The whole project in its file: the document counters, the media files, the
// zones with their strokes and the instrument, in the one order the reader
// expects them, and the checks that make a read project safe to use.
#include "app/project/EditorLimits.h"
#include "app/project/FileBlock.h"
#include "app/project/Project.h"
#include "app/project/ProjectFile.h"
#include "app/project/Settings.h"

#include <limits>
#include <set>

namespace Project {

namespace {

constexpr int32_t kFirstReadableVersion = 12;
// Versions after the last one without zone identifiers name zones by root key.
constexpr int32_t kLastVersionByRoot = 49;
constexpr int32_t kKeyCount = 128;

// Identifiers are handed out by counting on from the largest one in use, so
// the largest 32-bit number would leave no next identifier.
bool LeavesANextId(int32_t id) {
    return id < std::numeric_limits<int32_t>::max();
}

// Reads count blocks, one per call of read; the first failure ends them.
template <typename TRead> EFileResult ReadBlocks(uint32_t count, TRead read) {
    EFileResult result = EFileResult::kSuccess;
    for (uint32_t i = 0; i < count && result == EFileResult::kSuccess; ++i)
        result = read();
    return result;
}

// Writes one block per element of a list of owned objects; the first failure ends them.
template <typename TList, typename TWrite> EFileResult WriteEach(const TList& list, TWrite write) {
    for (const auto& item : list)
        if (const EFileResult result = write(*item); result != EFileResult::kSuccess)
            return result;
    return EFileResult::kSuccess;
}

EFileResult WriteZone(CProjectFile& file, const CZone& zone) {
    return WriteBlock(file, "common_zone {", [&] {
        return Sequence([&] { return file.Write("m_zoneId", zone.GetId()); },
                        [&] { return zone.WriteTo(file); });
    });
}

// The invariants every other part of the editor relies on. A file is outside
// input: one that breaks them (identifiers used twice or out of their range,
// a zone identifier that could be taken for a key, an identifier with no next
// one after it, an overfull zone, two zones on one key, notes outside the keys
// 0 to 127 or twice) is refused rather than used.
bool IsConsistent(const CProject& project) {
    std::set<int32_t> mediaIds;
    for (auto media = project.Media_CBegin(); media != project.Media_CEnd(); ++media)
        if ((*media)->GetId() < 1 || !LeavesANextId((*media)->GetId()) ||
            !mediaIds.insert((*media)->GetId()).second)
            return false;

    std::set<int32_t> zoneIds;
    std::set<int32_t> rootKeys;
    std::set<int32_t> strokeIds;
    for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd(); ++zone) {
        if ((*zone)->GetId() < CZone::S_GetMinId() || !LeavesANextId((*zone)->GetId()) ||
            !zoneIds.insert((*zone)->GetId()).second ||
            !rootKeys.insert((*zone)->Get(EParamZone::m_rootKey).ToInt()).second ||
            (*zone)->Stroke_Cnt() > Limits::MaxStrokesPerZone())
            return false;
        for (auto stroke = (*zone)->Stroke_CBegin(); stroke != (*zone)->Stroke_CEnd(); ++stroke)
            if ((*stroke)->GetId() < 1 || !LeavesANextId((*stroke)->GetId()) ||
                !strokeIds.insert((*stroke)->GetId()).second)
                return false;
    }

    std::set<int32_t> notes;
    const CInstrument& instrument = project.Inst_Get();
    for (auto note = instrument.NoteBegin(); note != instrument.NoteEnd(); ++note) {
        const int32_t key = (*note)->GetNoteNumber();
        if (key < 0 || key >= kKeyCount || !notes.insert(key).second)
            return false;
    }
    return true;
}

} // namespace

EFileResult AcceptFileFormatVersion(int32_t version) {
    if (version >= 38 && version <= 48)
        return EFileResult::kObsoleteBeta;
    if ((version >= 10 && version <= 37) || (version >= 49 && version <= kVersionCurrent))
        return EFileResult::kSuccess;
    return EFileResult::kUnsupportedVersion;
}

EFileResult CProject::WriteTo(CProjectFile& file) {
    const CSettings* settings = CSettings::S_Get();
    const EFileResult result = WriteBlock(file, "RUMBEditorProject {", [&] {
        return Sequence(
            [&] { return file.Write("m_fileFormatVersion", int32_t{kVersionCurrent}); },
            [&] {
                return file.Write("m_createdByProdName",
                                  settings ? settings->GetEditorName() : m_createdByProdName);
            },
            [&] {
                return file.Write("m_createdByProdVer",
                                  settings ? settings->GetEditorVersion() : m_createdByProdVer);
            },
            [&] { return WriteTo_Document(file); },
            [&] { return WriteEach(m_media, [&](const CMediaFile& media) { return media.WriteTo(file); }); },
            [&] { return WriteEach(m_zones, [&](const CZone& zone) { return WriteZone(file, zone); }); },
            [&] { return m_instrument->WriteTo(*this, file); });
    });
    if (result == EFileResult::kSuccess)
        Modify_SetChanged(false);
    return result;
}

EFileResult CProject::WriteTo_Document(CProjectFile& file) const {
    return WriteBlock(file, "document {", [&] {
        return Sequence([&] { return file.Write("m_zones.size", Zone_Cnt()); },
                        [&] { return file.Write("m_instruments.size", int32_t{1}); },
                        [&] { return file.Write("m_audioFiles.size", Media_Cnt()); },
                        [&] { return file.Write("m_maxStrength", m_maxStrength); },
                        [&] { return file.Write("m_minStrength", m_minStrength); },
                        [&] { return CModifiable::WriteTo(file); });
    });
}

EFileResult CProject::ReadFrom(CProjectFile& file) {
    int32_t version = 0;
    uint32_t zoneCount = 0;
    uint32_t mediaCount = 0;
    EFileResult result = Sequence([&] { return file.Read("RUMBEditorProject {"); },
                                  [&] { return file.Read("m_fileFormatVersion", version); });
    if (result != EFileResult::kSuccess)
        return result;
    if (version < kFirstReadableVersion)
        return EFileResult::kUnsupportedVersion;
    file.SetFileFormatVersion(version);

    result = Sequence([&] { return file.Read("m_createdByProdName", m_createdByProdName); },
                      [&] { return file.Read("m_createdByProdVer", m_createdByProdVer); },
                      [&] { return ReadFrom_Document(file, zoneCount, mediaCount); },
                      [&] {
                          return ReadBlocks(mediaCount, [&] {
                              return Media_Append(std::make_unique<CMediaFile>()).ReadFrom(file);
                          });
                      },
                      [&] { return ReadBlocks(zoneCount, [&] { return ReadFrom_Zone(file); }); },
                      [&] { return m_instrument->ReadFrom(*this, file); }, [&] { return file.Read("}"); });
    if (result != EFileResult::kSuccess)
        return result;
    if (!IsConsistent(*this))
        return EFileResult::kParseError;

    SortDocument();
    FindMaxIds();
    Modify_SetChanged(false);
    return EFileResult::kSuccess;
}

EFileResult CProject::ReadFrom_Document(CProjectFile& file, uint32_t& zoneCount, uint32_t& mediaCount) {
    const bool withCounters = file.GetFileFormatVersion() <= kLastVersionByRoot;
    uint32_t instrumentCount = 0;
    return Sequence(
        [&] { return file.Read("document {"); }, [&] { return file.Read("m_zones.size", zoneCount); },
        [&] { return file.Read("m_instruments.size", instrumentCount); },
        [&] { return file.Read("m_audioFiles.size", mediaCount); },
        [&] { return withCounters ? file.Read("m_maxAudioFileID", m_lastMediaId) : EFileResult::kSuccess; },
        [&] {
            return withCounters ? file.Read("m_maxGlobalStrokeID", m_lastStrokeId) : EFileResult::kSuccess;
        },
        [&] { return file.Read("m_maxStrength", m_maxStrength); },
        [&] { return file.Read("m_minStrength", m_minStrength); },
        [&] { return CModifiable::ReadFrom(file); }, [&] { return file.Read("}"); });
}

EFileResult CProject::ReadFrom_Zone(CProjectFile& file) {
    const bool byRoot = file.GetFileFormatVersion() <= kLastVersionByRoot;
    int32_t number = 0;
    EFileResult result = Sequence([&] { return file.Read("common_zone {"); },
                                  [&] { return file.Read(byRoot ? "m_no" : "m_zoneId", number); });
    if (result != EFileResult::kSuccess)
        return result;

    CZone& zone = Zone_Append(std::make_unique<CZone>());
    // Old files name a zone by its root key; its identifier follows from the key.
    const auto setRoot = [&] {
        return zone.Set(EParamZone::m_rootKey, SValue(number)) == CParamMap::kInvalid
                   ? EFileResult::kOutOfRange
                   : EFileResult::kSuccess;
    };
    if (byRoot) {
        result = setRoot();
        if (result != EFileResult::kSuccess)
            return result;
        zone.SetId(number + CZone::S_GetMinId());
    } else {
        zone.SetId(number);
    }
    return Sequence([&] { return zone.ReadFrom(file); },
                    [&] { return byRoot ? setRoot() : EFileResult::kSuccess; },
                    [&] { return file.Read("}"); });
}

} // namespace Project
