/*
 * Declares the names, numbers and defaults through which converters and the archive code address a
 * Holmi 2 program. Two lists of names, each a macro that takes another macro, are the single
 * source for the enumerations here and for the name tables in the source file, so numbers and
 * texts cannot drift apart. A field is addressed by buffer and parameter together, since the two
 * layers of a section hold the same parameters. ArchiveConfig ties the layout to the shared
 * archive code: it carries the default header and version, the two naming functions and
 * loadBufferInfo.
 */
#pragma once

#include "converter/archive_base.h"

#include <string>

// The Holmi 2 program layout (program tag "vh2p"): a common buffer, then a piano and a synth section, each
// with a common buffer, two layers and one effects buffer per layer.
namespace holmi2 {

// X stands for what to make of each name, such as an enumerator or a text. The order matches
// kBuffers, from MultiCom to SynFxB. A new buffer needs a line here and an entry in kBuffers with
// its first data byte and rows; the line alone gives it a number and a name but no fields. Each
// line but the last must end in its backslash, and a // comment inside the list would swallow the
// lines after it, because lines are joined before comments are removed.
#define VESK_HOLMI2_BUFFERS(X)                                                                               \
    X(MultiCom)                                                                                              \
    X(PnoCom)                                                                                                \
    X(PnoA)                                                                                                  \
    X(PnoB)                                                                                                  \
    X(PnoFxA)                                                                                                \
    X(PnoFxB)                                                                                                \
    X(SynCom)                                                                                                \
    X(SynA)                                                                                                  \
    X(SynB)                                                                                                  \
    X(SynFxA)                                                                                                \
    X(SynFxB)

// In ascending order of their names.
#define VESK_HOLMI2_PARAMS(X)                                                                                \
    X(Edt_Com_kEffectsCmpGlobal)                                                                             \
    X(Edt_Com_kEffectsDlyGlobal)                                                                             \
    X(Edt_Com_kEffectsEqGlobal)                                                                              \
    X(Edt_Com_kEffectsRvbChorale)                                                                            \
    X(Edt_Com_kEffectsRvbColor)                                                                              \
    X(Edt_Com_kEffectsRvbEnable)                                                                             \
    X(Edt_Com_kEffectsRvbPerLayer)                                                                           \
    X(Edt_Com_kEffectsRvbPreDelay)                                                                           \
    X(Edt_Com_kEffectsRvbType)                                                                               \
    X(Edt_Com_kFxSectionFocus_private)                                                                       \
    X(Edt_Com_kSplitEnable)                                                                                  \
    X(Edt_Com_kSplitPosition)                                                                                \
    X(Edt_Com_kSplitWidth)                                                                                   \
    X(Edt_Com_kTransposeEnable)                                                                              \
    X(Edt_Com_kTransposeValue)                                                                               \
    X(Edt_Effects_kAmpAltTone)                                                                               \
    X(Edt_Effects_kAmpDrive)                                                                                 \
    X(Edt_Effects_kAmpEnable)                                                                                \
    X(Edt_Effects_kAmpType)                                                                                  \
    X(Edt_Effects_kCmpAmt)                                                                                   \
    X(Edt_Effects_kCmpEnable)                                                                                \
    X(Edt_Effects_kDlyEnable)                                                                                \
    X(Edt_Effects_kDlyFeedback)                                                                              \
    X(Edt_Effects_kDlyFlam)                                                                                  \
    X(Edt_Effects_kDlyFltType)                                                                               \
    X(Edt_Effects_kDlyMix)                                                                                   \
    X(Edt_Effects_kDlyPingPong)                                                                              \
    X(Edt_Effects_kDlyRate)                                                                                  \
    X(Edt_Effects_kEqBass)                                                                                   \
    X(Edt_Effects_kEqEnable)                                                                                 \
    X(Edt_Effects_kEqMid)                                                                                    \
    X(Edt_Effects_kEqMidFreq)                                                                                \
    X(Edt_Effects_kEqTreble)                                                                                 \
    X(Edt_Effects_kFx1Amt)                                                                                   \
    X(Edt_Effects_kFx1Enable)                                                                                \
    X(Edt_Effects_kFx1PedalEnable)                                                                           \
    X(Edt_Effects_kFx1Rate)                                                                                  \
    X(Edt_Effects_kFx1Type)                                                                                  \
    X(Edt_Effects_kFx2Amt)                                                                                   \
    X(Edt_Effects_kFx2Enable)                                                                                \
    X(Edt_Effects_kFx2Mono)                                                                                  \
    X(Edt_Effects_kFx2Rate)                                                                                  \
    X(Edt_Effects_kFx2Type)                                                                                  \
    X(Edt_Effects_kRvbAmt)                                                                                   \
    X(Edt_PnoCom_kLayerEnable_private)                                                                       \
    X(Edt_PnoCom_kLayerFocus_private)                                                                        \
    X(Edt_Pno_kAcoustic)                                                                                     \
    X(Edt_Pno_kBank)                                                                                         \
    X(Edt_Pno_kDynComp)                                                                                      \
    X(Edt_Pno_kEntry)                                                                                        \
    X(Edt_Pno_kEq)                                                                                           \
    X(Edt_Pno_kKbdTouch)                                                                                     \
    X(Edt_Pno_kKbdZone)                                                                                      \
    X(Edt_Pno_kLayerLevel)                                                                                   \
    X(Edt_Pno_kNameHash_Private)                                                                             \
    X(Edt_Pno_kOctaveShift)                                                                                  \
    X(Edt_Pno_kPedalNoise)                                                                                   \
    X(Edt_Pno_kSustainPedalEnable)                                                                           \
    X(Edt_Pno_kUnison)                                                                                       \
    X(Edt_Pno_kVariation)                                                                                    \
    X(Edt_Pno_kVolumePedalEnable)                                                                            \
    X(Edt_SynCom_kLayerEnable_private)                                                                       \
    X(Edt_SynCom_kLayerFocus_private)                                                                        \
    X(Edt_Syn_kAmpEnvAtk)                                                                                    \
    X(Edt_Syn_kAmpEnvDcyRls)                                                                                 \
    X(Edt_Syn_kDynamics)                                                                                     \
    X(Edt_Syn_kGlideRate)                                                                                    \
    X(Edt_Syn_kKbdZone)                                                                                      \
    X(Edt_Syn_kLayerLevel)                                                                                   \
    X(Edt_Syn_kOctaveShift)                                                                                  \
    X(Edt_Syn_kOscUnison)                                                                                    \
    X(Edt_Syn_kSmpId)                                                                                        \
    X(Edt_Syn_kSmpNameHash_Private)                                                                          \
    X(Edt_Syn_kSmpTimbre)                                                                                    \
    X(Edt_Syn_kSustainPedalEnable)                                                                           \
    X(Edt_Syn_kVibAmt)                                                                                       \
    X(Edt_Syn_kVibDly)                                                                                       \
    X(Edt_Syn_kVibDly_obsolete)                                                                              \
    X(Edt_Syn_kVibMode)                                                                                      \
    X(Edt_Syn_kVibRate)                                                                                      \
    X(Edt_Syn_kVibratoButtonEnable)                                                                          \
    X(Edt_Syn_kVoiceMode)                                                                                    \
    X(Edt_Syn_kVolumePedalEnable)                                                                            \
    X(XXX_Reserved)

// Unscoped with a fixed underlying int, so a buffer converts by itself to the int that
// CConverterBase takes, while a plain int or an EParam does not convert to EBuffer.
// CConverterBaseStrict relies on this: with these types, swapping buffer and parameter in
// set(buffer, param, value) fails to compile. The enumerators land directly in namespace holmi2,
// so another layout can reuse a name such as MultiCom in its own namespace, but a buffer and a
// parameter here must not share a name.
enum EBuffer : int { VESK_HOLMI2_BUFFERS(VESK_LAYOUT_ENUMERATOR) };
// One number can stand for several fields: XXX_Reserved is 55 bits wide in MultiCom, 37 in PnoCom
// and 48 in SynA, and Edt_Syn_kLayerLevel exists in both SynA and SynB. A number therefore picks
// out a field only along with its buffer. The names are sorted by character code, where capitals
// precede the underscore and small letters follow it: Edt_SynCom_ stands before Edt_Syn_, and
// kVibRate before kVibratoButtonEnable. Inserting a name renumbers those after it, so use the
// enumerators and not their raw numbers.
enum EParam : int { VESK_HOLMI2_PARAMS(VESK_LAYOUT_ENUMERATOR) };

// "Unknown_Buffer" and "Unknown_Parameter" for numbers outside the enumerations.
std::string EBuffer_toString(int buffer);
// Takes a plain int, as EBuffer_toString does, so a number that no enumerator has can be passed
// without a cast. The text comes from the parameter list, so renaming an entry there also changes
// what this returns.
std::string EParam_toString(int param);

// Fills the archive's parameter tables with the layout.
void loadBufferInfo(CArchive& archive);

// Format version 1 makes writeHeader use the 44-byte long form. This constructor leaves m_binCRC
// at 0 and writeHeader computes nothing, so the CRC of the program data has to be set before such
// a header is written. Bank, entry and category are only starting values: withPlaceOf replaces
// them with those of an existing program and keeps the tag and versions. The last argument, 102,
// is the same number as the raw word of defaultVersion, 1 * 100 + 2, so a change of version
// concerns both.
inline constexpr file_header::SBINHeader defaultBinHeader{1,  file_header::makeTag("vh2p"), 0, 0, 0xFFFFFFFF,
                                                          102};
// versionToRaw stores this as the bytes 0x00 0x66, which versionFromRaw splits into 1 and 2 again.
// To survive that trip a revision must stay below 100 and the whole word within 65535, which ends
// at format 655, revision 35.
inline constexpr file_header::SVersion defaultVersion{1, 2};
// Defined once in the source file, so includers share one object. Unlike the two constants above
// it is not constexpr, and nothing in its definition demands initialisation at compile time; the
// initialiser of a global object in another source file must not count on finding it filled.
extern const SArchiveConfig ArchiveConfig;

} // namespace holmi2
