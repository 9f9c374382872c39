#pragma once

#include "converter/archive_base.h"

#include <string>

// The Lumbra 5 program layout (program tag "vl5p"): a common buffer, the effects, two piano layers and two
// synth layers.
namespace lumbra5 {

#define VESK_LUMBRA5_BUFFERS(X)                                                                              \
    X(MultiCom)                                                                                              \
    X(Effects)                                                                                               \
    X(PianoA)                                                                                                \
    X(PianoB)                                                                                                \
    X(SynthA)                                                                                                \
    X(SynthB)

// In ascending order of their names.
#define VESK_LUMBRA5_PARAMS(X)                                                                               \
    X(Edt_Com_kSlotPnoEnable)                                                                                \
    X(Edt_Com_kSlotPnoFocus)                                                                                 \
    X(Edt_Com_kSlotSynEnable)                                                                                \
    X(Edt_Com_kSlotSynFocus)                                                                                 \
    X(Edt_Com_kSplMode)                                                                                      \
    X(Edt_Com_kSplPos)                                                                                       \
    X(Edt_Com_kSplWidth)                                                                                     \
    X(Edt_Com_kTransposeEnable)                                                                              \
    X(Edt_Com_kTransposeValue)                                                                               \
    X(Edt_Effects_kDlyEnable)                                                                                \
    X(Edt_Effects_kDlyFeedback)                                                                              \
    X(Edt_Effects_kDlyMix)                                                                                   \
    X(Edt_Effects_kDlyPingPong)                                                                              \
    X(Edt_Effects_kDlyRate)                                                                                  \
    X(Edt_Effects_kDlySrc)                                                                                   \
    X(Edt_Effects_kEqlBass)                                                                                  \
    X(Edt_Effects_kEqlEnable)                                                                                \
    X(Edt_Effects_kEqlMidFreq)                                                                               \
    X(Edt_Effects_kEqlMidGain)                                                                               \
    X(Edt_Effects_kEqlSrc)                                                                                   \
    X(Edt_Effects_kEqlTreble)                                                                                \
    X(Edt_Effects_kFx1Enable)                                                                                \
    X(Edt_Effects_kFx1PedCtrl)                                                                               \
    X(Edt_Effects_kFx1Rate)                                                                                  \
    X(Edt_Effects_kFx1Src)                                                                                   \
    X(Edt_Effects_kFx1Type)                                                                                  \
    X(Edt_Effects_kFx2Deep)                                                                                  \
    X(Edt_Effects_kFx2Enable)                                                                                \
    X(Edt_Effects_kFx2Rate)                                                                                  \
    X(Edt_Effects_kFx2Src)                                                                                   \
    X(Edt_Effects_kFx2Type)                                                                                  \
    X(Edt_Effects_kRvbAmt)                                                                                   \
    X(Edt_Effects_kRvbChorale)                                                                               \
    X(Edt_Effects_kRvbColor)                                                                                 \
    X(Edt_Effects_kRvbEnable)                                                                                \
    X(Edt_Effects_kRvbType)                                                                                  \
    X(Edt_Effects_kSpkAmt)                                                                                   \
    X(Edt_Effects_kSpkEnable)                                                                                \
    X(Edt_Effects_kSpkSrc)                                                                                   \
    X(Edt_Effects_kSpkType)                                                                                  \
    X(Edt_Pno_kAcoustic)                                                                                     \
    X(Edt_Pno_kBank)                                                                                         \
    X(Edt_Pno_kControlEnable)                                                                                \
    X(Edt_Pno_kDynComp_revB)                                                                                 \
    X(Edt_Pno_kEntry)                                                                                        \
    X(Edt_Pno_kKbZone)                                                                                       \
    X(Edt_Pno_kKbdTouch)                                                                                     \
    X(Edt_Pno_kLayerDetune)                                                                                  \
    X(Edt_Pno_kLevel)                                                                                        \
    X(Edt_Pno_kNameHash_Private)                                                                             \
    X(Edt_Pno_kOctaveShift)                                                                                  \
    X(Edt_Pno_kPedalNoise)                                                                                   \
    X(Edt_Pno_kSustainEnable)                                                                                \
    X(Edt_Pno_kTimbre)                                                                                       \
    X(Edt_Pno_kVariation)                                                                                    \
    X(Edt_Syn_kAmpEnvAtc)                                                                                    \
    X(Edt_Syn_kAmpEnvDcyRls)                                                                                 \
    X(Edt_Syn_kControlEnable)                                                                                \
    X(Edt_Syn_kDynamics)                                                                                     \
    X(Edt_Syn_kGlideRate_revB)                                                                               \
    X(Edt_Syn_kKbZone)                                                                                       \
    X(Edt_Syn_kLevel)                                                                                        \
    X(Edt_Syn_kOctaveShift)                                                                                  \
    X(Edt_Syn_kSmpNameHash_Private)                                                                          \
    X(Edt_Syn_kSmpPos)                                                                                       \
    X(Edt_Syn_kSustainEnable)                                                                                \
    X(Edt_Syn_kTimbre)                                                                                       \
    X(Edt_Syn_kUnison)                                                                                       \
    X(Edt_Syn_kVibratoAmt)                                                                                   \
    X(Edt_Syn_kVibratoDly)                                                                                   \
    X(Edt_Syn_kVibratoMode_EOL)                                                                              \
    X(Edt_Syn_kVibratoRate)                                                                                  \
    X(Edt_Syn_kVibratoSrc)                                                                                   \
    X(Edt_Syn_kVoiceMode_revB)                                                                               \
    X(XXX_Reserved)

enum EBuffer : int { VESK_LUMBRA5_BUFFERS(VESK_LAYOUT_ENUMERATOR) };
enum EParam : int { VESK_LUMBRA5_PARAMS(VESK_LAYOUT_ENUMERATOR) };

// "Unknown_Buffer" and "Unknown_Parameter" for numbers outside the enumerations.
std::string EBuffer_toString(int buffer);
std::string EParam_toString(int param);

// Fills the archive's parameter tables with the layout.
void loadBufferInfo(CArchive& archive);

inline constexpr file_header::SBINHeader defaultBinHeader{1,  file_header::makeTag("vl5p"), 0, 0, 0xFFFFFFFF,
                                                          101};
inline constexpr file_header::SVersion defaultVersion{1, 1};
extern const SArchiveConfig ArchiveConfig;

} // namespace lumbra5
