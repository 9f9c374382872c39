// What a test peer sends to the device layer's socket bus, from arbitrary bytes: the input
// is the peer's side of the link, sent whole and then closed. The host meanwhile lists the
// bus, describes and opens the first device, reads from it and writes to it, as the device
// layer would; its calls are numbered from 1, so an input can answer them. Whatever
// arrives, every call returns once the link ends, and nothing is read or written out of
// bounds.
#include "lib/usb/socket/SocketBackend.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return 0;
    std::thread peer([&] {
        for (size_t sent = 0; sent < size;) {
            const ssize_t done = ::send(ends[1], data + sent, size - sent, MSG_NOSIGNAL);
            if (done <= 0)
                break;
            sent += static_cast<size_t>(done);
        }
        ::shutdown(ends[1], SHUT_WR);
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
    }
    peer.join();
    ::close(ends[1]);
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
