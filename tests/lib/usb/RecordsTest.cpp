/*
 * Checks the plain value types of the USB layer with no device, bus or event loop: the bytes of
 * setup requests, the matching of specs, the list of driver handles and the texts made from result
 * codes. Each test builds its own values, so the order of the tests doesn't matter.
 */
#include "lib/usb/DeviceCap.h"
#include "lib/usb/Request.h"
#include "lib/usb/Result.h"

#include <gtest/gtest.h>

namespace Request = Dufa::USB::Request;
using namespace Quarn::USB;

namespace {

std::vector<uint8_t> Bytes(const Request::SDeviceRequest& request) {
    const auto bytes = request.Bytes();
    return {bytes.begin(), bytes.end()};
}

} // namespace

TEST(UsbRequest, VendorInterfaceRequestBytes) {
    Request::SDeviceRequest request;
    Request::Vendor::Init_ReqInterface(request, Request::kDeviceToHost, 9, 0, 2, 0);
    // 0xC1 is 0x80 (device to host) + 2 << 5 (vendor) + 1 (interface); the length 2 fills the last
    // two bytes, low byte first.
    EXPECT_EQ(Bytes(request), (std::vector<uint8_t>{0xC1, 0x09, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00}));
    EXPECT_EQ(Request::GetRecipient(request), 1);
    EXPECT_EQ(Request::GetType(request), 2);
}

TEST(UsbRequest, StringDescriptorRequestBytes) {
    Request::SDeviceRequest request;
    Request::Standard::Init_DescriptorRequest(request, Request::kDeviceToHost, 3, 2, 2, 0x0409);
    // The value 0x0302 holds the descriptor type 3 in its high byte and the string index 2 in its
    // low one, and goes out as 02 03; the language 0x0409 goes out as 09 04.
    EXPECT_EQ(Bytes(request), (std::vector<uint8_t>{0x80, 0x06, 0x02, 0x03, 0x09, 0x04, 0x02, 0x00}));
    EXPECT_EQ(Request::GetDescriptorType(request), 3);
    EXPECT_EQ(Request::GetLanguageId(request), 0x0409);
}

TEST(UsbDeviceSpec, AcceptsByIdAndInterfaceType) {
    const Dufa::EInstrumentId anyOf[] = {33, -2};
    const CDeviceSpec any(0, anyOf, 2);
    // 5 isn't in the list, so the match comes from the entry -2.
    EXPECT_TRUE(any.IsCompatible(5));
    EXPECT_FALSE(CDeviceSpec(std::vector<Dufa::EInstrumentId>{}, 0).IsCompatible(33));

    const CDeviceSpec everyType(33, Dufa::USB::kAnyInterface);
    const CDeviceSpec mainOnly(33, Dufa::USB::kInterfaceMain);
    for (int type : {0, 1, 2})
        EXPECT_TRUE(everyType.IsCompatibleInterface(type)) << type;
    EXPECT_FALSE(mainOnly.IsCompatibleInterface(-1));

    const CDeviceCap fresh(3);
    EXPECT_EQ(fresh.GetProductID(), -1);
    EXPECT_EQ(fresh.GetInterfaceType(), -1);
    EXPECT_FALSE(fresh.IsCompatible(mainOnly));
}

TEST(UsbDeviceDriverList, IndexOfAbsentHandleIsZero) {
    CUSBDeviceDriverList list;
    list.Add(7);
    list.Add(9);
    EXPECT_EQ(list.GetIndex(9), 1);
    // An index of 0 doesn't prove membership; IsMember tells the two apart.
    EXPECT_EQ(list.GetIndex(42), 0);
    list.Remove(7);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_FALSE(list.IsMember(7));
}

TEST(UsbResult, Texts) {
    struct SCase {
        CResult result;
        const char* text;
    };
    // The type picks the sentence. Types 7, 8 and 24 add the native code's name after a colon,
    // type 2 shows none here, and 5 and 34 have no sentence of their own.
    const SCase cases[] = {
        {{0, 0}, "Success"},
        {{2, kNativeExclusiveAccess}, "Device already opened by another application"},
        {{5, 0}, "Unknown error"},
        {{7, kNativePipeStalled},
         "Bulk pipe read failed: kIOUSBPipeStalled - Pipe has stalled, error needs to be cleared"},
        {{8, kNativeTimeout}, "Bulk pipe write failed: kIOReturnTimeout - I/O Timeout"},
        {{24, 0}, "Unable to create device plugin: ok"},
        {{34, 0}, "Unknown error"},
    };
    for (const SCase& entry : cases)
        EXPECT_EQ(GetNativeErrorString(entry.result), entry.text) << entry.result.type;
}

TEST(UsbResult, UnknownNativeCodeIsSplitIntoFields) {
    // The low 14 bits are the code (0x1678 = 5752), the next 12 the subsystem (0x8D1 = 2257) and
    // the top 6 the system (4).
    EXPECT_EQ(IOKitErrorName(0x12345678), "Unknown Error:5752 Sub:2257 System:4");
    EXPECT_EQ(IOKitErrorName(kNativeExclusiveAccess),
              "kIOReturnExclusiveAccess - exclusive access and device already open");
}
