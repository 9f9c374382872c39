/*
 * Serves a host's USB calls, which arrive as frames over a socket link. Handle checks a frame's
 * fields, runs the call on the bus or on an opened device, and replies under the call's sequence
 * number; cancel and close get no reply. Completions reach the host through the COpen of their
 * device, which sends them at once or queues them while m_hold says so. Queued completions leave
 * only through SendDueCompletions, so the owner has to keep calling it.
 */
#include "tools/simpeer/PeerSession.h"

#include "lib/usb/Result.h"

#include <array>
#include <deque>
#include <vector>

#include <unistd.h>

namespace SimPeer {

using namespace Quarn::USB;
using Socket::CFieldReader;
using Socket::EKind;

namespace {

// The pipe number comes from the host and picks one of COpen's three buffers, so it is tested
// before that use.
bool IsPipe(uint8_t pipe) {
    return pipe <= static_cast<uint8_t>(EPipe::Interrupt);
}

} // namespace

// A device opened for the host, with the buffers of its pending transfers; completions,
// which arrive on the device's thread, go straight to the host, those of writes while the
// session holds them back when the hold ends. An answer never overtakes a held write: on a
// real bus the instrument answers only what it has taken.
class CPeerSession::COpen : public ITransferSink {
public:
    COpen(Socket::CSocketLink& link, uint32_t handle, const SHold& hold)
        : m_link(link), m_handle(handle), m_hold(hold) {}
    // The device goes first: no completion runs once it is gone.
    ~COpen() override { device.reset(); }

    // The bytes of the pipe's next transfer, sized for it.
    uint8_t* Prepare(EPipe pipe, size_t length, const std::vector<uint8_t>& out) {
        // The device uses the returned pointer after the lock is gone. It stays valid until the
        // next Prepare on the same pipe, which replaces the buffer, so a pipe can have one
        // transfer pending at a time.
        std::lock_guard lock(m_mutex);
        std::vector<uint8_t>& buffer = m_buffers[static_cast<size_t>(pipe)];
        buffer = pipe == EPipe::BulkOut ? out : std::vector<uint8_t>(length);
        return buffer.data();
    }
    std::vector<uint8_t> Received(EPipe pipe, size_t bytes) {
        if (pipe == EPipe::BulkOut)
            return {};
        std::lock_guard lock(m_mutex);
        const std::vector<uint8_t>& buffer = m_buffers[static_cast<size_t>(pipe)];
        // The count is cut to the buffer's size, so a larger one cannot read past its end.
        return {buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(std::min(bytes, buffer.size()))};
    }

    void TransferDone(EPipe pipe, int32_t native, size_t bytes) override {
        // Received takes m_mutex itself, so it has to run before the lock below; the mutex is not
        // recursive.
        const std::vector<uint8_t> data = Received(pipe, bytes);
        SFrame done(EKind::kCompleted);
        done.Put32(m_handle).Put8(static_cast<uint8_t>(pipe)).Put32(static_cast<uint32_t>(native));
        done.Put32(static_cast<uint32_t>(bytes)).PutBytes(data);
        if (pipe != EPipe::Interrupt) {
            std::lock_guard lock(m_mutex);
            // A completion never overtakes one held before it; an answer held waits for the hold's end.
            if (pipe == EPipe::BulkIn && m_held.empty() &&
                (m_hold.HoldsAnswers() || !m_heldAnswers.empty())) {
                m_heldAnswers.push_back(std::move(done));
                return;
            }
            // Once something is in m_held, later bulk completions of both directions queue behind
            // it, even if the hold has ended meanwhile. A held write followed by a finished read
            // thus leaves as write, then read. Interrupt completions are not held.
            if ((pipe == EPipe::BulkOut && m_hold.Holding()) || !m_held.empty()) {
                m_held.push_back(std::move(done));
                return;
            }
        }
        m_link.Send(done);
    }

    // Sends what was held once the hold has ended.
    void SendDue() {
        std::deque<SFrame> due;
        {
            std::lock_guard lock(m_mutex);
            // An answer enters m_heldAnswers only while m_held is empty, so the answers waiting
            // here came before what is in m_held now and go out first.
            if (!m_hold.HoldsAnswers())
                due.swap(m_heldAnswers);
            if (!m_hold.Holding()) {
                due.insert(due.end(), m_held.begin(), m_held.end());
                m_held.clear();
            }
        }
        for (const SFrame& done : due)
            m_link.Send(done);
    }

    // Declared before the members its callbacks use, it would by default be destroyed after them;
    // hence the reset in the destructor.
    std::unique_ptr<IOpenDevice> device;

private:
    Socket::CSocketLink& m_link;
    uint32_t m_handle;
    const SHold& m_hold;
    std::mutex m_mutex;
    std::array<std::vector<uint8_t>, 3> m_buffers;
    std::deque<SFrame> m_held;
    std::deque<SFrame> m_heldAnswers;
};

CPeerSession::CPeerSession(Socket::CSocketLink& link, IBackend& bus, std::function<bool()> afterWrite,
                           std::chrono::milliseconds writeDelay, std::string holdFile,
                           std::string holdAnswersFile)
    : m_link(link), m_bus(bus), m_afterWrite(std::move(afterWrite)), m_writeDelay(writeDelay) {
    m_hold.file = std::move(holdFile);
    m_hold.answersFile = std::move(holdAnswersFile);
    // Done last, because from here on the bus may report devices, and the handlers need the
    // members set above.
    m_bus.SetListener(this);
}

bool CPeerSession::SHold::FileExists() const {
    return Exists(file);
}

bool CPeerSession::SHold::HoldsAnswers() const {
    return Exists(answersFile);
}

bool CPeerSession::SHold::Exists(const std::string& path) {
    // An empty path means the option was not given and holds nothing. F_OK asks only whether the
    // name exists, not whether it can be read.
    return !path.empty() && ::access(path.c_str(), F_OK) == 0;
}

// There are two grounds for a hold: the time in until has not come yet, or a file block was
// written while the hold file existed and the file is still there. until stores the clock's bare
// tick count, turned back into a time point here.
bool CPeerSession::SHold::Holding() const {
    return Clock::time_point(Clock::duration(until.load())) > Clock::now() || (block && FileExists());
}

CPeerSession::~CPeerSession() {
    // The opened devices refer to m_link and m_hold, so they go while the session is still whole.
    m_open.clear();
    m_bus.SetListener(nullptr);
}

// Returns false for an unknown kind or for fields that do not fit the call, without a reply. A
// call that fails on the device still returns true; its error code travels in the reply.
bool CPeerSession::Handle(const SFrame& frame) {
    switch (frame.kind) {
    case EKind::kEnumerate: {
        const std::vector<uint32_t> ids = m_bus.Enumerate();
        SFrame answer;
        answer.Put32(static_cast<uint32_t>(ids.size()));
        for (const uint32_t id : ids)
            answer.Put32(id);
        return CFieldReader(frame).Done() && Reply(frame, kNativeSuccess, answer);
    }
    case EKind::kDescribe:
        return Describe(frame);
    case EKind::kControl:
        return Control(frame);
    case EKind::kOpen:
        return Open(frame);
    case EKind::kSubmit:
        return Transfer(frame, false);
    case EKind::kTransferSync:
        return Transfer(frame, true);
    case EKind::kCancel:
        return Cancel(frame);
    case EKind::kClose:
        return Close(frame);
    default:
        return false;
    }
}

// The result code comes first, then the fields of the answer. The cast keeps the bits of a
// negative code.
bool CPeerSession::Reply(const SFrame& call, int32_t native, const SFrame& answer) {
    SFrame reply(EKind::kReply, call.sequence);
    reply.Put32(static_cast<uint32_t>(native));
    reply.fields.insert(reply.fields.end(), answer.fields.begin(), answer.fields.end());
    m_link.Send(reply);
    return true;
}

bool CPeerSession::Describe(const SFrame& frame) {
    CFieldReader fields(frame);
    const uint32_t nativeId = fields.Get32();
    if (!fields.Done())
        return false;
    SDeviceDescriptor descriptor;
    const int32_t native = m_bus.Describe(nativeId, descriptor);
    SFrame answer;
    answer.Put16(descriptor.vendorId)
        .Put16(descriptor.productId)
        .Put32(descriptor.location)
        .Put8(descriptor.manufacturerIndex)
        .Put8(descriptor.productIndex)
        .Put8(descriptor.serialIndex)
        .Put8(descriptor.numConfigurations)
        .Put8(descriptor.numEndpoints);
    return Reply(frame, native, answer);
}

bool CPeerSession::Control(const SFrame& frame) {
    CFieldReader fields(frame);
    const uint32_t nativeId = fields.Get32();
    Dufa::USB::Request::SDeviceRequest request;
    request.requestType = fields.Get8();
    request.request = fields.Get8();
    request.value = fields.Get16();
    request.index = fields.Get16();
    request.length = fields.Get16();
    std::vector<uint8_t> data = fields.GetBytes();
    if (!fields.Done() || data.size() > request.length)
        return false;
    const bool in = Dufa::USB::Request::GetDirection(request) == Dufa::USB::Request::kDeviceToHost;
    // The buffer gets the full length the request names, so the backend has room for it and short
    // outgoing data is padded with zeros. Of an incoming request for 18 bytes that transfers 8,
    // the reply carries 8; an outgoing one returns no data.
    data.resize(request.length);
    size_t transferred = 0;
    const int32_t native = m_bus.ControlRequest(nativeId, request, data.data(), transferred);
    data.resize(in ? std::min(transferred, data.size()) : 0);
    return Reply(frame, native, SFrame().PutBytes(data));
}

bool CPeerSession::Open(const SFrame& frame) {
    CFieldReader fields(frame);
    const uint32_t nativeId = fields.Get32();
    if (!fields.Done())
        return false;
    const uint32_t handle = m_nextHandle++;
    // The sink must exist before the device, which reports its completions to it. If opening
    // fails, it is dropped at the end of this method and the handle number is simply skipped.
    auto open = std::make_unique<COpen>(m_link, handle, m_hold);
    const int32_t native = m_bus.Open(nativeId, open.get(), open->device);
    SFrame answer;
    answer.Put32(handle).Put8(native == kNativeSuccess && open->device->HasInterruptPipe() ? 1 : 0);
    if (native == kNativeSuccess)
        m_open[handle] = std::move(open);
    return Reply(frame, native, answer);
}

bool CPeerSession::Transfer(const SFrame& frame, bool sync) {
    CFieldReader fields(frame);
    const uint32_t handle = fields.Get32();
    const uint8_t pipe = fields.Get8();
    const uint32_t length = fields.Get32();
    const uint32_t timeoutMs = sync ? fields.Get32() : 0;
    const std::vector<uint8_t> out = fields.GetBytes();
    const auto which = static_cast<EPipe>(pipe);
    // A bulk write must bring exactly length bytes, 512 for a length of 512; the other pipes must
    // bring none.
    if (!fields.Done() || !IsPipe(pipe) || out.size() != (which == EPipe::BulkOut ? length : 0))
        return false;
    auto open = m_open.find(handle);
    // A synchronous call gets a zero count and empty data as well, so its reply has the same
    // layout as a successful one.
    if (open == m_open.end())
        return Reply(frame, kNativeNotOpen, sync ? SFrame().Put32(0).PutBytes({}) : SFrame());
    uint8_t* buffer = open->second->Prepare(which, length, out);
    // The write's completion may come from the device's thread before the write is looked at:
    // it waits until then.
    const bool write = which == EPipe::BulkOut && m_afterWrite;
    // Without a delay or a hold file there is nothing to hold for, and until is left alone.
    const bool mayHold = write && (m_writeDelay.count() > 0 || !m_hold.file.empty());
    const SHold::Clock::rep heldUntil = m_hold.until.load();
    if (mayHold)
        m_hold.until = SHold::Clock::time_point::max().time_since_epoch().count();
    if (!sync) {
        Reply(frame, open->second->device->Submit(which, buffer, length));
    } else {
        size_t transferred = 0;
        const int32_t native =
            open->second->device->TransferSync(which, buffer, length, timeoutMs, transferred);
        SFrame answer;
        answer.Put32(static_cast<uint32_t>(transferred)).PutBytes(open->second->Received(which, transferred));
        Reply(frame, native, answer);
    }
    if (write) {
        const bool block = m_afterWrite();
        // The flag is set only by a block written while the file exists, so creating the file
        // between blocks holds nothing until the next block.
        if (block && m_hold.FileExists())
            m_hold.block = true;
        // Replaces the endless hold set before the write. With a delay of 50 ms, a block written
        // at 0 holds until 50; another write at 10 that is no block puts back the earlier 50, so
        // it neither shortens nor extends the wait.
        if (mayHold)
            m_hold.until = block && m_writeDelay.count() > 0
                               ? (SHold::Clock::now() + m_writeDelay).time_since_epoch().count()
                               : heldUntil;
    }
    return true;
}

bool CPeerSession::Cancel(const SFrame& frame) {
    CFieldReader fields(frame);
    const uint32_t handle = fields.Get32();
    const uint8_t pipe = fields.Get8();
    if (!fields.Done() || !IsPipe(pipe))
        return false;
    // A handle that is not open is ignored, so a cancel that comes after the close does no harm.
    if (auto open = m_open.find(handle); open != m_open.end())
        open->second->device->Cancel(static_cast<EPipe>(pipe));
    return true;
}

bool CPeerSession::Close(const SFrame& frame) {
    CFieldReader fields(frame);
    const uint32_t handle = fields.Get32();
    if (!fields.Done())
        return false;
    // Erasing destroys the COpen, and with it the device and any completions still queued.
    m_open.erase(handle);
    return true;
}

void CPeerSession::SendDueCompletions() {
    // Clearing the flag means that a hold file created again later waits for a new block before it
    // holds anything.
    if (m_hold.block && !m_hold.FileExists())
        m_hold.block = false;
    for (const auto& [handle, open] : m_open)
        open->SendDue();
}

void CPeerSession::DeviceArrived(uint32_t nativeId) {
    m_link.Send(SFrame(EKind::kArrived).Put32(nativeId));
}

// A departure names the location, which the answer to Describe also carries, whereas an arrival
// names the native id.
void CPeerSession::DeviceLeft(uint32_t location) {
    m_link.Send(SFrame(EKind::kLeft).Put32(location));
}

} // namespace SimPeer
