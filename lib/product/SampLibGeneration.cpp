#include "lib/product/SampLibGeneration.h"

namespace Quarn::Product {

std::unique_ptr<SPartitionSampLib> S_NewSampLibV1OrV2(const SCaps& caps, uint32_t osVersionV2,
                                                      uint32_t buildV2) {
    if (caps.osVersion >= osVersionV2 && caps.build >= buildV2)
        return std::make_unique<SPartitionSampLibV2>();
    return std::make_unique<SPartitionSampLibV1>();
}

} // namespace Quarn::Product
