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
        // The stroke has more channels than a file can hold.
        kExTooManyChannels = 7,
    };

    virtual ~CSmpEncode() = default;
    // Throws the kind of a stroke this encoder refuses whatever its samples are, so that a job can
    // refuse it before any stroke is coded.
    virtual void CheckStroke(const SStrokeAttributes& stroke, const CSmpStreamBridge& bridge) const {}
    virtual void EncodeBegin(const CAttributes& attributes) = 0;
    virtual void EncodeStroke(const SStrokeAttributes& stroke, const CSmpStreamBridge& bridge) = 0;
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
    virtual void DecodeBegin(const DOdiStream& stream, CAttributes* attributes) = 0;
    virtual void DecodeStroke(unsigned id, const DOdiStream& stream, SStrokeAttributes* stroke,
                              CSmpStream* out) = 0;
    virtual void DecodeEnd(const DOdiStream& stream, CAttributes* attributes) = 0;
};

namespace Void {

// Used for formats that have no codec: writes and reads nothing.
class CEncode : public CSmpEncode {
public:
    void EncodeBegin(const CAttributes&) override {}
    void EncodeStroke(const SStrokeAttributes&, const CSmpStreamBridge&) override {}
    void EncodeEnd(DOdiStream*) override {}
};

class CDecode : public CSmpDecode {
public:
    void DecodeBegin(const DOdiStream&, CAttributes*) override {}
    void DecodeStroke(unsigned, const DOdiStream&, SStrokeAttributes*, CSmpStream*) override {}
    void DecodeEnd(const DOdiStream&, CAttributes*) override {}
};

} // namespace Void

} // namespace Quarn::Codec
