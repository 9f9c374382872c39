#include "lib/product/Korvo4.h"
#include "lib/product/Product.h"

namespace Quarn::Product {

namespace {

// A family of one model, made whatever the unit's OS version.
template <typename TModel> SFamily Always() {
    return {[](const SCaps& caps, std::unique_ptr<CProductBase>& model) {
                model = std::make_unique<TModel>(caps);
                return kResultOk;
            },
            nullptr};
}

} // namespace

// Every model family adds the line that ties its instrument id to its maker here.
std::map<uint32_t, SFamily> KnownFamilies() {
    return {
        {46, Always<CKorvo4>()},
    };
}

} // namespace Quarn::Product
