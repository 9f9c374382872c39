/*
 * Collects the key zones of a legacy map and turns them into ordinary map zones once the root keys
 * are known. The state is a single process-wide instance: S_Create makes or empties it, Add queues
 * one zone per stroke, SetRootKey completes a zone, and Resolve writes them all to the map before
 * the instance is disposed of.
 */
#include "lib/codec/vz1/DecodeLegacy.h"

namespace Quarn::Codec::VZ1 {

using namespace Dufa::VeskSmp;

namespace {
std::unique_ptr<CDecodeLegacy> s_instance;
} // namespace

void CDecodeLegacy::S_Create(const SCodec& codec) {
    if (s_instance)
        s_instance->Reset();
    else
        s_instance.reset(new CDecodeLegacy(codec));
}

bool CDecodeLegacy::S_IsCreated() {
    return s_instance != nullptr;
}

CDecodeLegacy* CDecodeLegacy::S_Get() {
    return s_instance.get();
}

void CDecodeLegacy::S_Dispose() {
    s_instance.reset();
}

void DecodeLegacy_Dispose() {
    CDecodeLegacy::S_Dispose();
}

void DecodeLegacy_Resolve(CAttributes& attributes) {
    if (CDecodeLegacy* legacy = CDecodeLegacy::S_Get())
        legacy->Resolve(attributes);
}

void CDecodeLegacy::Reset() {
    m_pending.clear();
}

EAllocatorMode CDecodeLegacy::GetAllocMode(const SMapAttributes& map) {
    // The first zone whose mode is not 2 decides for the whole map; with no such zone the result
    // is 0.
    for (const SMapAttributes::SZoneParams& zone : map.GetZoneList())
        if (zone.GetZoneMode() != 2)
            return GetAllocMode(zone.GetZoneMode());
    return EAllocatorMode(0);
}

EAllocatorMode CDecodeLegacy::GetAllocMode(EZoneMode mode) {
    return EAllocatorMode(mode == 1 ? 1 : 0);
}

EZoneMode CDecodeLegacy::GetZoneMode() const {
    // Not an exact inverse of GetAllocMode: allocation modes 1 and 2 both become zone mode 1.
    return EZoneMode(m_allocMode == 1 || m_allocMode == 2 ? 1 : 0);
}

void CDecodeLegacy::Add(uint32_t strokeId, int32_t topKey, EZoneMode mode) {
    // A bottom key of 0 marks the lower bound as open, and Resolve fills it in.
    Add(strokeId, 0, topKey, mode);
}

void CDecodeLegacy::Add(uint32_t strokeId, int32_t bottomKey, int32_t topKey, EZoneMode mode) {
    SZoneTemp zone;
    zone.SetNoteExtend_Lo(bottomKey);
    zone.SetNoteExtend_Hi(topKey);
    zone.SetZoneMode(mode);
    zone.m_strokeId = strokeId;
    m_pending.push_back(zone);
}

void CDecodeLegacy::Add(uint32_t strokeId, int32_t topKey) {
    Add(strokeId, topKey, GetZoneMode());
}

void CDecodeLegacy::SetRootKey(uint32_t strokeId, uint32_t rootKey) {
    // Serialises root keys set from several threads. Add and Resolve take no lock, so they must
    // not run at the same time.
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (SZoneTemp& zone : m_pending)
        if (zone.m_strokeId == strokeId) {
            zone.SetRootKey(rootKey);
            // Only the first zone queued for the stroke gets the key; an unknown id changes
            // nothing.
            return;
        }
}

const SMapAttributes::SZoneParams& CDecodeLegacy::GetZone(const SMapAttributes& map, uint32_t strokeIndex) {
    static const SMapAttributes::SZoneParams s_empty;
    uint64_t sum = 0;
    for (const SMapAttributes::SZoneParams& zone : map.GetZoneList()) {
        // Stroke indexes run through the zones in order: with counts 1, 2, 1, index 2 falls in the
        // second zone, and index 4 gets the empty one.
        sum += zone.GetStrokeCnt();
        if (strokeIndex < sum)
            return zone;
    }
    return s_empty;
}

uint32_t CDecodeLegacy::Resolve_GetNoteExtendLo(uint32_t rootKey) const {
    // The next lower zone: the highest root key below this one, zones without a root key not counted.
    uint32_t bestRoot = 0;
    int32_t bestTop = 0;
    bool found = false;
    for (const SZoneTemp& other : m_pending)
        if (other.GetRootKey() < rootKey && other.GetRootKey() > bestRoot) {
            bestRoot = other.GetRootKey();
            bestTop = other.GetNoteExtend_Hi();
            found = true;
        }
    // The zone starts just above its neighbour's top key. With roots 40 (top 45) and 60, the zone
    // at 60 starts at 46 and the one at 40 at 1.
    return found ? static_cast<uint32_t>(bestTop + 1) : 1;
}

void CDecodeLegacy::Resolve(CAttributes& attributes) {
    // The order of the zones does not matter here, since the lookup reads only root and top keys,
    // which this loop leaves alone.
    for (SZoneTemp& zone : m_pending)
        if (zone.GetNoteExtend_Lo() == 0)
            zone.SetNoteExtend_Lo(static_cast<int32_t>(Resolve_GetNoteExtendLo(zone.GetRootKey())));
    SMapAttributes& map = attributes.AddMap();
    for (const SZoneTemp& pending : m_pending) {
        SMapAttributes::SZoneParams zone(pending.GetRootKey());
        zone.SetNoteExtend_Hi(pending.GetNoteExtend_Hi());
        zone.SetNoteExtend_Lo(pending.GetNoteExtend_Lo());
        zone.SetZoneMode(pending.GetZoneMode());
        zone.m_strokeCnt = 1;
        map.AddZone(zone);
    }
}

} // namespace Quarn::Codec::VZ1
