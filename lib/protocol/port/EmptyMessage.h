#pragma once

#include "lib/protocol/port/Message.h"

namespace Dufa::Port {

// A message without a body. The protocol type keeps the messages of different
// families apart even where their ids are equal.
template <typename TProtocol, unsigned int Id> class TEmptyMsg : public CMsgBase {
public:
    static constexpr unsigned int kId = Id;

    explicit TEmptyMsg(TProtocol* protocol) : CMsgBase(protocol) {}

    unsigned int Write(CBitStreamO* out) const override {
        MsgProlog(out, Id, nullptr);
        return EndWrite(out);
    }
    unsigned int Read(const CBitStreamI& in) override {
        MsgProlog(in, Id, nullptr);
        const CFieldReader body(in);
        return EndRead(in, body);
    }
};

} // namespace Dufa::Port
