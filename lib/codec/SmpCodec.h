#pragma once

#include "lib/codec/Attributes.h"
#include "lib/codec/OdiStream.h"

namespace Quarn::Codec {

class CSmpStream;
class CSmpStreamBridge;

// An encoder of sample files: the sections around the strokes, then each stroke, then the payload.
class CSmpEncode {
public:
    // Why an encode failed; thrown inside the encoder and turned into a result by its job.
    enum EException {
        kExFailedToExpand = 0,
        kExBandwidthTooLow = 1,
        kExCancelled = 2,
        kExInvalidLoop = 3,
        kExSecondStartTooClose = 4,
        kExStrokeNotInMap = 5,
        // The stroke's playback rate (sample rate raised by its detune) does not fit the file's 16-bit field.
        kExRateTooHigh = 6,
    };

    virtual ~CSmpEncode() = default;
    virtual void EncodeBegin(CAttributes const& attributes) = 0;
    virtual void EncodeStroke(SStrokeAttributes const& stroke, CSmpStreamBridge const& bridge) = 0;
    virtual void EncodeEnd(DOdiStream* out) = 0;
};

// A decoder of sample files: the sections around the strokes, then each stroke, then the end.
class CSmpDecode {
public:
    // Why a decode failed; thrown inside the decoder and turned into a result by its job. Kinds 3 to 18
    // name finer failures that the job's translation knows; this decoder reports every failure as 19.
    enum EException {
        kExUnsupportedTag = 3,
        kExUnsupportedVersion = 4,
        kExDecodeFailed = 19,
    };

    virtual ~CSmpDecode() = default;
    virtual void DecodeBegin(DOdiStream const& stream, CAttributes* attributes) = 0;
    virtual void DecodeStroke(unsigned id, DOdiStream const& stream, SStrokeAttributes* stroke,
                              CSmpStream* out) = 0;
    virtual void DecodeEnd(DOdiStream const& stream, CAttributes* attributes) = 0;
};

namespace Void {

// Used for formats that have no codec: writes and reads nothing.
class CEncode : public CSmpEncode {
public:
    void EncodeBegin(CAttributes const&) override {}
    void EncodeStroke(SStrokeAttributes const&, CSmpStreamBridge const&) override {}
    void EncodeEnd(DOdiStream*) override {}
};

class CDecode : public CSmpDecode {
public:
    void DecodeBegin(DOdiStream const&, CAttributes*) override {}
    void DecodeStroke(unsigned, DOdiStream const&, SStrokeAttributes*, CSmpStream*) override {}
    void DecodeEnd(DOdiStream const&, CAttributes*) override {}
};

} // namespace Void

} // namespace Quarn::Codec
