/*
 * Converts the two piano layers: first both levels into the common buffer, then for each layer the
 * playing settings, the sound itself, the touch and the equaliser. copyLayer selects a layer's
 * buffers once, and all later steps, mapPianoSound included, work on that pair. A piano that
 * cannot be identified is reported and the conversion goes on.
 */
#include "converter/Korvo4PianoConverter.h"

#include "converter/soundMapping.h"

namespace korvo4 {

void CKorvo4PianoConverter::copy() {
    // The levels with their three modulation amounts, of both layers, sit in the common buffer.
    setReportLayer("Zezud A");
    setSrcBuffer(k3::PianoA);
    setDestBuffer(PnoCom);
    copyParam(Edt_PnoCom_kLayerLevelPnoA, k3::Param_Pno_kLevel, 4);
    setReportLayer("Zezud B");
    setSrcBuffer(k3::PianoB);
    copyParam(Edt_PnoCom_kLayerLevelPnoB, k3::Param_Pno_kLevel, 4);
    copyLayer(PnoA, k3::PianoA, "Zezud A");
    copyLayer(PnoB, k3::PianoB, "Zezud B");
}

void CKorvo4PianoConverter::copyLayer(EBuffer dest, k3::EBuffer src, const std::string& layer) {
    setReportLayer(layer);
    setSrcBuffer(src);
    setDestBuffer(dest);
    convertParam(Edt_Pno_kKbZone, k3::Param_Pno_kKbZone, [this](int zone) { return MapKbdZone(zone); });
    static constexpr SParamPair kPlay[] = {
        {Edt_Pno_kOctaveShift, k3::Param_Pno_kOctaveShift},
        {Edt_Pno_kPStickEnable, k3::Param_Pno_kPitchStickEnable},
        {Edt_Pno_kSustainEnable, k3::Param_Pno_kSustainEnable},
        {Edt_Pno_kBank, k3::Param_Pno_kBank},
        {Edt_Pno_kEntry, k3::Param_Pno_kEntry},
        {Edt_Pno_kVariation, k3::Param_Pno_kVariation},
    };
    copyParams(kPlay);
    mapPianoSound();
    static constexpr SParamPair kSound[] = {
        {Edt_Pno_kAcoustic, k3::Param_Pno_kAcoustic},
        {Edt_Pno_kPedalNoise, k3::Param_Pno_kPedalNoise},
    };
    copyParams(kSound);
    // The Korvo 4 has three touch curves; the two hardest of the Korvo 3 become its hardest.
    convertParam(Edt_Pno_kKbdTouch, k3::Param_Pno_kKbdTouch, [](int touch) {
        // Touch 1 and any value outside 0 to 3 become the middle curve, 1, so no touch value
        // fails.
        switch (touch) {
        case 0:
            return 0;
        case 2:
        case 3:
            return 2;
        default:
            return 1;
        }
    });
    // Which equaliser settings a piano has depends on its bank; the others become flat.
    const int bank = get(k3::Param_Pno_kBank);
    convertParam(Edt_Pno_kEq, k3::Param_Pno_kEq, [bank](int eq) {
        // A setting above 7 becomes flat for every bank. In bank 2, setting 5 stays and 6 becomes
        // 0; in bank 0, setting 4 already becomes 0.
        if (eq > 7)
            return 0;
        switch (bank) {
        case 0:
        case 1:
        case 4:
        case 5:
            return eq <= 3 ? eq : 0;
        case 2:
            return eq <= 5 ? eq : 0;
        case 3:
            return eq;
        default:
            return 0;
        }
    });
}

// Reads and writes through the current buffers, so it may be called only after copyLayer has
// selected them.
void CKorvo4PianoConverter::mapPianoSound() {
    // The parameter holds the hash as a signed number; the casts to and from uint32_t keep its 32
    // bits, so a negative value is a valid hash.
    const int sourceHash = get(k3::Param_Pno_kNameHash_Private);
    uint32_t hash = 0;
    std::string name;
    // The result 1 means no match. The hash is written below even then: it starts at 0, and 0 is
    // stored unless mapPiano has changed it.
    if (soundMapping::mapPiano(hash, static_cast<uint32_t>(sourceHash), kInstrumentId, name) == 1) {
        pushBackReport("Unable to identify piano");
        setConversionResult(programConverter::EConversionResult_ConvertedWithIssues);
    }
    set(Edt_Pno_kNameHash_Private, static_cast<int32_t>(hash));
}

} // namespace korvo4
