#include "lib/product/Product.h"
#include "lib/protocolmanager/Manager.h"

#include <algorithm>

namespace Quarn::ProtocolManager {

namespace {

// Tabs after a model name so that the versions line up: two after the widest names, up to
// five after the narrowest.
wxString TabFill(int width) {
    wxString fill = "\t\t";
    for (const int limit : {95, 63, 31})
        if (width <= limit)
            fill += '\t';
    return fill;
}

bool TakesSampleFiles(const Product::CProductBase& model, const wxString& sampleExt) {
    const Product::SPartition* sampLib = model.GetPartitionByName(Product::kPartitionNameSampLib);
    return sampLib->GetFileExtensionSupported(FileSystem::CFileExtension(sampleExt)) == Product::kSupportOk;
}

} // namespace

wxString CManager::GetAboutProductsHeader(EAbout kind) {
    if (kind == kAboutRecommended)
        return "Supported Products (and OS Versions):\n\nProduct\t\t\t\tMininum\tRecommended\n";
    return "Supported Products (OS Versions):\n\nProduct\t\t\t\tMininum\n";
}

std::vector<CManager::SAboutProduct>
CManager::GetAboutProductList(const std::vector<Dufa::EInstrumentId>* excluded,
                              const wxString& sampleExt) const {
    std::vector<SAboutProduct> products;
    for (int index = 0; index < m_deviceSpec.GetProductIDCnt(); ++index) {
        const Dufa::EInstrumentId id = m_deviceSpec.GetProductID(index);
        if (excluded && std::find(excluded->begin(), excluded->end(), id) != excluded->end())
            continue;
        const std::unique_ptr<Product::CProductBase> model =
            Product::CreateForReadOnly(static_cast<uint32_t>(id));
        if (!model || (!sampleExt.empty() && !TakesSampleFiles(*model, sampleExt)))
            continue;
        SAboutProduct product{model->GetName()};
        if (Product::GetVersionMinAndRecommended(static_cast<uint32_t>(id), &product.versionMin,
                                                 &product.versionRecommended))
            products.push_back(product);
    }
    return products;
}

wxString CManager::GetAboutProducts(EAbout kind, const std::vector<Dufa::EInstrumentId>* excluded,
                                    const wxString& sampleExt, const FTextWidth& textWidth) const {
    wxString text;
    for (const SAboutProduct& product : GetAboutProductList(excluded, sampleExt)) {
        const wxString fill = TabFill(textWidth(product.name));
        if (kind == kAboutRecommended)
            text += wxString::Format(" %s%s v%.2f\t v%.2f\n", product.name, fill, product.versionMin / 100.0,
                                     product.versionRecommended / 100.0);
        else
            text += wxString::Format(" %s%s v%.2f\n", product.name, fill, product.versionMin / 100.0);
    }
    return text;
}

wxString CManager::GetAboutString(EAbout kind, const std::vector<Dufa::EInstrumentId>* excluded,
                                  const FTextWidth& textWidth) const {
    return GetAboutProductsHeader(kind) + GetAboutProducts(kind, excluded, wxString(), textWidth);
}

} // namespace Quarn::ProtocolManager
