#pragma once

#include "lib/foundation/BitStream.h"

namespace Dufa::Port {

// Builds a received message with its defaults, reads it and hands it to the handler;
// a message whose body does not hold its fields is dropped without a word.
template <typename TMsg, typename TProtocol, typename THandler>
void Deliver(TProtocol* protocol, const CBitStreamI& in, THandler&& handler) {
    TMsg msg(protocol);
    if (msg.Read(in) != 0)
        handler(msg);
}

} // namespace Dufa::Port
