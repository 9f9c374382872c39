#include "app/project/Value.h"

#include <cmath>
#include <limits>

namespace Project {

namespace {

// Rounds to single precision; magnitudes beyond the float range become infinite.
double ToSingle(double number) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (number > kMax || number < -kMax)
        return number > 0 ? std::numeric_limits<double>::infinity()
                          : -std::numeric_limits<double>::infinity();
    return static_cast<float>(number);
}

} // namespace

SValue::SValue(const wxString& text) : m_type(eString), m_text(std::make_unique<wxString>(text)) {}

SValue::SValue(EType type, double number)
    : m_type(type), m_number(type == eFloat ? ToSingle(number) : number) {
    if (type == eString)
        m_text = std::make_unique<wxString>();
}

SValue::SValue(const SValue& other)
    : m_type(other.m_type), m_number(other.m_number),
      m_text(other.m_text ? std::make_unique<wxString>(*other.m_text) : nullptr) {}

SValue& SValue::operator=(const SValue& other) {
    if (this != &other) {
        m_type = other.m_type;
        m_number = other.m_number;
        m_text = other.m_text ? std::make_unique<wxString>(*other.m_text) : nullptr;
    }
    return *this;
}

const wxString& SValue::GetText() const {
    static const wxString s_empty;
    return m_text ? *m_text : s_empty;
}

int32_t SValue::ToInt() const {
    if (std::isnan(m_number))
        return 0;
    if (m_number <= std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (m_number >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(m_number);
}

bool SValue::operator==(const SValue& other) const {
    if (IsString())
        return GetText() == other.GetText();
    return m_number == other.m_number;
}

} // namespace Project
