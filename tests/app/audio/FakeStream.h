#pragma once

#include "app/audio/PortAudioStream.h"

namespace TestSupport {

// A stream without device: the test hands it buffers as the audio thread would.
class CFakeStream : public Quarn::Audio::CStreamDuplex {
public:
    explicit CFakeStream(const Quarn::Audio::CStreamDuplexSpec& spec) : CStreamDuplex(spec, SUnopened{}) {}
};

// A spec with the given channel counts (0: no device), 24-bit input and 16-bit output at 48 kHz.
inline Quarn::Audio::CStreamDuplexSpec FakeSpec(int inChannels, int outChannels) {
    using namespace Quarn::Audio;
    CStreamParameters in(kInput);
    in.SetDeviceId(inChannels > 0 ? 0 : -1);
    in.SetChannelCnt(inChannels);
    in.SetFormat(paInt24);
    CStreamParameters out(kOutput);
    out.SetDeviceId(outChannels > 0 ? 0 : -1);
    out.SetChannelCnt(outChannels);
    return CStreamDuplexSpec(in, out, 48000.0, 0);
}

} // namespace TestSupport
