#pragma once

#include "lib/protocol/port/Message.h"

#include <cstdint>
#include <type_traits>

namespace Dufa::Port {

// A message whose body is its result alone: one byte or a 32-bit word, holding
// Default until it is read. The protocol type keeps the families apart.
template <typename TProtocol, unsigned int Id, typename TField, TField Default>
class TResultMsg : public CMsgBase {
    static_assert(std::is_same_v<TField, uint8_t> || std::is_same_v<TField, uint32_t>);

public:
    static constexpr unsigned int kId = Id;

    explicit TResultMsg(TProtocol* protocol) : CMsgBase(protocol) {}

    unsigned int Write(CBitStreamO* out) const override {
        MsgProlog(out, Id, nullptr);
        if constexpr (sizeof(TField) == 1)
            out->Wr_U8(result);
        else
            out->Wr_U32(result);
        return EndWrite(out);
    }
    unsigned int Read(const CBitStreamI& in) override {
        MsgProlog(in, Id, nullptr);
        CFieldReader body(in);
        if constexpr (sizeof(TField) == 1)
            result = body.U8();
        else
            result = body.U32();
        return EndRead(in, body);
    }

    TField result = Default;
};

} // namespace Dufa::Port
