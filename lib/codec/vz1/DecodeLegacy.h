#pragma once

#include "lib/codec/Attributes.h"
#include "lib/codec/Codec.h"
#include "lib/codec/MapAttributes.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Quarn::Codec::VZ1 {

// Bridges the key maps of generations 1 and 2, which give each stroke only the top key (and mode) of its
// zone, and the zone model of the map attributes. Writing derives the per-stroke values from the zones;
// reading collects one pending zone per stroke and turns them into zones at the end of decoding.
// One instance at most per process: generation 1 and 2 files are encoded and decoded one at a time.
class CDecodeLegacy {
public:
    struct SZoneTemp : SMapAttributes::SZoneParams {
        uint32_t m_strokeId = 0;
    };

    static void S_Create(const SCodec& codec);
    static bool S_IsCreated();
    static CDecodeLegacy* S_Get();
    static void S_Dispose();

    void Reset();
    void SetAllocMode(Dufa::VeskSmp::EAllocatorMode mode) { m_allocMode = mode; }
    // The key allocation mode that describes the map's zones: the first zone not of mode 2 decides.
    static Dufa::VeskSmp::EAllocatorMode GetAllocMode(const SMapAttributes& map);
    static Dufa::VeskSmp::EAllocatorMode GetAllocMode(Dufa::VeskSmp::EZoneMode mode);
    Dufa::VeskSmp::EZoneMode GetZoneMode() const;

    void Add(uint32_t strokeId, int32_t topKey, Dufa::VeskSmp::EZoneMode mode);
    void Add(uint32_t strokeId, int32_t bottomKey, int32_t topKey, Dufa::VeskSmp::EZoneMode mode);
    void Add(uint32_t strokeId, int32_t topKey);
    // Gives the first pending zone of the stroke its root key; safe to call from several decode workers.
    void SetRootKey(uint32_t strokeId, uint32_t rootKey);

    // The zone that holds the k-th stroke of the map's stroke list, or an empty zone beyond them.
    static const SMapAttributes::SZoneParams& GetZone(const SMapAttributes& map, uint32_t strokeIndex);
    uint32_t Resolve_GetNoteExtendLo(uint32_t rootKey) const;
    // Turns the pending zones into zones of the attributes' map, one stroke each.
    void Resolve(CAttributes& attributes);

    const SCodec& GetCodec() const { return m_codec; }
    const std::vector<SZoneTemp>& GetPending() const { return m_pending; }

private:
    explicit CDecodeLegacy(const SCodec& codec) : m_codec(codec) {}

    SCodec m_codec;
    std::vector<SZoneTemp> m_pending;
    Dufa::VeskSmp::EAllocatorMode m_allocMode{};
    std::mutex m_mutex;
};

void DecodeLegacy_Dispose();
void DecodeLegacy_Resolve(CAttributes& attributes);

} // namespace Quarn::Codec::VZ1
