/*
 * Builds the table that ties an instrument id to its family: a function that makes the model from
 * the caps, and one that tells the minimum and recommended versions, or null. Always and
 * WithOsMinimum write that pair for families of a single model, while families that choose among
 * variants bring their own New. The table is returned by value and built afresh on each call.
 */
#include "lib/product/Fenwy3.h"
#include "lib/product/Fenwy4.h"
#include "lib/product/Fenwy5.h"
#include "lib/product/Fenwy6.h"
#include "lib/product/Fenwy7.h"
#include "lib/product/Holmi.h"
#include "lib/product/Holmi2.h"
#include "lib/product/Jastro.h"
#include "lib/product/Korvo.h"
#include "lib/product/Korvo2.h"
#include "lib/product/Korvo3.h"
#include "lib/product/Korvo4.h"
#include "lib/product/Lumbra.h"
#include "lib/product/Lumbra3.h"
#include "lib/product/Lumbra4.h"
#include "lib/product/Lumbra5.h"
#include "lib/product/Lumbra6.h"
#include "lib/product/Organs.h"
#include "lib/product/Product.h"
#include "lib/product/Zenta.h"
#include "lib/product/Zenta2.h"

namespace Quarn::Product {

namespace {

// A family of one model, made whatever the unit's OS version.
template <typename TModel> SFamily Always() {
    // The template fixes the model type, so the function needs no captures and no state, and it
    // has no refusing answer.
    return {[](const SCaps& caps, std::unique_ptr<CProductBase>& model) {
                model = std::make_unique<TModel>(caps);
                return kResultOk;
            },
            nullptr};
}

// A family of one model, refused below the model's minimum OS version.
template <typename TModel> SFamily WithOsMinimum() {
    // The maker is handed on rather than called here, so the version rule stays in
    // S_NewWithOsMinimum. Its result becomes the answer of the family, which, unlike that of
    // Always, can be a refusal.
    return {[](const SCaps& caps, std::unique_ptr<CProductBase>& model) {
                return S_NewWithOsMinimum(
                    caps, [](const SCaps& made) { return std::make_unique<TModel>(made); }, model);
            },
            nullptr};
}

} // namespace

// Every model family adds the line that ties its instrument id to its maker here.
std::map<uint32_t, SFamily> KnownFamilies() {
    // Ids must differ: a map built from a list keeps one of two equal keys, and the other family
    // would vanish without an error. Korvo and Korvo EX share their functions under two ids.
    // CFenwy4 and CLumbra2 bring their own maker but no version function, so the second member has
    // to be tested for null before it is called.
    return {
        {43, Always<CHolmi>()},
        {45, WithOsMinimum<CLumbra5>()},
        {46, Always<CKorvo4>()},
        {56, Always<CHolmi2>()},
        {57, Always<CLumbra6>()},
        {59, Always<CFenwy7>()},
        {CKorvoBase::kIdKorvo, {CKorvoBase::New, CKorvoBase::GetVersionMinAndRecommended}},
        {CKorvoBase::kIdKorvoEX, {CKorvoBase::New, CKorvoBase::GetVersionMinAndRecommended}},
        {CFenwy3Base::kId, {CFenwy3Base::New, CFenwy3Base::GetVersionMinAndRecommended}},
        {CFenwy3HP::kId, Always<CFenwy3HP>()},
        {CFenwy4::kId, {CFenwy4::New, nullptr}},
        {CFenwy5::kId, WithOsMinimum<CFenwy5>()},
        {CFenwy6::kId, Always<CFenwy6>()},
        {CLumbra::kId, Always<CLumbra>()},
        {CLumbra2::kId, {CLumbra2::New, nullptr}},
        {CLumbra3::kId, Always<CLumbra3>()},
        {CLumbra4::kId, Always<CLumbra4>()},
        {CKorvo2::kId, Always<CKorvo2>()},
        {CKorvo3::kId, Always<CKorvo3>()},
        {CZenta::kId, Always<CZenta>()},
        {CZenta2::kId, Always<CZenta2>()},
        {CJastro4Base::kId, {CJastro4Base::New, CJastro4Base::GetVersionMinAndRecommended}},
        {CPelmo::kId, Always<CPelmo>()},
        {CB2::kId, Always<CB2>()},
        {CB2D::kId, Always<CB2D>()},
        {CQorin3::kId, Always<CQorin3>()},
    };
}

} // namespace Quarn::Product
