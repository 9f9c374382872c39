#pragma once

#include <cstdint>

namespace Dufa::VeskSmp {

// The expected or found header of a sample-file section. A size of all bits set means any size.
struct SSectionHeader {
    static constexpr uint32_t kAnySize = 0xFFFFFFFF;

    constexpr SSectionHeader() = default;
    constexpr SSectionHeader(uint32_t tag, uint32_t version, uint32_t size = kAnySize)
        : m_tag(tag), m_version(version), m_size(size) {}

    uint32_t m_tag = 0;
    uint32_t m_version = 0;
    uint32_t m_size = kAnySize;
};

// Section tags: the ASCII name, most significant byte first.
constexpr uint32_t kTagVSMP = 0x56534D50;   // "VSMP"
constexpr uint32_t kTagVZS = 0x565A53;      // "VZS"
constexpr uint32_t kTagCommon = 0x686472;   // "hdr"
constexpr uint32_t kTagMap = 0x6D6170;      // "map"
constexpr uint32_t kTagStroke = 0x73746B;   // "stk"
constexpr uint32_t kTagProgram = 0x706172;  // "par"
constexpr uint32_t kTagPreset = 0x737479;   // "sty"
constexpr uint32_t kTagCategory = 0x636174; // "cat"
constexpr uint32_t kTagMeta = 0x6D657461;   // "meta"

inline constexpr SSectionHeader kSecVeskSmp_f1{kTagVZS, 8, 0};
inline constexpr SSectionHeader kSecVeskSmp_f2{kTagVZS, 11, 0};
inline constexpr SSectionHeader kSecVeskSmp_f3{kTagVSMP, 30, 4};
inline constexpr SSectionHeader kSecVeskSmp_f3_Beta9{kTagVSMP, 30, 0};
inline constexpr SSectionHeader kSecVeskSmp_f4_Beta{kTagVSMP, 40, 4};

inline constexpr SSectionHeader kSecCommon_f1{kTagCommon, 8};
inline constexpr SSectionHeader kSecCommon_f2{kTagCommon, 9};
inline constexpr SSectionHeader kSecCommon_f3{kTagCommon, 10};
inline constexpr SSectionHeader kSecCommon_f4{kTagCommon, 11};

inline constexpr SSectionHeader kSecMap_f1{kTagMap, 9};
inline constexpr SSectionHeader kSecMap_f2{kTagMap, 10};
inline constexpr SSectionHeader kSecMap_f3_Beta9{kTagMap, 11};
inline constexpr SSectionHeader kSecMap_f3{kTagMap, 12};
inline constexpr SSectionHeader kSecMap_f31{kTagMap, 13};
inline constexpr SSectionHeader kSecMap_f32{kTagMap, 14};
inline constexpr SSectionHeader kSecMap_f4{kTagMap, 15};
inline constexpr SSectionHeader kSecMap_f41{kTagMap, 16};
inline constexpr SSectionHeader kSecMap_f42{kTagMap, 17};
inline constexpr SSectionHeader kSecMap_f43{kTagMap, 18};
inline constexpr SSectionHeader kSecMap_f44{kTagMap, 19};
inline constexpr SSectionHeader kSecMap_f45{kTagMap, 20};
inline constexpr SSectionHeader kSecMap_f46{kTagMap, 21};

inline constexpr SSectionHeader kSecStroke_f1{kTagStroke, 8};
inline constexpr SSectionHeader kSecStroke_f2{kTagStroke, 9};
inline constexpr SSectionHeader kSecStroke_f3{kTagStroke, 10};
inline constexpr SSectionHeader kSecStroke_f31{kTagStroke, 11};

inline constexpr SSectionHeader kSecProgram_f1{kTagProgram, 9};

inline constexpr SSectionHeader kSecPreset_f1{kTagPreset, 5};
inline constexpr SSectionHeader kSecPreset_f2{kTagPreset, 5};
inline constexpr SSectionHeader kSecPreset_f3_beta11{kTagPreset, 6};
inline constexpr SSectionHeader kSecPreset_f3_beta12{kTagPreset, 7};
inline constexpr SSectionHeader kSecPreset_f3{kTagPreset, 7};
inline constexpr SSectionHeader kSecPreset_f4_beta{kTagPreset, 8};
inline constexpr SSectionHeader kSecPreset_f4_beta2{kTagPreset, 9};
inline constexpr SSectionHeader kSecPreset_f4_beta3{kTagPreset, 10};
inline constexpr SSectionHeader kSecPreset_f4_beta4{kTagPreset, 11};
inline constexpr SSectionHeader kSecPreset_f4_beta5{kTagPreset, 12};
inline constexpr SSectionHeader kSecPreset_f4_beta6{kTagPreset, 13};
inline constexpr SSectionHeader kSecPreset_f4_beta7{kTagPreset, 14};
inline constexpr SSectionHeader kSecPreset_f4_beta8{kTagPreset, 15};
inline constexpr SSectionHeader kSecPreset_f4_beta9{kTagPreset, 16};
inline constexpr SSectionHeader kSecPreset_f4_beta10{kTagPreset, 17};

inline constexpr SSectionHeader kSecCategory_f1{kTagCategory, 4};
inline constexpr SSectionHeader kSecCategory_f2{kTagCategory, 5};
inline constexpr SSectionHeader kSecCategory_f3_Beta11{kTagCategory, 6};
inline constexpr SSectionHeader kSecCategory_f3_Beta12{kTagCategory, 6};
inline constexpr SSectionHeader kSecCategory_f3{kTagCategory, 7};

inline constexpr SSectionHeader kSecMeta_f3{kTagMeta, 1};

} // namespace Dufa::VeskSmp
