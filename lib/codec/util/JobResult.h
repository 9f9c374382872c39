#pragma once

#include <wx/string.h>

#include <cstdint>

// The results of the codec's asynchronous jobs: one signed value, whose meaning and text depend on the
// job that answered it.
namespace Quarn::Codec::Util {

// The result of a codec job: 0 is success, 1 a failure without more detail, in both kinds of job.
using EResult = int32_t;

constexpr EResult kResultSuccess = 0;
constexpr EResult kResultFailed = 1;

// What an encode job answers. The job itself never produces 3, 6 and 8; the application reports them
// through the same texts.
enum EEncodeResult : EResult {
    kEncodeSucceeded = kResultSuccess,
    kEncodeFailed = kResultFailed,
    kEncodeUnableToOpen = 2,
    kEncodeUnknownFailure = 3,
    kEncodeFailedToExpand = 4,
    kEncodeBandwidthTooLow = 5,
    kEncodeMultipleSamples = 6,
    kEncodeCancelled = 7,
    kEncodeUpToDate = 8,
    kEncodeInvalidLoop = 9,
    kEncodeRateTooHigh = 10,
    kEncodeTooManyChannels = 11,
};

// What a decode or peek job answers. 4 to 9 are unused.
enum EDecodeResult : EResult {
    kDecodeSucceeded = kResultSuccess,
    kDecodeFailed = kResultFailed,
    kDecodeUnableToOpen = 2,
    kDecodeNotRecognized = 3,
    kDecodeUnsupportedTag = 10,
    kDecodeUnsupportedVersion = 11,
    kDecodeHeaderFailed = 12,
    kDecodeMapFailed = 13,
    kDecodeStrokeFailed = 14,
    kDecodeParamSetFailed = 15,
    kDecodeUnknownFailure = 16,
};

// The texts of an encode and of a decode job's results; values without a name of their own get the
// job's text for an unknown failure.
wxString GetEncodeResultText(EResult result);
wxString GetDecodeResultText(EResult result);

} // namespace Quarn::Codec::Util
