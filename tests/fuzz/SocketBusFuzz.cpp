// What a test peer sends to the device layer's socket bus, from arbitrary bytes: the input
// is the peer's side of the link, cut where its frames end. The host lists the bus,
// describes and opens the first device, reads from it and writes to it, as the device
// layer would, then lists the bus once more; its calls are numbered from 1, so an input can
// answer them. The peer reads each call before it answers: it sends the input's frames up
// to and including the next reply, and closes its side once the input is sent, so the
// same input meets the host's calls in the same order on every run. Whatever arrives,
// every call returns once the link ends, and nothing is read or written out of bounds.
#include "lib/usb/socket/SocketBackend.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <thread>

namespace {

using namespace Quarn::USB;
using namespace Quarn::USB::Socket;

class CQuietSink : public ITransferSink {
public:
    void TransferDone(EPipe, int32_t, size_t) override {}
};

std::vector<uint8_t> Answer(uint32_t sequence, const SFrame& fields, int32_t native = 0) {
    SFrame reply(EKind::kReply, sequence);
    reply.Put32(static_cast<uint32_t>(native));
    reply.fields.insert(reply.fields.end(), fields.fields.begin(), fields.fields.end());
    return reply.Encode();
}

void Append(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// The input cut as the host reads it: each piece one frame's length and body, the last one
// whatever is left.
std::vector<std::span<const uint8_t>> Frames(const uint8_t* data, size_t size) {
    std::vector<std::span<const uint8_t>> frames;
    for (size_t at = 0; at < size;) {
        size_t length = size - at;
        if (length >= 4) {
            const uint32_t body = static_cast<uint32_t>(data[at]) | static_cast<uint32_t>(data[at + 1]) << 8 |
                                  static_cast<uint32_t>(data[at + 2]) << 16 |
                                  static_cast<uint32_t>(data[at + 3]) << 24;
            length = std::min<size_t>(length, 4 + size_t{body});
        }
        frames.emplace_back(data + at, length);
        at += length;
    }
    return frames;
}

bool IsReply(std::span<const uint8_t> frame) {
    return frame.size() > 4 && frame[4] == static_cast<uint8_t>(EKind::kReply);
}

bool SendAll(int fd, std::span<const uint8_t> bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        const ssize_t done = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (done <= 0)
            return false;
        sent += static_cast<size_t>(done);
    }
    return true;
}

// The peer: answers each call the host makes with the input's frames up to the next reply.
void PlayPeer(CSocketLink& link, const std::vector<std::span<const uint8_t>>& frames) {
    size_t next = 0;
    SFrame call;
    while (link.Receive(call) == CSocketLink::kFrame) {
        if (call.kind > EKind::kTransferSync)
            continue; // unanswered
        while (next < frames.size()) {
            if (!SendAll(link.Fd(), frames[next]))
                next = frames.size();
            else if (IsReply(frames[next++]))
                break;
        }
        if (next == frames.size())
            ::shutdown(link.Fd(), SHUT_WR);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return 0;
    std::thread peer([&, frames = Frames(data, size)] {
        CSocketLink link(ends[1]);
        PlayPeer(link, frames);
    });
    {
        std::unique_ptr<IBackend> backend = MakeSocketBackend(std::make_unique<CSocketLink>(ends[0]));
        const std::vector<uint32_t> ids = backend->Enumerate();
        const uint32_t id = ids.empty() ? 1 : ids.front();
        SDeviceDescriptor descriptor;
        backend->Describe(id, descriptor);
        std::vector<uint8_t> buffer(64, 0);
        size_t transferred = 0;
        Dufa::USB::Request::SDeviceRequest request{0x80, 6, 0x0302, 0x0409, 64};
        backend->ControlRequest(id, request, buffer.data(), transferred);
        CQuietSink sink;
        std::unique_ptr<IOpenDevice> device;
        if (backend->Open(id, &sink, device) == 0) {
            device->Submit(EPipe::BulkIn, buffer.data(), buffer.size());
            std::vector<uint8_t> out(16, 7);
            device->TransferSync(EPipe::BulkOut, out.data(), out.size(), 10, transferred);
            device.reset();
        }
        backend->Enumerate();
    }
    peer.join();
    return 0;
}

// A peer that answers every call as the host makes them, one with a read completed, and
// one whose completion claims more than was asked for.
extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    std::vector<uint8_t> calm;
    Append(calm, Answer(1, SFrame().Put32(1).Put32(4)));
    Append(
        calm,
        Answer(2,
               SFrame().Put16(0xFFFE).Put16(33).Put32(0x14000004).Put8(1).Put8(2).Put8(3).Put8(1).Put8(2)));
    Append(calm, Answer(3, SFrame().PutBytes({4, 3, 'K', 0})));
    Append(calm, Answer(4, SFrame().Put32(9).Put8(1)));
    Append(calm, Answer(5, SFrame()));
    std::vector<uint8_t> read = calm;
    Append(read, SFrame(EKind::kCompleted).Put32(9).Put8(0).Put32(0).Put32(3).PutBytes({1, 2, 3}).Encode());
    Append(read, Answer(6, SFrame().Put32(16).PutBytes({})));
    Append(read, SFrame(EKind::kLeft).Put32(0x14000004).Encode());
    std::vector<uint8_t> overrun = calm;
    Append(overrun, SFrame(EKind::kCompleted)
                        .Put32(9)
                        .Put8(0)
                        .Put32(0)
                        .Put32(65)
                        .PutBytes(std::vector<uint8_t>(65))
                        .Encode());
    for (const std::vector<uint8_t>* seed : {&calm, &read, &overrun})
        add(seed->data(), seed->size());
}
