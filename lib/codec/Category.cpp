/*
 * Names, packs, orders and converts pairs of main and sub-category numbers. Two tables indexed by
 * the main number give the names, and the combined forms are built from them with range checks. A
 * separate table of pairs fixes the display order and decides which packed values count as valid.
 * Packed values go through DecodeCategory before any lookup, so searching, validating and
 * comparing agree on which bits matter.
 */
#include "lib/codec/Category.h"

namespace Dufa::VeskSmp {

namespace {

// A row's position is the sub-category number, so inserting or reordering rows changes what
// existing numbers mean. Row 0 is unnamed except under Synth, where it is "Misc". Where only the
// short name is empty, the shorter form shows the main name alone: Bass with 1 gives "Bass
// Acoustic" in long form but "Bass" in short.
const SCatName s_kCategoryUndefined[] = {{"", ""}};
const SCatName s_kCategoryBass[] = {{"", ""}, {"Acoustic", ""}, {"Electric", ""}, {"Synth", ""}};
const SCatName s_kCategoryDrums[] = {{"", ""}, {"Acoustic", ""}, {"Electric", ""}, {"Loops", ""}};
const SCatName s_kCategoryFreeReeds[] = {{"", ""}, {"Accordion", ""}, {"Harmonica", ""}, {"Organ", ""}};
const SCatName s_kCategoryFX[] = {{"", ""}};
const SCatName s_kCategoryGuitar[] = {{"", ""}, {"Acoustic", ""}, {"Electric", ""}, {"Traditional", ""}};
const SCatName s_kCategoryOrgan[] = {{"", ""}, {"Pipe", ""}, {"Transistor", ""}, {"Tonewheel", ""}};
const SCatName s_kCategoryPercussion[] = {{"", ""}, {"Tuned", "Tuned"}, {"Percussive", ""}};
const SCatName s_kCategoryPiano[] = {{"", ""}, {"Acoustic", ""}, {"Electric", ""}, {"Synth", ""}};
const SCatName s_kCategoryStrings[] = {{"", ""}, {"Solo", "Solo"}, {"Ensemble", "Ensem"}, {"Analog", "Ana"}};
const SCatName s_kCategorySynth[] = {{"Misc", "Misc"}, {"Pad", "Pad"},     {"FX", "FX"},
                                     {"Bass", "Bass"}, {"Classic", "Cla"}, {"Rhythmic", "Rhy"},
                                     {"Brass", "Bra"}, {"Lead", "Lead"}};
const SCatName s_kCategoryVoice[] = {{"", ""}, {"Solo", "Solo"}, {"Ensemble", "Ensem"}};
const SCatName s_kCategoryBrass[] = {{"", ""}, {"Solo", "Solo"}, {"Ensemble", "Ensem"}};
const SCatName s_kCategoryOrchestral[] = {{"", ""}};
const SCatName s_kCategoryMisc[] = {{"", ""}};
const SCatName s_kCategoryUser[] = {{"", ""}};
const SCatName s_kCategoryMellotron[] = {{"", ""}};
const SCatName s_kCategoryRhythmic[] = {{"", ""}};
const SCatName s_kCategoryWoodWind[] = {{"", ""}, {"Solo", "Solo"}, {"Ensemble", "Ensem"}};

// Takes the count from the array type, so adding a row to a list updates its bound by itself.
template <uint32_t N> constexpr SSubCatList List(SCatName const (&list)[N]) {
    return {list, N};
}

const char kError[] = "Error";

bool IsValid(uint32_t main, uint32_t sub) {
    // The main number is tested first because it indexes the table that holds the bound for the
    // sub number.
    return main < kMainCatCnt && sub < s_kSubCategory[main].m_cnt;
}

const char* MainName(uint32_t main, bool isShort) {
    if (main >= kMainCatCnt)
        return "";
    return isShort ? s_kCategoryName[main].m_short : s_kCategoryName[main].m_long;
}

// The sub-category's name, or "Error" for a pair outside the tables.
const char* SubName(uint32_t main, uint32_t sub, bool isShort) {
    if (!IsValid(main, sub))
        return kError;
    const SCatName& name = s_kSubCategory[main].m_list[sub];
    return isShort ? name.m_short : name.m_long;
}

// The long and the "shorter" combined names: joined by a space, an empty sub part left out.
std::string CombinedName(uint32_t main, uint32_t sub, bool mainFirst, bool isShort) {
    const std::string mainName = MainName(main, isShort);
    const std::string subName = SubName(main, sub, isShort);
    if (mainFirst)
        return subName.empty() ? mainName : mainName + " " + subName;
    // An out-of-range sub number yields "Error" rather than an empty name, so it stays visible in
    // the result: Bass with 9 gives "Error Bass".
    if (IsValid(main, sub) && subName.empty())
        return mainName;
    return subName + " " + mainName;
}

} // namespace

// The position is the main category number, and s_kSubCategory uses the same one, so a new
// category needs its row at the same place in both tables.
const SCatName s_kCategoryName[kMainCatCnt] = {
    {"Undefined", "Undef"}, {"Bass", "Bass"},
    {"Drums", "Drums"},     {"Accordion/Harm", "Accord/Harm"},
    {"Effects", "FX"},      {"Guitar/Plucked", "Gtr/Pluck"},
    {"Organ", "Organ"},     {"Percussion", "Perc"},
    {"Zezud", "Zezud"},     {"Strings", "Strings"},
    {"Synth", "Syn"},       {"Choir", "Choir"},
    {"Brass", "Brass"},     {"Orchestral", "Orchest"},
    {"Misc", "Misc"},       {"User", "User"},
    {"Mellotron", "Mello"}, {"Rhythmic", "Rhythm"},
    {"Wind", "Wind"},
};

const SSubCatList s_kSubCategory[kMainCatCnt] = {
    List(s_kCategoryUndefined), List(s_kCategoryBass),       List(s_kCategoryDrums),
    List(s_kCategoryFreeReeds), List(s_kCategoryFX),         List(s_kCategoryGuitar),
    List(s_kCategoryOrgan),     List(s_kCategoryPercussion), List(s_kCategoryPiano),
    List(s_kCategoryStrings),   List(s_kCategorySynth),      List(s_kCategoryVoice),
    List(s_kCategoryBrass),     List(s_kCategoryOrchestral), List(s_kCategoryMisc),
    List(s_kCategoryUser),      List(s_kCategoryMellotron),  List(s_kCategoryRhythmic),
    List(s_kCategoryWoodWind),
};

// Row order is the sort order behind GetCatIndex and CompareCategory. The undefined pair must stay
// last, since GetCatIndex answers the last index when nothing matches.
const SCatPair s_kCatPair[kCatPairCnt] = {
    {kCatStrings, 2},   {kCatStrings, 1},    {kCatBrass, 2},     {kCatBrass, 1},  {kCatWoodWind, 2},
    {kCatWoodWind, 1},  {kCatOrchestral, 0}, {kCatBass, 0},      {kCatGuitar, 0}, {kCatPercussion, 1},
    {kCatPiano, 0},     {kCatOrgan, 0},      {kCatFreeReeds, 0}, {kCatVoice, 0},  {kCatStrings, 3},
    {kCatMellotron, 0}, {kCatSynth, 4},      {kCatSynth, 1},     {kCatSynth, 7},  {kCatSynth, 3},
    {kCatRhythmic, 0},  {kCatDrums, 0},      {kCatFX, 0},        {kCatMisc, 0},   {kCatUser, 0},
    {kCatUndefined, 0},
};

// The main number sits above the low 16 bits: 10 and 4 pack to 655364. A sub number of 65536 or
// more would spill into the main number.
uint32_t EncodeCategory(uint32_t main, uint32_t sub) {
    return main * 65536 + sub;
}

void DecodeCategory(uint32_t packed, uint32_t& main, uint32_t& sub) {
    main = packed / 65536;
    // Only the low 8 bits come back, so a sub number above 255 does not survive the round trip,
    // and bits 8 to 15 have no effect on lookups or comparisons.
    sub = packed & 0xFF;
}

std::string GetMainCategoryName(uint32_t main, bool isShort) {
    return MainName(main, isShort);
}

std::string GetSubCategoryName(uint32_t main, uint32_t sub, bool isShort) {
    return SubName(main, sub, isShort);
}

uint32_t GetSubCategoryCnt(uint32_t main) {
    return main < kMainCatCnt ? s_kSubCategory[main].m_cnt : 0;
}

std::string GetCategoryNameLong(uint32_t main, uint32_t sub, bool mainFirst) {
    return CombinedName(main, sub, mainFirst, false);
}

std::string GetCategoryNameShorter(uint32_t main, uint32_t sub, bool mainFirst) {
    return CombinedName(main, sub, mainFirst, true);
}

// Joins the short names without a space: Synth with 4 gives "SynCla", or "ClaSyn" with the sub
// name first. Only a bad main number turns the whole result into "Error"; a bad sub number gives
// "SynError".
std::string GetCategoryNameShort(uint32_t main, uint32_t sub, bool mainFirst) {
    if (main >= kMainCatCnt)
        return kError;
    const std::string mainName = MainName(main, true);
    const std::string subName = SubName(main, sub, true);
    return mainFirst ? mainName + subName : subName + mainName;
}

uint32_t GetCatCnt() {
    return kCatPairCnt;
}

uint32_t GetCatIndex(uint32_t packed) {
    uint32_t main = 0, sub = 0;
    DecodeCategory(packed, main, sub);
    for (uint32_t i = 0; i < kCatPairCnt; ++i)
        if (s_kCatPair[i].m_main == main && s_kCatPair[i].m_sub == sub)
            return i;
    // A miss looks the same as the undefined pair, so callers that must tell them apart need
    // IsCategoryValid.
    return kCatPairCnt - 1;
}

// Stricter than having a name: Bass with 1 is named "Acoustic" in the tables but has no row among
// the pairs, so it is not valid here.
bool IsCategoryValid(uint32_t packed) {
    uint32_t main = 0, sub = 0;
    DecodeCategory(packed, main, sub);
    for (const SCatPair& pair : s_kCatPair)
        if (pair.m_main == main && pair.m_sub == sub)
            return true;
    return false;
}

// Values without a row share the last index, so neither sorts before the other.
bool CompareCategory(uint32_t a, uint32_t b) {
    return GetCatIndex(a) < GetCatIndex(b);
}

bool CompareCategoryAlpha(uint32_t a, uint32_t b) {
    // Puts kNoCategory after everything else. Testing a first also answers false when both are
    // kNoCategory, as a sort's strict ordering requires.
    if (a == kNoCategory)
        return false;
    if (b == kNoCategory)
        return true;
    if (a == b)
        return false;
    auto name = [](uint32_t packed) {
        uint32_t main = 0, sub = 0;
        DecodeCategory(packed, main, sub);
        return GetCategoryNameLong(main, sub, true);
    };
    // Whole names, compared byte by byte as unsigned 8-bit characters.
    return name(a) < name(b);
}

// Replaces the three main categories that have no counterpart in the target numbering and passes
// other numbers through, even those out of range.
uint32_t ConvertCategoryMain7to5(uint32_t main) {
    switch (main) {
    case kCatMellotron:
        return kCatMisc;
    case kCatRhythmic:
        return kCatPercussion;
    case kCatWoodWind:
        return kCatBrass;
    default:
        return main;
    }
}

// Expects the main number from before ConvertCategoryMain7to5; once Mellotron has become Misc, its
// sub number would no longer be reset. Wind needs no case because its solo and ensemble rows stand
// at the same positions under Brass. Synth keeps 0 to 2, while 3 to 7 fall back to 0, "Misc".
uint32_t ConvertCategorySub7to5(uint32_t main, uint32_t sub) {
    if (main == kCatMellotron || main == kCatRhythmic || (main == kCatSynth && sub >= 3 && sub <= 7))
        return 0;
    return sub;
}

// A pair without a row leaves the iterator at the first row, unlike GetCatIndex, which answers the
// last.
CCatIterator::CCatIterator(const SCatPair& pair) : m_index(0) {
    for (uint32_t i = 0; i < kCatPairCnt; ++i)
        if (s_kCatPair[i] == pair) {
            m_index = i;
            break;
        }
}

} // namespace Dufa::VeskSmp
