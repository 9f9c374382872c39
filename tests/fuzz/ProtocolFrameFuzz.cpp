// Feeds frames from the instrument to the ports and the decoders of every message
// family. The first byte chooses the way in: raw bytes to the USB or the MIDI port,
// or a USB or MIDI frame whose length and check fields are made right, so that the
// bytes reach the message decoders; its upper bits choose the file-transfer version and
// the instrument-control version.
// Every decoded message is written again and its data block read through.
#include "tests/lib/protocol/ProtocolPeers.h"

#include "lib/foundation/CRC.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace ProtocolTest;

namespace {

// Turns one input into one frame, delivers it to a fresh port with a recorder for each message
// family, and writes back what was decoded. The low two bits of the first byte are an EMode, so
// each of their four values is valid. The seed maker goes the other way: it encodes messages, cuts
// off the last two bytes and puts the choosing byte in front. Input and the fuzz entry point
// therefore share the bit layout of that byte and must change together.
enum EMode : uint8_t { kRawUSB = 0, kRawMIDI = 1, kUSBFrame = 2, kMIDIFrame = 3 };

// Overwrites the first four bytes with the length, high byte first, and appends a CRC-16. The
// length counts the two CRC bytes still to come and must be in place before the CRC is taken,
// since the CRC covers it. A 10-byte frame gets the length 12 (00 00 00 0C). A frame under four
// bytes has no room for a length and goes on unchanged.
void FixUSB(Bytes& frame) {
    if (frame.size() < 4)
        return;
    const uint32_t length = static_cast<uint32_t>(frame.size() + 2);
    for (int i = 0; i < 4; ++i)
        frame[i] = static_cast<uint8_t>(length >> (24 - 8 * i));
    const uint16_t crc = Dufa::CRC::CCRC16(frame.data(), static_cast<unsigned int>(frame.size())).Get();
    frame.push_back(static_cast<uint8_t>(crc >> 8));
    frame.push_back(static_cast<uint8_t>(crc));
}

// Sets the maker id first, because the check byte covers it, then appends the check byte and 0xF7,
// which ends a MIDI system-exclusive message. Shifting the 16-bit CRC right by 9 leaves 0 to 127,
// as data bytes in such a message must have the top bit clear.
void FixMIDI(Bytes& frame) {
    if (frame.size() < 2)
        return;
    frame[1] = Dufa::Port::kMakerMIDIId;
    frame.push_back(static_cast<uint8_t>(
        Dufa::CRC::CCRC16(frame.data(), static_cast<unsigned int>(frame.size())).Get() >> 9));
    frame.push_back(0xF7);
}

// Volatile, so the compiler cannot drop the reads whose results end up here.
volatile unsigned int g_sink;

// A recorder that received nothing has a null message and is skipped. For a message with a data
// block, each of its length bytes is read, so a decoded length that runs past the data shows up
// under a memory checker.
void Touch(const SRecord& record) {
    if (!record.message)
        return;
    std::vector<uint8_t> buffer(80000);
    Dufa::CBitStreamO out(buffer.data(), static_cast<unsigned int>(buffer.size() * 8));
    g_sink = record.message->Write(&out);
    if (const auto* block = dynamic_cast<const FT::SDataBlock*>(record.message.get()))
        for (uint32_t i = 0; i < block->length; ++i)
            g_sink = g_sink + block->data[i];
}

// The recorders are built before OnReceive, so that a message of each family has one waiting. The
// port is declared first and thus destroyed last, after the recorders that were given its address.
// TArgs carries what the port's constructor needs: nothing for USB, the device choice for MIDI.
template <typename TPort, typename... TArgs>
void Deliver(const Bytes& frame, uint8_t version, IC::EVersion instrCtrlVersion, TArgs... args) {
    TPort port(args...);
    CCtrlRecorder ctrl(&port);
    CUIRecorder ui(&port);
    CFileTransferRecorder fileTransfer(&port, static_cast<FT::EVersion>(version));
    CInstrCtrlRecorder instrCtrl(&port, instrCtrlVersion);
    CMIDIXRecorder midix(&port);
    const Dufa::CBitStreamI in(frame.data(), static_cast<unsigned int>(frame.size() * 8));
    port.OnReceive(in);
    Touch(ctrl.record);
    Touch(ui.record);
    Touch(fileTransfer.record);
    Touch(instrCtrl.record);
    Touch(midix.record);
}

// Takes a frame of at least two bytes and a version from 3 to 10. The mode goes into bits 0 and 1
// and the version less 3 into the bits above: kUSBFrame at version 9 gives 2 | 6 << 2 = 26, which
// the entry point turns back into mode 2 and version 3 + 6 = 9.
Bytes Input(EMode mode, const Bytes& frame, unsigned int version) {
    // The check fields are made again.
    Bytes input(frame.size() - 1);
    input[0] = static_cast<uint8_t>(mode | ((version - 3) << 2));
    std::copy(frame.begin(), frame.end() - 2, input.begin() + 1);
    return input;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no choosing byte, and the upper bound keeps frames below the 80000-byte
    // buffer in Touch.
    if (size == 0 || size > 66000)
        return 0;
    const auto mode = static_cast<EMode>(data[0] & 3);
    // The remainder keeps bits 2 to 4, giving versions 3 to 10, so bit 5 is free to choose the
    // instrument-control version.
    const auto version = static_cast<uint8_t>(3 + (data[0] >> 2) % 8);
    const auto instrCtrlVersion = (data[0] & 0x20) != 0 ? IC::kVersion3 : IC::kVersion2;
    Bytes frame(data + 1, data + size);
    switch (mode) {
    case kUSBFrame:
        FixUSB(frame);
        [[fallthrough]];
    case kRawUSB:
        Deliver<CTestPort>(frame, version, instrCtrlVersion);
        break;
    case kMIDIFrame:
        FixMIDI(frame);
        [[fallthrough]];
    case kRawMIDI:
        Deliver<CTestMIDIPort>(frame, version, instrCtrlVersion, Dufa::Port::kAllDevices);
        break;
    }
    return 0;
}

// Frames of messages with names, lists, dependencies and data blocks, at the layouts
// that differ by version.
extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    const auto seed = [add](const Bytes& input) { add(input.data(), input.size()); };
    const auto frameOf = [](const Dufa::Port::CMsgBase& msg) {
        Bytes buffer(4096);
        Dufa::CBitStreamO out(buffer.data(), static_cast<unsigned int>(buffer.size() * 8));
        // The value Write returns is taken as the frame's length in bytes, so the buffer shrinks
        // to what was written.
        buffer.resize(msg.Write(&out));
        return buffer;
    };
    for (const unsigned int version : {3u, 4u, 9u, 10u}) {
        CTestPort port;
        CFileTransferRecorder ft(&port, static_cast<FT::EVersion>(version));
        FT::CRpyPartList parts(&ft);
        parts.result = 0;
        parts.count = 2;
        FT::SetName(parts.entries[0].name, "Samp Lib");
        FT::SetName(parts.entries[1].name, "Program");
        seed(Input(kUSBFrame, frameOf(parts), version));
        FT::CRpyBankList banks(&ft);
        banks.count = 2;
        FT::SetName(banks.entries[0].name, "..");
        seed(Input(kUSBFrame, frameOf(banks), version));
        FT::CRpyFileInfo info(&ft);
        FT::SetName(info.name, "Grand");
        seed(Input(kUSBFrame, frameOf(info), version));
        FT::CRpyFileGetDependency deps(&ft);
        deps.count = 2;
        deps.deps[0] = FT::SDepSpec(FT::SFileSpec(1, 2, 3));
        FT::SetName(deps.deps[1].name, "Strings");
        seed(Input(kUSBFrame, frameOf(deps), version));
        // The message only points at this array, which must stay alive until frameOf has encoded
        // it.
        const uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7, 8};
        FT::CAckFileRead read(&ft);
        read.data = bytes;
        read.length = sizeof bytes;
        seed(Input(kUSBFrame, frameOf(read), version));
        FT::CReqFileCreate create(&ft);
        FT::SetName(create.name, "Piano");
        seed(Input(kRawUSB, frameOf(create), version));
    }
    CTestPort port;
    CCtrlRecorder ctrl(&port);
    Ctrl::CRpyProtocol protocols(&ctrl);
    protocols.SetSupported(Dufa::Port::kProtocolFileTransfer, true);
    seed(Input(kUSBFrame, frameOf(protocols), 3));
    seed(Input(kUSBFrame, frameOf(Ctrl::CRpyVersion(&ctrl)), 3));
    CUIRecorder ui(&port);
    UI::CRpyInfo displays(&ui);
    displays.count = 2;
    seed(Input(kUSBFrame, frameOf(displays), 3));
    UI::CReqText text(&ui);
    std::strcpy(text.text, "Sending sample");
    seed(Input(kUSBFrame, frameOf(text), 3));

    CInstrCtrlRecorder instrCtrl(&port, IC::kVersion3);
    IC::CRpyGetInstr instrName(&instrCtrl);
    std::strcpy(instrName.name, "Grand");
    seed(Input(kUSBFrame, frameOf(instrName), 3));
    IC::CStroke stroke(&instrCtrl);
    stroke.kind = 7;
    seed(Input(kUSBFrame, frameOf(stroke), 3));
    Bytes strokeOfVersion3 = Input(kUSBFrame, frameOf(stroke), 3);
    // Input leaves bit 5 clear for versions up to 10, so the seed before this one is decoded as
    // control version 2. Here the first byte goes from 0x02 to 0x22, and the same frame is decoded
    // as version 3.
    strokeOfVersion3[0] |= 0x20;
    seed(strokeOfVersion3);
    seed(Input(kUSBFrame, frameOf(IC::CRpyGetNoteParamMap(&instrCtrl)), 3));
    CMIDIXRecorder midix(&port);
    MX::CNoteOn note(&midix);
    note.note = 60;
    seed(Input(kUSBFrame, frameOf(note), 3));

    // Messages for the two MIDI modes are built on a MIDI port, not on the USB port used above.
    CTestMIDIPort midi(Dufa::Port::kAllDevices);
    CCtrlRecorder midiCtrl(&midi);
    Ctrl::CRpyVersion version(&midiCtrl);
    version.info8 = 0x12345678;
    seed(Input(kMIDIFrame, frameOf(version), 3));
    seed(Input(kRawMIDI, frameOf(Ctrl::CRpyVersionSpec(&midiCtrl)), 3));
}
