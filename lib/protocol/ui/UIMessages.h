#pragma once

#include "lib/protocol/port/EmptyMessage.h"
#include "lib/protocol/ui/UIBase.h"

#include <array>

namespace Dufa::Protocol::UI {

enum EMsgID : unsigned int {
    kReqBegin = 0,
    kAckBegin = 1,
    kReqEnd = 2,
    kAckEnd = 3,
    kQryInfo = 4,
    kRpyInfo = 5,
    kReqText = 6,
    kReqProgress = 7,
};

// An answer that carries only its result (0 success).
template <unsigned int Id> class TAck : public Port::CMsgBase {
public:
    explicit TAck(CUIBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t result = 1;
};

class CAckBegin : public TAck<kAckBegin> {
public:
    using TAck::TAck;
};

class CAckEnd : public TAck<kAckEnd> {
public:
    using TAck::TAck;
};

// One display of the instrument; a byte each on the wire.
struct SDispAttr {
    uint32_t attr0 = 0;
    uint32_t lines = 0;
    uint32_t columns = 0;
};

class CRpyInfo : public Port::CMsgBase {
public:
    static constexpr unsigned int kMaxDisplays = 8;

    explicit CRpyInfo(CUIBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t result = 1;
    uint32_t count = 0;
    std::array<SDispAttr, kMaxDisplays> displays{};
};

class CReqText : public Port::CMsgBase {
public:
    static constexpr unsigned int kTextSize = 36;
    static constexpr unsigned int kMaxSent = 33;

    explicit CReqText(CUIBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint8_t display = 0;
    uint8_t param1 = 0;
    uint8_t param2 = 0;
    char text[kTextSize] = {};
};

class CReqProgress : public Port::CMsgBase {
public:
    explicit CReqProgress(CUIBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint8_t display = 0;
    uint8_t multiLine = 0;
    uint8_t param = 0;
    uint8_t percent = 0;
};

} // namespace Dufa::Protocol::UI
