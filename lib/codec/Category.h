#pragma once

#include <cstdint>
#include <string>

namespace Dufa::VeskSmp {

// Main categories of a sample. 0 to 15 form the older set of the second format generation.
enum EMainCat : uint32_t {
    kCatUndefined = 0,
    kCatBass,
    kCatDrums,
    kCatFreeReeds,
    kCatFX,
    kCatGuitar,
    kCatOrgan,
    kCatPercussion,
    kCatPiano,
    kCatStrings,
    kCatSynth,
    kCatVoice,
    kCatBrass,
    kCatOrchestral,
    kCatMisc,
    kCatUser,
    kCatMellotron,
    kCatRhythmic,
    kCatWoodWind,
};
constexpr uint32_t kMainCatCnt = 19;
// A packed category that stands for no category in comparisons.
constexpr uint32_t kNoCategory = 0xFFFFFFFF;

struct SCatName {
    const char* m_long;
    const char* m_short;
};
struct SSubCatList {
    const SCatName* m_list;
    uint32_t m_cnt;
};
extern const SCatName s_kCategoryName[kMainCatCnt];
extern const SSubCatList s_kSubCategory[kMainCatCnt];

struct SCatPair {
    SCatPair() = default;
    SCatPair(EMainCat main, uint8_t sub) : m_main(main), m_sub(sub) {}
    bool operator==(const SCatPair&) const = default;

    EMainCat m_main = kCatUndefined;
    uint8_t m_sub = 0;
};
constexpr uint32_t kCatPairCnt = 26;
// The order in which category lists are shown and sorted.
extern const SCatPair s_kCatPair[kCatPairCnt];

// Packed category: main category in bits 16 to 31, sub-category in bits 0 to 7.
uint32_t EncodeCategory(uint32_t main, uint32_t sub);
void DecodeCategory(uint32_t packed, uint32_t& main, uint32_t& sub);

std::string GetMainCategoryName(uint32_t main, bool isShort);
std::string GetSubCategoryName(uint32_t main, uint32_t sub, bool isShort);
uint32_t GetSubCategoryCnt(uint32_t main);
std::string GetCategoryNameLong(uint32_t main, uint32_t sub, bool mainFirst);
std::string GetCategoryNameShorter(uint32_t main, uint32_t sub, bool mainFirst);
std::string GetCategoryNameShort(uint32_t main, uint32_t sub, bool mainFirst);

uint32_t GetCatCnt();
uint32_t GetCatIndex(uint32_t packed);
bool IsCategoryValid(uint32_t packed);
bool CompareCategory(uint32_t a, uint32_t b);
bool CompareCategoryAlpha(uint32_t a, uint32_t b);

uint32_t ConvertCategoryMain7to5(uint32_t main);
uint32_t ConvertCategorySub7to5(uint32_t main, uint32_t sub);

// Walks the category pairs in their display order.
class CCatIterator {
public:
    explicit CCatIterator(uint32_t index = 0) : m_index(index) {}
    explicit CCatIterator(const SCatPair& pair);

    static CCatIterator Begin() { return CCatIterator(0); }
    static CCatIterator End() { return CCatIterator(kCatPairCnt); }

    const SCatPair& operator*() const { return s_kCatPair[m_index]; }
    CCatIterator& operator++() {
        ++m_index;
        return *this;
    }
    CCatIterator& operator--() {
        --m_index;
        return *this;
    }
    bool operator==(const CCatIterator& other) const { return m_index == other.m_index; }
    bool operator!=(const CCatIterator& other) const { return m_index != other.m_index; }
    bool IsOk() const { return m_index < kCatPairCnt; }
    uint32_t GetCnt() const { return kCatPairCnt; }
    uint32_t GetIndex() const { return m_index; }

private:
    uint32_t m_index;
};

} // namespace Dufa::VeskSmp
