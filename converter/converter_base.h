#pragma once

#include "converter/archive_base.h"
#include "converter/conversion_report.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <utility>

// The options every converter receives.
struct SConversionConfig {
    // Look synth sample references up in the sound library while converting.
    bool lookUpSamples = false;
    // copyParam copies even where the two parameters' ranges differ.
    bool copyAnyRange = false;
};

// The machinery of every converter: it reads parameters from a source archive, writes
// them into a destination archive, and records every failure as an issue in the current
// layer of the program's report. A failure raises the result to "failed" and throws an
// int, which the conversion function of the model pair catches; results only ever rise.
// The report and both archives must outlive the converter.
class CConverterBase {
public:
    using FRule = std::function<int(int)>;

    CConverterBase(CArchive& destArchive, CArchive& srcArchive, programConverter::SProgramReport& report,
                   SConversionConfig config);

    void setSrcBuffer(int buffer) { m_srcBuffer = buffer; }
    void setDestBuffer(int buffer) { m_destBuffer = buffer; }
    void setReportLayer(std::string name) { m_reportLayer = std::move(name); }

    int get(int param);
    int get(int buffer, int param);
    void set(int param, int value);
    void set(int buffer, int param, int value);

    // count parameters from the current source buffer into the current destination buffer.
    void copyParam(int destParam, int srcParam, int count = 1);
    // The same between two buffers of the destination archive.
    void copyParamFromDest(int destBuffer, int destParam, int srcBuffer, int srcParam, int count = 1);
    void convertParam(int destParam, int srcParam, const FRule& rule, int count = 1);
    void convertParamFromDest(int destBuffer, int destParam, int srcBuffer, int srcParam, const FRule& rule,
                              int count = 1);

    void _copyParam(CArchive& to, CArchive& from, int toBuffer, int toParam, int fromBuffer, int fromParam,
                    int count);
    void _convertParam(CArchive& to, CArchive& from, int toBuffer, int toParam, int fromBuffer, int fromParam,
                       const FRule& rule, int count);

    void pushBackReport(const std::string& issue);
    void setConversionResult(programConverter::EConversionResult result);
    programConverter::EConversionResult getConversionResult() const { return m_conversionResult; }
    const SConversionConfig& getConfig() const { return m_config; }

private:
    // Records the issue, raises the result to "failed" and throws the int 1.
    [[noreturn]] void fail(const std::string& issue);

    programConverter::SProgramReport& m_report;
    SConversionConfig m_config;
    int m_srcBuffer = 0;
    int m_destBuffer = 0;
    std::string m_reportLayer;
    programConverter::EConversionResult m_conversionResult = programConverter::EConversionResult_Converted;
    CArchive& m_srcArchive;
    CArchive& m_destArchive;
};

// The same operations typed by the two layouts' enumerations: DstBuf and DstParam of the
// destination layout, SrcBuf and SrcParam of the source layout. Operations inside the
// destination take the destination's enumerations on both sides.
template <typename DstBuf, typename DstParam, typename SrcBuf, typename SrcParam>
class CConverterBaseStrict : private CConverterBase {
public:
    using CConverterBase::CConverterBase;
    using CConverterBase::FRule;
    using CConverterBase::getConfig;
    using CConverterBase::getConversionResult;
    using CConverterBase::pushBackReport;
    using CConverterBase::setConversionResult;
    using CConverterBase::setReportLayer;

    void setSrcBuffer(SrcBuf buffer) { CConverterBase::setSrcBuffer(buffer); }
    void setDestBuffer(DstBuf buffer) { CConverterBase::setDestBuffer(buffer); }

    int get(SrcParam param) { return CConverterBase::get(param); }
    int get(SrcBuf buffer, SrcParam param) { return CConverterBase::get(buffer, param); }
    void set(DstParam param, int value) { CConverterBase::set(param, value); }
    void set(DstBuf buffer, DstParam param, int value) { CConverterBase::set(buffer, param, value); }

    void copyParam(DstParam destParam, SrcParam srcParam, int count = 1) {
        CConverterBase::copyParam(destParam, srcParam, count);
    }
    void copyParamFromDest(DstBuf destBuffer, DstParam destParam, DstBuf srcBuffer, DstParam srcParam,
                           int count = 1) {
        CConverterBase::copyParamFromDest(destBuffer, destParam, srcBuffer, srcParam, count);
    }
    void convertParam(DstParam destParam, SrcParam srcParam, const FRule& rule, int count = 1) {
        CConverterBase::convertParam(destParam, srcParam, rule, count);
    }
    void convertParamFromDest(DstBuf destBuffer, DstParam destParam, DstBuf srcBuffer, DstParam srcParam,
                              const FRule& rule, int count = 1) {
        CConverterBase::convertParamFromDest(destBuffer, destParam, srcBuffer, srcParam, rule, count);
    }

    // A destination parameter and the source parameter copied into it.
    using SParamPair = std::pair<DstParam, SrcParam>;
    // copyParam for each pair, in the order given.
    void copyParams(std::span<const SParamPair> pairs) {
        for (const auto& [destParam, srcParam] : pairs)
            copyParam(destParam, srcParam);
    }
};

// Makes the converter and calls its copy(), raising the result to the converter's. A
// converter that throws the int ends the run: the result becomes its own, at least "failed",
// whatever threw (an absent parameter does not raise a converter's result), so that a
// half-converted program is never taken for a converted one.
template <typename Converter>
bool runSection(programConverter::EConversionResult& result, CArchive& dest, CArchive& src,
                programConverter::SProgramReport& report, SConversionConfig config) {
    Converter converter(dest, src, report, config);
    try {
        converter.copy();
    } catch (int) {
        result = std::max(converter.getConversionResult(), programConverter::EConversionResult_Failed);
        return false;
    }
    result = std::max(result, converter.getConversionResult());
    return true;
}
