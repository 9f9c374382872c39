/*
 * Collects a key map as plain values: callers set the global and per-note fields and add each zone
 * followed by its strokes. Zones and strokes live in two flat lists, tied together only by the
 * order of the calls and the stroke count each zone keeps. With counts of 2 and 3, the second
 * zone's strokes are entries 2 to 4 of the stroke list. Apart from the global level, the setters
 * store what they are given without a range check.
 */
#pragma once

#include "lib/codec/VeskSmp.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Quarn::Codec {

// The key map of a sample instrument: global and per-note level and detune, the zones with their strokes,
// and the unison and random-note settings of the fourth generation. Levels in dB, detunes in cents.
struct SMapAttributes {
    // Sizes every per-note array, so the note passed to the per-note methods must be 0 to 127.
    static constexpr uint32_t kNoteCnt = 128;
    // The values of this enum and the next index the two-element pairs directly, so they must stay
    // 0 and 1.
    enum EUnisonNote : uint32_t { kUnison0 = 0, kUnison1 = 1 };
    enum ERandomNote : uint32_t { kRandom0 = 0, kRandom1 = 1 };
    // 20 log10(2.818383): the highest global level.
    static constexpr double kMaxGlobalLevel = 9.00000021183401;

    // One zone of the map. It holds no strokes itself, only how many entries of the shared stroke
    // list belong to it.
    struct SZoneParams {
        explicit SZoneParams(uint32_t rootKey = 0) : m_rootKey(rootKey) {}

        uint32_t GetRootKey() const { return m_rootKey; }
        void SetRootKey(uint32_t key) { m_rootKey = key; }
        int32_t GetNoteExtend_Hi() const { return m_noteExtendHi; }
        void SetNoteExtend_Hi(int32_t key) { m_noteExtendHi = key; }
        int32_t GetNoteExtend_Lo() const { return m_noteExtendLo; }
        void SetNoteExtend_Lo(int32_t key) { m_noteExtendLo = key; }
        Dufa::VeskSmp::EZoneMode GetZoneMode() const { return m_zoneMode; }
        void SetZoneMode(Dufa::VeskSmp::EZoneMode mode) { m_zoneMode = mode; }
        Dufa::VeskSmp::EZonePlayback GetZonePlayback() const { return m_zonePlayback; }
        void SetZonePlayback(Dufa::VeskSmp::EZonePlayback playback) { m_zonePlayback = playback; }
        bool GetZoneIsOneShot() const { return m_oneShot; }
        void SetZoneIsOneShot(bool oneShot) { m_oneShot = oneShot; }
        // There is no setter beside it: AddStroke raises the count as strokes arrive.
        uint32_t GetStrokeCnt() const { return m_strokeCnt; }

        uint32_t m_rootKey;
        int32_t m_noteExtendHi = 0;
        int32_t m_noteExtendLo = 0;
        Dufa::VeskSmp::EZoneMode m_zoneMode{};
        Dufa::VeskSmp::EZonePlayback m_zonePlayback{};
        bool m_oneShot = false;
        uint32_t m_strokeCnt = 0;
    };

    // One stroke's settings. It does not name its zone, which follows from its position in the
    // stroke list alone.
    struct SStrokeParams {
        // The id is -1 unless one is given, and explicit keeps a bare integer from turning into a
        // stroke.
        explicit SStrokeParams(int32_t id = -1) : m_id(id) {}

        int32_t GetId() const { return m_id; }
        double GetLevel() const { return m_level; }
        void SetLevel(double level) { m_level = level; }
        int32_t GetDetune() const { return m_detune; }
        void SetDetune(int32_t detune) { m_detune = detune; }
        int32_t GetStrength() const { return m_strength; }
        void SetStrength(int32_t strength) { m_strength = strength; }
        uint32_t GetVelocityMin() const { return m_velocityMin; }
        void SetVelocityMin(uint32_t velocity) { m_velocityMin = velocity; }
        uint32_t GetVelocityMax() const { return m_velocityMax; }
        void SetVelocityMax(uint32_t velocity) { m_velocityMax = velocity; }

        int32_t m_id;
        double m_level = 0.0;
        int32_t m_detune = 0;
        int32_t m_strength = 32767;
        // The default range takes in all velocities from 0 to 127. The two setters do not compare
        // the ends, so the caller keeps the minimum at or below the maximum.
        uint32_t m_velocityMin = 0;
        uint32_t m_velocityMax = 127;
    };

    // Zeroed members are not enough as defaults, because the unison and random pairs must not all
    // point at key 0.
    SMapAttributes();

    // Values above kMaxGlobalLevel are lowered to it, so GetGlobalLevel may return less than was
    // set.
    void SetGlobalLevel(double dB);
    double GetGlobalLevel() const { return m_globalLevel; }
    void SetGlobalDetune(int32_t cents) { m_globalDetune = cents; }
    int32_t GetGlobalDetune() const { return m_globalDetune; }

    // Unlike the global level, a note's level is stored as given, without the upper limit.
    void SetNoteLevel(uint32_t note, double dB) { m_noteLevel[note] = dB; }
    double GetNoteLevel(uint32_t note) const { return m_noteLevel[note]; }
    void SetNoteDetune(uint32_t note, int32_t cents) { m_noteDetune[note] = cents; }
    int32_t GetNoteDetune(uint32_t note) const { return m_noteDetune[note]; }
    void SetNoteUnison(uint32_t note, EUnisonNote which, int32_t key) { m_noteUnison[note][which] = key; }
    int32_t GetNoteUnison(uint32_t note, EUnisonNote which) const { return m_noteUnison[note][which]; }
    void SetNoteRandom(uint32_t note, ERandomNote which, int32_t key) { m_noteRandom[note][which] = key; }
    int32_t GetNoteRandom(uint32_t note, ERandomNote which) const { return m_noteRandom[note][which]; }

// Makes a setter and getter pair around one member. The member text is pasted as it stands, so it
// may also be an array element such as m_unisonNumVoice[0].
#define VESK_MAP_FIELD(Name, Type, member)                                                                   \
    void Set##Name(Type value) {                                                                             \
        member = value;                                                                                      \
    }                                                                                                        \
    Type Get##Name() const {                                                                                 \
        return member;                                                                                       \
    }
    // The first line yields SetSampleUnisonBlockMode and GetSampleUnisonBlockMode. In the numbered
    // groups below, names count from 1 but elements from 0, and the Same variant takes element 3.
    VESK_MAP_FIELD(SampleUnisonBlockMode, Dufa::VeskSmp::EUnisonBlockMode, m_unisonBlockMode)
    VESK_MAP_FIELD(SampleUnisonMode, Dufa::VeskSmp::EUnisonMode, m_unisonMode)
    VESK_MAP_FIELD(SampleUnisonTopKey, uint32_t, m_unisonTopKey)
    VESK_MAP_FIELD(SampleUnisonDetuneMax, uint32_t, m_unisonDetuneMax)
    VESK_MAP_FIELD(SampleUnisonSameDetuneMin, uint32_t, m_unisonSameDetuneMin)
    VESK_MAP_FIELD(SampleUnisonPanMax, uint32_t, m_unisonPanMax)
    VESK_MAP_FIELD(SampleUnisonDetuneMax2, uint32_t, m_unisonDetuneMax2)
    VESK_MAP_FIELD(SampleUnisonPanMax2, uint32_t, m_unisonPanMax2)
    VESK_MAP_FIELD(SampleUnisonDetuneMax3, uint32_t, m_unisonDetuneMax3)
    VESK_MAP_FIELD(SampleUnisonPanMax3, uint32_t, m_unisonPanMax3)
    VESK_MAP_FIELD(SampleUnisonNumVoice1, uint32_t, m_unisonNumVoice[0])
    VESK_MAP_FIELD(SampleUnisonNumVoice2, uint32_t, m_unisonNumVoice[1])
    VESK_MAP_FIELD(SampleUnisonNumVoice3, uint32_t, m_unisonNumVoice[2])
    VESK_MAP_FIELD(SampleUnisonNumVoiceSame, uint32_t, m_unisonNumVoice[3])
    VESK_MAP_FIELD(SampleUnisonGainX3_1, double, m_unisonGainX3[0])
    VESK_MAP_FIELD(SampleUnisonGainX3_2, double, m_unisonGainX3[1])
    VESK_MAP_FIELD(SampleUnisonGainX3_3, double, m_unisonGainX3[2])
    VESK_MAP_FIELD(SampleUnisonGainX3_Same, double, m_unisonGainX3[3])
    VESK_MAP_FIELD(RandomStrokeMode, Dufa::VeskSmp::ERandomMode, m_randomStrokeMode)
    VESK_MAP_FIELD(BlockRandomSustPed, bool, m_blockRandomSustPed)
#undef VESK_MAP_FIELD

    // Appends a zone; the strokes added after it count into it.
    void AddZone(const SZoneParams& zone) {
        // The zone is copied along with its m_strokeCnt, so pass one whose count is still zero. A
        // zone taken from a filled map would bring its old count and shift the strokes of the
        // zones after it.
        m_zones.push_back(zone);
    }
    // Counts the stroke into the last zone, if there is one, and appends it to the stroke list.
    void AddStroke(const SStrokeParams& stroke);

    const std::vector<SZoneParams>& GetZoneList() const {
        return m_zones;
    }
    // Lets callers edit zones in place. Removing or reordering them here leaves the stroke list as
    // it was, so the counts would then point at other strokes. AddZone may reallocate the list,
    // which invalidates references into it.
    std::vector<SZoneParams>& GetZoneList() {
        return m_zones;
    }
    // Strokes can be read but not changed from outside, so levels, detunes and velocities must be
    // set before AddStroke copies them in.
    const std::vector<SStrokeParams>& GetStrokeList() const {
        return m_strokes;
    }
    // Counts the whole map, including strokes added before the first zone, so it can exceed the
    // sum of the zones' own counts.
    uint32_t GetStrokeCnt() const {
        return static_cast<uint32_t>(m_strokes.size());
    }
    uint32_t GetZoneCnt() const {
        return static_cast<uint32_t>(m_zones.size());
    }

private:
    double m_globalLevel = 0.0;
    int32_t m_globalDetune = 0;
    std::array<double, kNoteCnt> m_noteLevel{};
    std::array<int32_t, kNoteCnt> m_noteDetune{};
    std::array<std::array<int32_t, 2>, kNoteCnt> m_noteUnison{};
    std::array<std::array<int32_t, 2>, kNoteCnt> m_noteRandom{};
    // Empty braces give each enum member here its zero value.
    Dufa::VeskSmp::EUnisonBlockMode m_unisonBlockMode{};
    Dufa::VeskSmp::EUnisonMode m_unisonMode{};
    uint32_t m_unisonTopKey = 0;
    uint32_t m_unisonDetuneMax = 0;
    uint32_t m_unisonSameDetuneMin = 0;
    uint32_t m_unisonPanMax = 0;
    uint32_t m_unisonDetuneMax2 = 0;
    uint32_t m_unisonPanMax2 = 0;
    uint32_t m_unisonDetuneMax3 = 0;
    uint32_t m_unisonPanMax3 = 0;
    // Voice counts start at 2, where the other unison numbers start at zero. The order is 1, 2, 3,
    // Same, as in m_unisonGainX3.
    std::array<uint32_t, 4> m_unisonNumVoice{2, 2, 2, 2};
    std::array<double, 4> m_unisonGainX3{};
    Dufa::VeskSmp::ERandomMode m_randomStrokeMode{};
    bool m_blockRandomSustPed = false;
    std::vector<SZoneParams> m_zones;
    // Kept in the order of the AddStroke calls, which is what assigns strokes to zones.
    std::vector<SStrokeParams> m_strokes;
};

} // namespace Quarn::Codec
