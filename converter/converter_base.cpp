/*
 * Moves parameter values from the source archive to the destination, unchanged or through a rule,
 * and turns failures into report issues. The short forms work on the buffers currently held in
 * m_srcBuffer and m_destBuffer, so those must be chosen before the calls. A refused store records
 * an issue, worsens the result and throws, which ends the running conversion unless a caller
 * catches it.
 */
#include "converter/converter_base.h"

#include <algorithm>
#include <sstream>

namespace {

std::string bufferName(const CArchive& archive, int buffer) {
    return archive.GetArchiveConfig().m_bufferName(buffer);
}

std::string paramName(const CArchive& archive, int param) {
    return archive.GetArchiveConfig().m_paramName(param);
}

} // namespace

CConverterBase::CConverterBase(CArchive& destArchive, CArchive& srcArchive,
                               programConverter::SProgramReport& report, SConversionConfig config)
    : m_report(report), m_config(config), m_srcArchive(srcArchive), m_destArchive(destArchive) {}

// Does not return. Issue and result are recorded before the throw, and the thrown int is of the
// same type as CArchive throws, so one handler covers both.
void CConverterBase::fail(const std::string& issue) {
    pushBackReport(issue);
    setConversionResult(programConverter::EConversionResult_Failed);
    throw 1;
}

int CConverterBase::get(int param) {
    return get(m_srcBuffer, param);
}

int CConverterBase::get(int buffer, int param) {
    // The archive's exception says nothing about the field, so the names are added to the report
    // here before it is passed on.
    try {
        return m_srcArchive.GetValue(buffer, param);
    } catch (int) {
        std::ostringstream issue;
        issue << "Unable to get " << bufferName(m_srcArchive, buffer) << " - "
              << paramName(m_srcArchive, param) << "\n";
        pushBackReport(issue.str());
        setConversionResult(programConverter::EConversionResult_Failed);
        throw;
    }
}

void CConverterBase::set(int param, int value) {
    set(m_destBuffer, param, value);
}

void CConverterBase::set(int buffer, int param, int value) {
    if (m_destArchive.SetValue(buffer, param, value))
        return;
    std::ostringstream issue;
    issue << "Unable to set " << bufferName(m_destArchive, buffer) << " - " << paramName(m_destArchive, param)
          << "\n";
    fail(issue.str());
}

void CConverterBase::copyParam(int destParam, int srcParam, int count) {
    _copyParam(m_destArchive, m_srcArchive, m_destBuffer, destParam, m_srcBuffer, srcParam, count);
}

void CConverterBase::copyParamFromDest(int destBuffer, int destParam, int srcBuffer, int srcParam,
                                       int count) {
    // Reads and writes the same archive in ascending order, so overlapping runs see their own
    // writes: copying 2 parameters from 5 to 6 puts the old value of 5 into both 6 and 7.
    _copyParam(m_destArchive, m_destArchive, destBuffer, destParam, srcBuffer, srcParam, count);
}

void CConverterBase::convertParam(int destParam, int srcParam, const FRule& rule, int count) {
    _convertParam(m_destArchive, m_srcArchive, m_destBuffer, destParam, m_srcBuffer, srcParam, rule, count);
}

void CConverterBase::convertParamFromDest(int destBuffer, int destParam, int srcBuffer, int srcParam,
                                          const FRule& rule, int count) {
    _convertParam(m_destArchive, m_destArchive, destBuffer, destParam, srcBuffer, srcParam, rule, count);
}

// The issue texts name the first pair of the run, whichever pair failed; the pairs
// before the failing one stay written. An absent description counts as the range 0 to 0.
void CConverterBase::_copyParam(CArchive& to, CArchive& from, int toBuffer, int toParam, int fromBuffer,
                                int fromParam, int count) {
    for (int i = 0; i < count; ++i) {
        // Both descriptions are copies, because these lookups can grow a table. When source and
        // destination are the same archive, the second lookup could end a reference from the
        // first.
        const SParamInfo toInfo = to.GetBuffer(toBuffer).GetParamInfo(toParam + i);
        const SParamInfo fromInfo = from.GetBuffer(fromBuffer).GetParamInfo(fromParam + i);
        // Compares whole ranges, not the value: 0 to 127 into 0 to 100 fails even for a value of
        // 5. With copyAnyRange set, only the value itself has to fit.
        if (!m_config.copyAnyRange && (toInfo.m_min != fromInfo.m_min || toInfo.m_max != fromInfo.m_max)) {
            std::ostringstream issue;
            issue << "Unable to copy " << bufferName(from, fromBuffer) << " - " << paramName(from, fromParam)
                  << " to " << bufferName(to, toBuffer) << " - " << paramName(to, toParam);
            fail(issue.str());
        }
        if (!to.SetValue(toBuffer, toParam + i, from.GetValue(fromBuffer, fromParam + i))) {
            std::ostringstream issue;
            issue << "Unable to set " << bufferName(to, toBuffer) << " - " << paramName(to, toParam);
            fail(issue.str());
        }
    }
}

void CConverterBase::_convertParam(CArchive& to, CArchive& from, int toBuffer, int toParam, int fromBuffer,
                                   int fromParam, const FRule& rule, int count) {
    for (int i = 0; i < count; ++i) {
        // The ranges may differ here, since the rule does the mapping; only its result must fit
        // the destination. A rule that doubles turns 50 into 100, which a range of 0 to 127 takes.
        if (!to.SetValue(toBuffer, toParam + i, rule(from.GetValue(fromBuffer, fromParam + i)))) {
            std::ostringstream issue;
            issue << "Unable to set " << bufferName(to, toBuffer) << " - " << paramName(to, toParam);
            fail(issue.str());
        }
    }
}

void CConverterBase::pushBackReport(const std::string& issue) {
    // Files the issue under the layer named at this moment, so m_reportLayer must be set before a
    // layer's parameters are converted.
    m_report.get(m_reportLayer).m_issues.push_back(issue);
}

void CConverterBase::setConversionResult(programConverter::EConversionResult result) {
    // The result can only get worse: after a 2, a later 1 leaves it at 2.
    m_conversionResult = std::max(m_conversionResult, result);
}
