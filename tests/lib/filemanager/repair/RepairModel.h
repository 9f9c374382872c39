#pragma once

// Instrument models told apart by the sample formats their "Samp Lib" partition takes;
// second-generation samples dropped on them are converted. CCurrentModel installs one as
// the current model while it lives.

#include "lib/product/PartitionKinds.h"
#include "lib/product/Product.h"

#include <memory>
#include <utility>

namespace RepairTest {

enum class ETakes { kVsmp4, kVsmp3, kNeither };

// A model of the base's kind whose sample library takes what is given and converts
// second-generation samples.
template <class TBase> class TConverting : public TBase {
public:
    template <class... TArgs>
    explicit TConverting(ETakes takes, TArgs&&... args) : TBase(std::forward<TArgs>(args)...) {
        using namespace Quarn::Product;
        std::unique_ptr<SPartitionSampLibV3> samples;
        if (takes == ETakes::kVsmp4) {
            auto v4 = std::make_unique<SPartitionSampLibV4>();
            v4->EnableTranscode_VSMP3();
            samples = std::move(v4);
        } else {
            samples = std::make_unique<SPartitionSampLibV3>();
        }
        if (takes == ETakes::kNeither) {
            samples->fileSpecs.Clear();
            samples->fileSpecs.Add(CFileSpec(Quarn::FileSystem::CFileExtension("vsmp"),
                                             Quarn::FileSystem::CFileType::s_kVSMP, 100, 199, "1.x"));
        }
        samples->EnableTranscode_VSMP2();
        m_samples = samples.get();
        this->partitions["Samp Lib"] = std::move(samples);
    }
    bool IsTranscode(const Quarn::FileSystem::CFile& file) const override {
        return m_samples->IsTranscodeSupported(file.GetExtension());
    }

private:
    const Quarn::Product::SPartitionSampLibV3* m_samples;
};

class CConvertingModel : public TConverting<Quarn::Product::CProductBase> {
public:
    explicit CConvertingModel(ETakes takes) : TConverting(takes, "Vesk Tester", Quarn::Product::SCaps{}) {}
};

class CCurrentModel {
public:
    explicit CCurrentModel(ETakes takes) {
        Quarn::Product::g_product.RegisterFamily(
            kId,
            {[takes](const Quarn::Product::SCaps&, std::unique_ptr<Quarn::Product::CProductBase>& model) {
                 model = std::make_unique<CConvertingModel>(takes);
                 return Quarn::Product::kResultOk;
             },
             {}});
        Quarn::Product::SCaps caps;
        caps.id = kId;
        Quarn::Product::Set(caps);
    }
    ~CCurrentModel() { Quarn::Product::g_product.Dispose(); }

private:
    static constexpr uint32_t kId = 9074;
};

} // namespace RepairTest
