/*
 * Holds the Holmi 2 layout as constant tables and hands them to the shared archive code through
 * ArchiveConfig. Rows are bit fields grouped by kind of buffer, and layers A and B use the same
 * rows, so a change to a group affects both. The groups written out here end in a reserved row
 * that fills them to whole bytes, and one size byte separates neighbouring buffers: kGroupA ends
 * at bit 80, which is ten bytes, so MultiCom covers bytes 5 to 14, byte 15 is PnoCom's size byte
 * and its data start at 16.
 */
#include "converter/holmi2_archive.h"

#include "converter/holmi2_lumbra6_groups.h"

namespace holmi2 {

namespace {

// Both name tables expand from the same lists as EBuffer and EParam, so a name's place matches its
// enumerator and neither table is edited by hand.
const char* const kBufferNames[] = {VESK_HOLMI2_BUFFERS(VESK_LAYOUT_NAME)};
const char* const kParamNames[] = {VESK_HOLMI2_PARAMS(VESK_LAYOUT_NAME)};

// Bit positions count from the buffer's first data byte:
// {parameter, {bit, width, signed, offset, min, max, default}}.

// MultiCom
constexpr SLayoutRow kGroupA[] = {
    {Edt_Com_kSplitEnable, {0, 1, 0, 0, 0, 1, 0}},
    {Edt_Com_kSplitPosition, {1, 4, 0, 0, 0, 9, 3}},
    {Edt_Com_kSplitWidth, {5, 2, 0, 0, 0, 2, 0}},
    {Edt_Com_kTransposeEnable, {7, 1, 0, 0, 0, 1, 0}},
    {Edt_Com_kTransposeValue, {8, 4, 1, 0, -6, 6, 1}},
    {Edt_Com_kFxSectionFocus_private, {12, 1, 0, 0, 0, 1, 0}},
    {Edt_Com_kEffectsEqGlobal, {13, 1, 0, 0, 0, 1, 0}},
    {Edt_Com_kEffectsDlyGlobal, {14, 1, 0, 0, 0, 1, 0}},
    {Edt_Com_kEffectsCmpGlobal, {15, 1, 0, 0, 0, 1, 0}},
    {Edt_Com_kEffectsRvbPerLayer, {16, 1, 0, 0, 0, 1, 0}},
    {Edt_Com_kEffectsRvbEnable, {17, 1, 0, 0, 0, 1, 0}},
    {Edt_Com_kEffectsRvbColor, {18, 2, 0, 0, 0, 2, 0}},
    {Edt_Com_kEffectsRvbType, {20, 3, 0, 0, 0, 5, 3}},
    {Edt_Com_kEffectsRvbPreDelay, {23, 1, 0, 0, 0, 1, 0}},
    {Edt_Com_kEffectsRvbChorale, {24, 1, 0, 0, 0, 1, 0}},
    {XXX_Reserved, {25, 55, 0, 0, 0, 0, 0}},
};

// PnoCom
constexpr SLayoutRow kGroupB[] = {
    {Edt_PnoCom_kLayerFocus_private, {0, 1, 0, 0, 0, 1, 0}},
    {Edt_PnoCom_kLayerEnable_private, {1, 2, 0, 0, 0, 3, 1}},
    {XXX_Reserved, {3, 37, 0, 0, 0, 0, 0}},
};

// PnoA, PnoB
constexpr SLayoutRow kGroupC[] = {VESK_PIANO_LAYER_ROWS};

// PnoFxA, PnoFxB, SynFxA, SynFxB
constexpr SLayoutRow kGroupD[] = {VESK_LAYER_EFFECTS_ROWS};

// SynCom
constexpr SLayoutRow kGroupE[] = {
    {Edt_SynCom_kLayerFocus_private, {0, 1, 0, 0, 0, 1, 0}},
    {Edt_SynCom_kLayerEnable_private, {1, 2, 0, 0, 0, 3, 0}},
    {XXX_Reserved, {3, 37, 0, 0, 0, 0, 0}},
};

// SynA, SynB
constexpr SLayoutRow kGroupF[] = {
    {Edt_Syn_kLayerLevel, {0, 7, 0, 0, 0, 127, 127}},
    {Edt_Syn_kSmpId, {7, 16, 0, 0, 0, 16383, 0}},
    {Edt_Syn_kSmpNameHash_Private, {23, 32, 1, 0, -2147483647, 2147483647, 0}},
    {Edt_Syn_kKbdZone, {55, 2, 0, 0, 0, 2, 1}},
    {Edt_Syn_kOctaveShift, {57, 4, 1, 0, -6, 6, 0}},
    {Edt_Syn_kSustainPedalEnable, {61, 1, 0, 0, 0, 1, 1}},
    {Edt_Syn_kVolumePedalEnable, {62, 1, 0, 0, 0, 1, 0}},
    {Edt_Syn_kVibratoButtonEnable, {63, 1, 0, 0, 0, 1, 1}},
    {Edt_Syn_kVibMode, {64, 2, 0, 0, 0, 3, 0}},
    {Edt_Syn_kVibDly_obsolete, {66, 2, 0, 0, 0, 3, 1}},
    {Edt_Syn_kVoiceMode, {68, 2, 0, 0, 0, 2, 0}},
    {Edt_Syn_kGlideRate, {70, 2, 0, 0, 0, 3, 0}},
    {Edt_Syn_kOscUnison, {72, 2, 0, 0, 0, 3, 0}},
    {Edt_Syn_kAmpEnvAtk, {74, 7, 0, 0, 0, 127, 10}},
    {Edt_Syn_kAmpEnvDcyRls, {81, 7, 1, 0, -60, 60, 0}},
    {Edt_Syn_kDynamics, {88, 2, 0, 0, 0, 3, 0}},
    {Edt_Syn_kVibRate, {90, 7, 0, 0, 0, 127, 74}},
    {Edt_Syn_kVibAmt, {97, 6, 0, 0, 0, 50, 25}},
    {Edt_Syn_kSmpTimbre, {103, 2, 0, 0, 0, 2, 0}},
    {Edt_Syn_kVibDly, {105, 7, 0, -1, 1, 30, 7}},
    {XXX_Reserved, {112, 48, 0, 0, 0, 0, 0}},
};

// {buffer, first data byte, rows}; each buffer's size byte sits just before it.
constexpr SLayoutBuffer kBuffers[] = {
    {MultiCom, 5, kGroupA}, {PnoCom, 16, kGroupB},  {PnoA, 22, kGroupC},    {PnoB, 36, kGroupC},
    {PnoFxA, 50, kGroupD},  {PnoFxB, 72, kGroupD},  {SynCom, 94, kGroupE},  {SynA, 100, kGroupF},
    {SynB, 121, kGroupF},   {SynFxA, 142, kGroupD}, {SynFxB, 164, kGroupD},
};

} // namespace

std::string EBuffer_toString(int buffer) {
    return layoutName(kBufferNames, buffer, "Unknown_Buffer");
}

std::string EParam_toString(int param) {
    return layoutName(kParamNames, param, "Unknown_Parameter");
}

// Each row's bit position is relative to its buffer: in SynB, whose data start at byte 121, the
// row at bit 64 lies 8 bytes in, at byte 129.
void loadBufferInfo(CArchive& archive) {
    loadLayoutTable(archive, kBuffers);
}

// Filled by position, so the order here must follow the members of SArchiveConfig. The extern
// declaration in the header gives this const object external linkage; without it the name would
// stay local to this source file.
const SArchiveConfig ArchiveConfig{
    0, defaultBinHeader, defaultVersion, EBuffer_toString, EParam_toString, loadBufferInfo, {}};

} // namespace holmi2
