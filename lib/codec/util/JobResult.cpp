/*
 * Turns the result of an encode or decode job into the text shown for it. Each of the two
 * functions looks the value up in a table of its own, so the entries must stand in the order of
 * the enum's numbers. A shared helper does the lookup and answers a fallback text for values the
 * table doesn't cover.
 */
#include "lib/codec/util/JobResult.h"

#include <iterator>

namespace Quarn::Codec::Util {

namespace {

template <size_t N> wxString TextOf(const char* const (&texts)[N], EResult result, const char* unknown) {
    // The cast turns a negative result into a huge index, so one comparison covers both ends: -1
    // becomes 4294967295 and gets the unknown text.
    const auto index = static_cast<uint32_t>(result);
    return index < N && texts[index] != nullptr ? wxString(texts[index]) : wxString(unknown);
}

} // namespace

wxString GetEncodeResultText(EResult result) {
    static const char* const kTexts[] = {
        "Encoding succeeded",
        "Encoding failed",
        "Encoding failed: Unable to open file",
        "Unknown encoding failure",
        "Encoding failed to expand",
        "Encoding failed: Bandwidth too low",
        "Encoding failed: Multiple samples in zone",
        "Encoding cancelled by user",
        "Encoding failed: File is up to date",
        "Encoding failed: Invalid loop settings",
        "Encoding failed: Playback rate above 65535 Hz",
        "Encoding failed: A stroke has more than 2 channels",
    };
    static_assert(std::size(kTexts) == kEncodeTooManyChannels + 1);
    return TextOf(kTexts, result, "Unknown encoding failure");
}

wxString GetDecodeResultText(EResult result) {
    static const char* const kTexts[] = {
        "Success",
        "Decode failed",
        "Unable to open input file",
        "File format not recognized",
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        "Unsupported instrument tag",
        "Unsupported instrument version",
        "Decode of hdr failed",
        "Decode of map failed",
        "Decode of stroke failed",
        "Decode of param set failed",
    };
    // kDecodeUnknownFailure is 16, one past the last index, and so gets the fallback text.
    static_assert(std::size(kTexts) == kDecodeParamSetFailed + 1);
    return TextOf(kTexts, result, "Decode failed due to unknown error");
}

} // namespace Quarn::Codec::Util
