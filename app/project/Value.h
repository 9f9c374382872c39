#pragma once

#include <wx/string.h>

#include <cstdint>
#include <memory>

namespace Project {

// One typed parameter value. Every numeric kind is held as a double (booleans
// as 0.0 and 1.0); only strings carry their own text.
struct SValue {
    enum EType : int32_t {
        eUndefined = 0,
        eBool = 1,
        eUInt8 = 2,
        eUInt16 = 3,
        eInt32 = 4,
        eUInt32 = 5,
        eFloat = 6,
        eDouble = 7,
        eReserved = 8, // an integer kind that no table uses; read and written like eInt32
        eString = 9,
    };

    SValue() = default;
    SValue(bool value) : m_type(eBool), m_number(value ? 1.0 : 0.0) {}
    SValue(uint8_t value) : m_type(eUInt8), m_number(value) {}
    SValue(uint16_t value) : m_type(eUInt16), m_number(value) {}
    SValue(int32_t value) : m_type(eInt32), m_number(value) {}
    SValue(uint32_t value) : m_type(eUInt32), m_number(value) {}
    SValue(float value) : m_type(eFloat), m_number(value) {}
    SValue(double value) : m_type(eDouble), m_number(value) {}
    SValue(const wxString& text);
    SValue(const char* text) : SValue(wxString::FromUTF8(text)) {}
    SValue(const wchar_t* text) : SValue(wxString(text)) {}
    // A numeric value of the given kind; a float kind is rounded to single precision.
    SValue(EType type, double number);

    SValue(const SValue& other);
    SValue(SValue&& other) noexcept = default;
    SValue& operator=(const SValue& other);
    SValue& operator=(SValue&& other) noexcept = default;
    ~SValue() = default;

    EType GetType() const { return m_type; }
    bool IsString() const { return m_type == eString; }
    double GetNumber() const { return m_number; }
    // The text of a string value; the empty text for every other kind.
    const wxString& GetText() const;

    // Integer reads truncate toward zero, saturating at the 32-bit limits.
    int32_t ToInt() const;
    bool ToBool() const { return m_number != 0.0; }

    // A string on the left compares texts exactly; otherwise numbers (NaN equals nothing).
    bool operator==(const SValue& other) const;
    bool operator!=(const SValue& other) const { return !(*this == other); }
    // Orderings are for numbers; a string on the left answers true.
    bool operator<(const SValue& other) const { return IsString() || m_number < other.m_number; }
    bool operator>(const SValue& other) const { return IsString() || m_number > other.m_number; }
    bool operator<=(const SValue& other) const { return IsString() || m_number <= other.m_number; }
    bool operator>=(const SValue& other) const { return IsString() || m_number >= other.m_number; }

private:
    EType m_type = eUndefined;
    double m_number = 0.0;
    std::unique_ptr<wxString> m_text;
};

} // namespace Project
