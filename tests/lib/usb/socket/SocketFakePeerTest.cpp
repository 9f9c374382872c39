// The socket bus against a peer that breaks the rules: whatever it sends that makes no
// sense ends the link as an error, the devices it named leave the bus, pending transfers
// complete with "no device", and nothing crashes.
#include "lib/usb/Result.h"
#include "lib/usb/socket/SocketBackend.h"
#include "lib/usb/socket/SocketLink.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

namespace {

using namespace Quarn::USB;
using namespace Quarn::USB::Socket;

// The device has two numbers: calls name it by its id 1, while its departure is reported by this
// location, learned from the description.
constexpr uint32_t kFakeLocation = 0x77;

// Raw bytes sent as they are.
using RawBytes = std::vector<uint8_t>;

// Builds a proper reply: the call's own sequence number, then the native code, then the fields of
// the answer. Only the fields of answer are used; its kind and sequence are ignored, which is why
// callers pass a bare SFrame().
RawBytes ReplyBytes(const SFrame& call, const SFrame& answer, int32_t native = kNativeSuccess) {
    SFrame reply(EKind::kReply, call.sequence);
    reply.Put32(static_cast<uint32_t>(native));
    reply.fields.insert(reply.fields.end(), answer.fields.begin(), answer.fields.end());
    return reply.Encode();
}

// A peer on a thread of its own: one device (id 1) that can be described and opened,
// and a script that decides what the answer to one kind of call is instead.
class CFakePeer {
public:
    CFakePeer(const std::string& path, EKind scripted, std::function<RawBytes(const SFrame&)> script)
        : m_scripted(scripted), m_script(std::move(script)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.c_str());
        ::unlink(path.c_str());
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Binding fails on a path that already exists, and the tests start one peer after another
        // on the same path, hence the unlink before it.
        EXPECT_EQ(::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(m_listener, 1), 0);
        // The thread starts only once the socket listens, so a backend may connect as soon as the
        // constructor returns; the connection waits until Serve accepts it.
        m_thread = std::thread([this] { Serve(); });
    }
    ~CFakePeer() {
        // Serve returns when its connection ends, so the backend must be gone or have dropped the
        // link before this, or the join waits forever.
        m_thread.join();
        ::close(m_listener);
    }

private:
    // Serves a single connection until it ends. Calls are read through the link, but answers are
    // sent as raw bytes, so that malformed ones go out unchanged. An empty answer sends nothing.
    void Serve() {
        CSocketLink link(::accept(m_listener, nullptr, nullptr));
        SFrame call;
        while (link.Receive(call) == CSocketLink::kFrame) {
            RawBytes bytes = Answer(call);
            // Without MSG_NOSIGNAL, sending to a backend that has already hung up would raise
            // SIGPIPE and end the whole test program.
            if (!bytes.empty() && ::send(link.Fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL) < 0)
                return;
        }
    }
    RawBytes Answer(const SFrame& call) {
        // Checked first, so the script also replaces the answers that the switch below would give.
        if (call.kind == m_scripted)
            return m_script(call);
        switch (call.kind) {
        case EKind::kEnumerate:
            return ReplyBytes(call, SFrame().Put32(1).Put32(1));
        case EKind::kDescribe:
            return ReplyBytes(call, SFrame()
                                        .Put16(0xFFFE)
                                        .Put16(33)
                                        .Put32(kFakeLocation)
                                        .Put8(1)
                                        .Put8(2)
                                        .Put8(3)
                                        .Put8(1)
                                        .Put8(2));
        case EKind::kOpen:
            // 5 is the number of the opened device; the scripted completions name it in their
            // first field.
            return ReplyBytes(call, SFrame().Put32(5).Put8(0));
        case EKind::kSubmit:
            return ReplyBytes(call, SFrame());
        default:
            return {};
        }
    }

    EKind m_scripted;
    std::function<RawBytes(const SFrame&)> m_script;
    int m_listener = -1;
    std::thread m_thread;
};

class CLeftRecorder : public IBackendListener {
public:
    void DeviceArrived(uint32_t nativeId) override { arrived.push_back(nativeId); }
    void DeviceLeft(uint32_t location) override { left.push_back(location); }
    void SystemWillSleep() override {}
    void SystemHasPoweredOn() override {}
    std::vector<uint32_t> arrived;
    std::vector<uint32_t> left;
};

// The fields are atomic because a transfer may complete on another thread than the test's. last is
// stored before count grows, so whoever sees the new count also finds the code that belongs to it.
class CCountingSink : public ITransferSink {
public:
    void TransferDone(EPipe pipe, int32_t native, size_t bytes) override {
        last = native;
        ++count;
    }
    std::atomic<int32_t> last{0};
    std::atomic<int> count{0};
};

class SocketFakePeerTest : public testing::Test {
protected:
    SocketFakePeerTest() { TestSupport::EnsureToolkit(); }

    // Connects the backend to a peer whose answer to the scripted call is the script's.
    void Start(EKind scripted, std::function<RawBytes(const SFrame&)> script) {
        // The peer must listen before the backend is made for its path. The description then has
        // to succeed: it shows that the link works before the scripted call, and it ties id 1 to
        // the location that ExpectGone looks for.
        m_peer = std::make_unique<CFakePeer>(m_scratch / "bus", scripted, std::move(script));
        m_backend = MakeSocketBackend(m_scratch / "bus");
        m_backend->SetListener(&m_listener);
        SDeviceDescriptor descriptor;
        ASSERT_EQ(m_backend->Describe(1, descriptor), kNativeSuccess);
        EXPECT_EQ(descriptor.location, kFakeLocation);
    }
    // The link is gone: the device left, and calls fail from now on.
    void ExpectGone() {
        EXPECT_TRUE(TestSupport::RunEventLoopUntil([&] { return !m_listener.left.empty(); }));
        // Comparing with a one-element vector also checks that the departure was reported only
        // once.
        EXPECT_EQ(m_listener.left, std::vector<uint32_t>{kFakeLocation});
        SDeviceDescriptor descriptor;
        EXPECT_EQ(m_backend->Describe(1, descriptor), kNativeNoDevice);
        EXPECT_TRUE(m_backend->Enumerate().empty());
    }
    // The order matters: ending the backend closes the connection, which lets the peer's thread
    // finish and be joined. The tests also call this after each round; the call that gtest makes
    // at the end then finds both pointers empty and does nothing.
    void TearDown() override {
        m_backend.reset();
        m_peer.reset();
    }

    TestSupport::CScratchDir m_scratch;
    CLeftRecorder m_listener;
    std::unique_ptr<CFakePeer> m_peer;
    std::unique_ptr<IBackend> m_backend;
};

TEST_F(SocketFakePeerTest, AnAnswerThatMakesNoSenseEndsTheLink) {
    // A frame starts with its body length, four bytes with the low one first, and the body with
    // the kind and a four-byte sequence number. So 5 is the shortest body: the first case has a
    // valid length but kind 99, while a length of 2 is too short. The "count beyond the ids" case
    // announces 4 ids and sends one.
    const std::vector<std::pair<const char*, std::function<RawBytes(const SFrame&)>>> answers{
        {"unknown kind", [](const SFrame& call) { return RawBytes{5, 0, 0, 0, 99, 0, 0, 0, 0}; }},
        {"body too long",
         [](const SFrame& call) {
             // The length reads 0x7FFFFFFF, and only one byte follows. It has to be refused by the
             // number alone, since waiting for the body would never end.
             return RawBytes{0xFF, 0xFF, 0xFF, 0x7F, 9};
         }},
        {"body too short", [](const SFrame& call) { return RawBytes{2, 0, 0, 0, 9, 1}; }},
        {"reply to no call", [](const SFrame& call) { return SFrame(EKind::kReply, 999).Put32(0).Encode(); }},
        {"reply without its code",
         [](const SFrame& call) { return SFrame(EKind::kReply, call.sequence).Encode(); }},
        {"count beyond the ids",
         [](const SFrame& call) { return ReplyBytes(call, SFrame().Put32(4).Put32(1)); }},
        {"arrival with extra bytes",
         [](const SFrame& call) { return SFrame(EKind::kArrived).Put32(1).Put8(0).Encode(); }},
        {"a call sent back", [](const SFrame& call) { return SFrame(EKind::kOpen).Put32(1).Encode(); }},
    };
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        // The listener is shared by the rounds; a departure left over from the round before would
        // satisfy ExpectGone at once.
        m_listener.left.clear();
        Start(EKind::kEnumerate, answer);
        EXPECT_TRUE(m_backend->Enumerate().empty());
        ExpectGone();
        TearDown();
    }
}

TEST_F(SocketFakePeerTest, ACompletionThatMakesNoSenseFailsThePendingTransfers) {
    const std::vector<std::pair<const char*, std::function<RawBytes(const SFrame&)>>> completions{
        {"more bytes than asked for",
         [](const SFrame& call) {
             // The submission is answered properly first, so it can succeed, and the bad
             // completion follows in the same send. It carries 65 bytes for a buffer of 64. The
             // other two scripts send no reply, so there the submission itself meets the broken
             // link.
             RawBytes bytes = ReplyBytes(call, SFrame());
             const RawBytes data(65, 1);
             const RawBytes done =
                 SFrame(EKind::kCompleted).Put32(5).Put8(0).Put32(0).Put32(65).PutBytes(data).Encode();
             bytes.insert(bytes.end(), done.begin(), done.end());
             return bytes;
         }},
        {"no such pipe",
         [](const SFrame& call) {
             return SFrame(EKind::kCompleted).Put32(5).Put8(3).Put32(0).Put32(0).PutBytes({}).Encode();
         }},
        {"a pipe with nothing pending",
         [](const SFrame& call) {
             // Only a bulk read is submitted, so pipe 2 has no transfer to complete, unlike pipe 3
             // above, which doesn't exist.
             return SFrame(EKind::kCompleted).Put32(5).Put8(2).Put32(0).Put32(0).PutBytes({}).Encode();
         }},
    };
    for (const auto& [name, completion] : completions) {
        SCOPED_TRACE(name);
        m_listener.left.clear();
        // Declared before the device, so it outlives it, and new in each round, so the count
        // starts at 0.
        CCountingSink sink;
        Start(EKind::kSubmit, completion);
        std::unique_ptr<IOpenDevice> device;
        ASSERT_EQ(m_backend->Open(1, &sink, device), kNativeSuccess);
        std::vector<uint8_t> buffer(64);
        // Either the submission fails or its transfer completes with "no device", once.
        const int32_t submitted = device->Submit(EPipe::BulkIn, buffer.data(), buffer.size());
        if (submitted == kNativeSuccess) {
            EXPECT_TRUE(TestSupport::WaitWithoutEvents([&] { return sink.count > 0; }));
        }
        ExpectGone();
        device.reset();
        // Checked after the device is gone: neither the end of the link nor the closing may
        // complete the transfer a second time, and a submission that failed must not reach the
        // sink at all.
        EXPECT_EQ(sink.count, submitted == kNativeSuccess ? 1 : 0);
        EXPECT_EQ(submitted == kNativeSuccess ? sink.last.load() : submitted, kNativeNoDevice);
        TearDown();
    }
}

} // namespace
