#include "converter/lumbra5_archive.h"

namespace lumbra5 {

namespace {

const char* const kBufferNames[] = {VESK_LUMBRA5_BUFFERS(VESK_LAYOUT_NAME)};
const char* const kParamNames[] = {VESK_LUMBRA5_PARAMS(VESK_LAYOUT_NAME)};

// Bit positions count from the buffer's first data byte:
// {parameter, {bit, width, signed, offset, min, max, default}}.

// MultiCom
constexpr SLayoutRow kGroupA[] = {
    {Edt_Com_kSlotPnoFocus, {0, 1, 0, 0, 0, 1, 0}},
    {Edt_Com_kSlotSynFocus, {1, 1, 0, 0, 0, 1, 0}},
    {Edt_Com_kSlotPnoEnable, {2, 2, 0, 0, 0, 3, 1}},
    {Edt_Com_kSlotSynEnable, {4, 2, 0, 0, 0, 3, 0}},
    {Edt_Com_kSplMode, {6, 3, 0, 0, 0, 7, 0}},
    {Edt_Com_kSplPos, {9, 3, 0, 0, 0, 6, 3}},
    {Edt_Com_kSplWidth, {12, 2, 0, 0, 0, 2, 0}},
    {Edt_Com_kTransposeEnable, {14, 1, 0, 0, 0, 1, 0}},
    {Edt_Com_kTransposeValue, {15, 4, 1, 0, -6, 6, 1}},
    {Edt_Pno_kLayerDetune, {19, 2, 0, 0, 0, 3, 0}},
    {XXX_Reserved, {21, 75, 0, 0, 0, 0, 0}},
};

// Effects
constexpr SLayoutRow kGroupB[] = {
    {Edt_Effects_kFx1Enable, {0, 1, 0, 0, 0, 1, 0}},
    {Edt_Effects_kFx1Src, {1, 3, 0, 0, 0, 5, 0}},
    {Edt_Effects_kFx1Type, {4, 3, 0, 0, 0, 7, 0}},
    {Edt_Effects_kFx1Rate, {7, 7, 0, 0, 0, 127, 64}},
    {Edt_Effects_kFx1PedCtrl, {14, 1, 0, 0, 0, 1, 0}},
    {Edt_Effects_kFx2Enable, {15, 1, 0, 0, 0, 1, 0}},
    {Edt_Effects_kFx2Src, {16, 3, 0, 0, 0, 5, 0}},
    {Edt_Effects_kFx2Type, {19, 3, 0, 0, 0, 5, 0}},
    {Edt_Effects_kFx2Rate, {22, 7, 0, 0, 0, 127, 64}},
    {Edt_Effects_kFx2Deep, {29, 1, 0, 0, 0, 1, 0}},
    {Edt_Effects_kDlyEnable, {30, 1, 0, 0, 0, 1, 0}},
    {Edt_Effects_kDlySrc, {31, 3, 0, 0, 0, 6, 0}},
    {Edt_Effects_kDlyRate, {34, 14, 0, 0, 0, 16383, 8192}},
    {Edt_Effects_kDlyMix, {48, 7, 0, 0, 0, 127, 64}},
    {Edt_Effects_kDlyFeedback, {55, 2, 0, 0, 0, 3, 0}},
    {Edt_Effects_kDlyPingPong, {57, 1, 0, 0, 0, 1, 0}},
    {Edt_Effects_kEqlEnable, {58, 1, 0, 0, 0, 1, 0}},
    {Edt_Effects_kEqlSrc, {59, 3, 0, 0, 0, 6, 0}},
    {Edt_Effects_kEqlTreble, {62, 7, 1, 0, -60, 60, 0}},
    {Edt_Effects_kEqlBass, {69, 7, 1, 0, -60, 60, 0}},
    {Edt_Effects_kEqlMidGain, {76, 7, 1, 0, -60, 60, 0}},
    {Edt_Effects_kEqlMidFreq, {83, 7, 0, 0, 0, 127, 64}},
    {Edt_Effects_kRvbEnable, {90, 1, 0, 0, 0, 1, 0}},
    {Edt_Effects_kRvbType, {91, 3, 0, 0, 0, 4, 2}},
    {Edt_Effects_kRvbColor, {94, 2, 0, 0, 0, 2, 0}},
    {Edt_Effects_kRvbAmt, {96, 7, 0, 0, 0, 127, 64}},
    {Edt_Effects_kRvbChorale, {103, 1, 0, 0, 0, 1, 0}},
    {Edt_Effects_kSpkEnable, {104, 1, 0, 0, 0, 1, 0}},
    {Edt_Effects_kSpkSrc, {105, 3, 0, 0, 0, 5, 0}},
    {Edt_Effects_kSpkAmt, {108, 7, 0, 0, 0, 127, 0}},
    {Edt_Effects_kSpkType, {115, 3, 0, 0, 0, 4, 3}},
    {XXX_Reserved, {118, 194, 0, 0, 0, 0, 0}},
};

// PianoA, PianoB
constexpr SLayoutRow kGroupC[] = {
    {Edt_Pno_kKbZone, {0, 2, 0, 0, 0, 3, 2}},
    {Edt_Pno_kLevel, {2, 7, 0, 0, 0, 127, 127}},
    {Edt_Pno_kOctaveShift, {9, 4, 1, 0, -6, 6, 0}},
    {Edt_Pno_kTimbre, {13, 3, 0, 0, 0, 7, 0}},
    {Edt_Pno_kBank, {16, 3, 0, 0, 0, 5, 0}},
    {Edt_Pno_kEntry, {19, 5, 0, 0, 0, 19, 0}},
    {Edt_Pno_kVariation, {24, 2, 0, 0, 0, 3, 0}},
    {Edt_Pno_kNameHash_Private, {26, 32, 1, 0, -2147483647, 2147483647, 0}},
    {Edt_Pno_kSustainEnable, {58, 1, 0, 0, 0, 1, 1}},
    {Edt_Pno_kControlEnable, {59, 1, 0, 0, 0, 1, 0}},
    {Edt_Pno_kAcoustic, {60, 2, 0, 0, 0, 3, 0}},
    {Edt_Pno_kKbdTouch, {62, 2, 0, 0, 0, 2, 0}},
    {Edt_Pno_kPedalNoise, {64, 1, 0, 0, 0, 1, 0}},
    {Edt_Pno_kDynComp_revB, {65, 2, 0, 0, 0, 3, 0}},
    {XXX_Reserved, {67, 181, 0, 0, 0, 0, 0}},
};

// SynthA, SynthB
constexpr SLayoutRow kGroupD[] = {
    {Edt_Syn_kKbZone, {0, 2, 0, 0, 0, 3, 2}},
    {Edt_Syn_kLevel, {2, 7, 0, 0, 0, 127, 127}},
    {Edt_Syn_kOctaveShift, {9, 4, 1, 0, -6, 6, 0}},
    {Edt_Syn_kSustainEnable, {13, 1, 0, 0, 0, 1, 1}},
    {Edt_Syn_kControlEnable, {14, 1, 0, 0, 0, 1, 0}},
    {Edt_Syn_kSmpPos, {15, 16, 0, 0, 0, 2599, 0}},
    {Edt_Syn_kSmpNameHash_Private, {31, 32, 1, 0, -2147483647, 2147483647, 0}},
    {Edt_Syn_kAmpEnvAtc, {63, 7, 0, 0, 0, 127, 0}},
    {Edt_Syn_kAmpEnvDcyRls, {70, 7, 1, 0, -60, 60, 0}},
    {Edt_Syn_kDynamics, {77, 2, 0, 0, 0, 3, 0}},
    {Edt_Syn_kUnison, {79, 2, 0, 0, 0, 3, 0}},
    {Edt_Syn_kTimbre, {81, 2, 0, 0, 0, 2, 0}},
    {Edt_Syn_kVibratoMode_EOL, {83, 2, 0, 0, 0, 3, 0}},
    {Edt_Syn_kVibratoRate, {85, 7, 0, 0, 0, 60, 35}},
    {Edt_Syn_kVibratoAmt, {92, 7, 0, 0, 0, 50, 25}},
    {Edt_Syn_kVibratoSrc, {99, 2, 0, 0, 0, 3, 0}},
    {Edt_Syn_kVibratoDly, {101, 2, 0, 0, 0, 1, 0}},
    {Edt_Syn_kVoiceMode_revB, {103, 2, 0, 0, 0, 2, 0}},
    {Edt_Syn_kGlideRate_revB, {105, 2, 0, 0, 0, 3, 0}},
    {XXX_Reserved, {107, 349, 0, 0, 0, 0, 0}},
};

// {buffer, first data byte, rows}; each buffer's size byte sits just before it.
constexpr SLayoutBuffer kBuffers[] = {
    {MultiCom, 5, kGroupA}, {Effects, 18, kGroupB}, {PianoA, 58, kGroupC},
    {PianoB, 90, kGroupC},  {SynthA, 122, kGroupD}, {SynthB, 180, kGroupD},
};

} // namespace

std::string EBuffer_toString(int buffer) {
    return layoutName(kBufferNames, buffer, "Unknown_Buffer");
}

std::string EParam_toString(int param) {
    return layoutName(kParamNames, param, "Unknown_Parameter");
}

void loadBufferInfo(CArchive& archive) {
    loadLayoutTable(archive, kBuffers);
}

const SArchiveConfig ArchiveConfig{
    0, defaultBinHeader, defaultVersion, EBuffer_toString, EParam_toString, loadBufferInfo, {}};

} // namespace lumbra5
