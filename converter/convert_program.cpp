/*
 * Takes a program file through version check, loading, conversion and saving, with the pair of
 * file extensions choosing the models. The version is checked first because it can decide which
 * layout the source archive is built with. Conversion itself works on two archives in memory and
 * can be called without files. An upgrade changes the source in place and copies it over, so after
 * success the destination archive holds the result on either route.
 */
#include "converter/convert_program.h"

#include "converter/holmi2_to_lumbra6.h"
#include "converter/korvo3_to_korvo4.h"
#include "converter/korvo3_upgrade.h"
#include "converter/lumbra5_to_lumbra6.h"

#include <array>

namespace programConverter {

namespace {

constexpr Dufa::EInstrumentId kKorvo3 = 38;
constexpr Dufa::EInstrumentId kKorvo4 = 46;
constexpr Dufa::EInstrumentId kLumbra5 = 45;
constexpr Dufa::EInstrumentId kHolmi2 = 56;
constexpr Dufa::EInstrumentId kLumbra6 = 57;

struct SConversionPair {
    const char* srcExt;
    const char* destExt;
    Dufa::EInstrumentId srcModel;
    Dufa::EInstrumentId targetModel;
    bool upgradeOnly;
};

// A new source model also needs its own case in checkVersion, sourceLayout and convertArchive: the
// first two treat an unlisted model as kLumbra5, the last one fails for it. A new target model
// needs one in targetLayout, whose default is the kHolmi2 layout.
constexpr std::array<SConversionPair, 5> kConversionPairs = {{
    {"vk3f", "vk3f", kKorvo3, kKorvo3, true},
    {"vk3f", "vk4p", kKorvo3, kKorvo4, false},
    {"vh2p", "vh2p", kHolmi2, kHolmi2, true},
    {"vh2p", "vl6p", kHolmi2, kLumbra6, false},
    {"vl5p", "vl6p", kLumbra5, kLumbra6, false},
}};

const SConversionPair* findPair(const std::string& srcExt, const std::string& destExt) {
    for (const SConversionPair& pair : kConversionPairs)
        if (srcExt == pair.srcExt && destExt == pair.destExt)
            return &pair;
    return nullptr;
}

EConversionResult checkVersion(Dufa::EInstrumentId model, const std::string& path,
                               file_header::SVersion& version) {
    switch (model) {
    case kKorvo3:
        return korvo3::checkVersion(path, version);
    case kHolmi2:
        return holmi2::checkVersion(path, version);
    default:
        return lumbra5::checkVersion(path, version);
    }
}

// Returns by value because the kKorvo3 layout is chosen by version, while the other two are fixed.
SArchiveConfig sourceLayout(Dufa::EInstrumentId model, const file_header::SVersion& version) {
    switch (model) {
    case kKorvo3:
        return korvo3::getArchiveConfig(version);
    case kHolmi2:
        return holmi2::ArchiveConfig;
    default:
        return lumbra5::ArchiveConfig;
    }
}

const SArchiveConfig& targetLayout(Dufa::EInstrumentId model) {
    switch (model) {
    case kKorvo4:
        return korvo4::ArchiveConfig;
    case kLumbra6:
        return lumbra6::ArchiveConfig;
    case kKorvo3:
        return korvo3::ArchiveConfig;
    default:
        return holmi2::ArchiveConfig;
    }
}

} // namespace

EConversionResult convertProgram(std::string destPath, std::string srcPath, SProgramReport& report,
                                 SConfig config) {
    const SConversionPair* pair = findPair(getExt(srcPath), getExt(destPath));
    if (!pair) {
        report.m_result = EConversionResult_Error;
        return EConversionResult_Error;
    }
    file_header::SVersion version;
    // Leaves before anything is loaded or written. The version filled in here is what sourceLayout
    // needs below.
    if (const EConversionResult checked = checkVersion(pair->srcModel, srcPath, version);
        checked != EConversionResult_Converted)
        return checked;
    CArchive src(sourceLayout(pair->srcModel, version));
    CArchive dest(targetLayout(pair->targetModel));
    // The load codes have their own numbering and must be translated: a corrupted file is 2 there
    // and 4 in the conversion result.
    switch (src.LoadFile(srcPath)) {
    case CArchive::ELoad_Ok:
        break;
    case CArchive::ELoad_Corrupted:
        return EConversionResult_Corrupted;
    default:
        return EConversionResult_Error;
    }
    const EConversionResult converted =
        convertArchive(pair->srcModel, pair->upgradeOnly, dest, src, report, {config.lookUpSamples, false});
    if (converted != EConversionResult_Converted)
        return converted;
    return dest.SaveFile(destPath) ? EConversionResult_Converted : EConversionResult_Error;
}

EConversionResult convertArchive(Dufa::EInstrumentId srcModel, bool upgradeOnly, CArchive& dest,
                                 CArchive& src, SProgramReport& report, SConversionConfig config) {
    // The flag has an effect for these two models only; with another source model the full
    // conversion below runs.
    if (upgradeOnly && (srcModel == kHolmi2 || srcModel == kKorvo3)) {
        // The upgrade alters the source archive itself, so the caller's source no longer holds the
        // program as loaded.
        const bool upgraded =
            srcModel == kHolmi2 ? holmi2::upgrade(src, report) : korvo3::upgrade(src, report, config);
        // The destination becomes the upgraded program.
        if (&dest != &src)
            dest = src;
        return upgraded ? EConversionResult_Converted : EConversionResult_Error;
    }
    // Stays at this value for a model without a case, so an unknown source model ends as an error.
    EConversionResult result = EConversionResult_Error;
    switch (srcModel) {
    case kHolmi2:
        result = lumbra6::convertFromHolmi2(dest, src, report, config);
        break;
    case kLumbra5:
        result = lumbra6::convertFromLumbra5(dest, src, report, config);
        break;
    case kKorvo3:
        result = korvo4::convertFromKorvo3(dest, src, report, config);
        break;
    default:
        break;
    }
    // Folds the finer outcomes into two: 1 becomes 0, and 2 or more becomes 5.
    return result <= EConversionResult_ConvertedWithIssues ? EConversionResult_Converted
                                                           : EConversionResult_Error;
}

EConversionResult convertArchive(Dufa::EInstrumentId srcModel, CArchive& dest, CArchive& src) {
    SProgramReport report("");
    return convertArchive(srcModel, false, dest, src, report, {});
}

std::string getExt(std::string path) {
    // Folders are not told apart from the file name: "a.b/lead" gives "b/lead", and "lead." gives
    // an empty text.
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string removeExt(std::string path) {
    // Only the last part goes: "lead.old.vk3f" becomes "lead.old".
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

} // namespace programConverter
