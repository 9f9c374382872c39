#pragma once

#include "lib/product/ProductBase.h"

namespace Quarn::Product {

// The organs: read-only pipe sounds, programs with a fixed list of organ categories,
// live memory and settings. Everything particular to each is data.
class CB2 : public CProductBase {
public:
    static constexpr uint32_t kId = 9;
    explicit CB2(const SCaps& caps);
};

class CB2D : public CProductBase {
public:
    static constexpr uint32_t kId = 12;
    explicit CB2D(const SCaps& caps);
};

class CQorin3 : public CProductBase {
public:
    static constexpr uint32_t kId = 58;
    explicit CQorin3(const SCaps& caps);
};

} // namespace Quarn::Product
