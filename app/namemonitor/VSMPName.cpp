/*
 * Splits a name at its underscores, then reads format and revision off the end of the aux name;
 * GetProjectName puts such parts together again. Revisions are held in hundredths, so a single
 * digit counts as tens: the 3 in "2.3" is stored as 30.
 */
#include "app/namemonitor/VSMPName.h"

namespace NameMonitor {

namespace {

bool IsDigit(wxUniChar c) {
    return c >= '0' && c <= '9';
}

uint32_t Digit(wxUniChar c) {
    return static_cast<uint32_t>(c.GetValue() - '0');
}

// The text without its last count characters and the white space then at its end.
wxString CutEnd(const wxString& text, size_t count) {
    wxString cut = text.Left(text.length() - count);
    return cut.Trim(true);
}

} // namespace

CVSMPName::CVSMPName(const wxString& name) : m_name(name) {
    m_main = name.BeforeFirst('_');
    // BeforeFirst returns the whole text when there is no underscore; the name is then all main
    // name.
    if (m_main.length() == name.length())
        return;
    wxString rest;
    if (name.Freq('_') == 1) {
        // With one underscore, rest keeps it in front and the sub name stays empty, so the skip of
        // one character below removes it. "A_B_C 2.3" instead gives rest "B_C 2.3", sub "B" and
        // aux "C 2.3"; further underscores stay in the aux name.
        rest = name.Mid(m_main.length());
    } else {
        rest = name.AfterFirst('_');
        m_sub = rest.BeforeFirst('_');
    }
    if (m_sub.length() >= rest.length())
        return;
    m_aux = rest.Mid(m_sub.length() + 1);
    m_aux.Trim(true);
    SplitSuffix();
}

void CVSMPName::SplitSuffix() {
    const size_t n = m_aux.length();
    // The branches below index back to n - 3, so shorter texts have to leave here.
    if (n < 3)
        return;
    const wxUniChar c1 = m_aux[n - 2];
    const wxUniChar c0 = m_aux[n - 1];
    if (c1 == 'V' || c1 == 'v') {
        m_format = Dufa::VeskSmp::kFormat1;
        if (IsDigit(c0)) {
            m_revision = 10 * Digit(c0);
            m_aux = CutEnd(m_aux, 2);
        }
    } else if (c1 == '.') {
        if (IsDigit(m_aux[n - 3]))
            m_format = static_cast<Dufa::VeskSmp::EFormat>(Digit(m_aux[n - 3]));
        if (IsDigit(c0)) {
            m_revision = 10 * Digit(c0);
            m_aux = CutEnd(m_aux, 3);
        }
    } else if (n >= 4 && m_aux[n - 3] == '.') {
        // "C 3.25" gives format 3 and revision 10 * 2 + 5 = 25, and leaves "C".
        if (IsDigit(m_aux[n - 4]))
            m_format = static_cast<Dufa::VeskSmp::EFormat>(Digit(m_aux[n - 4]));
        if (IsDigit(c1) && IsDigit(c0))
            m_revision = 10 * Digit(c1) + Digit(c0);
        m_aux = CutEnd(m_aux, 4);
    }
}

wxString CVSMPName::GetProjectName(Dufa::VeskSmp::EFormat format, const wxString& main, const wxString& sub,
                                   const wxString& aux, uint32_t revision) {
    switch (format) {
    case Dufa::VeskSmp::kFormat1:
        return wxString::Format("%s_%s_%s v%u", main, sub, aux, revision / 10);
    case Dufa::VeskSmp::kFormat2:
        return wxString::Format("%s_%s_%s 2.%1u", main, sub, aux, revision / 10);
    case Dufa::VeskSmp::kFormat3:
    case Dufa::VeskSmp::kFormat4:
        // Revision 30 is written as "3.3" and 25 as "3.25"; the zero padding turns 5 into "3.05",
        // which reads back as 5 and not as 50.
        if (revision % 10 != 0)
            return wxString::Format("%s_%s %u.%02u", main, aux, static_cast<unsigned>(format), revision);
        return wxString::Format("%s_%s %u.%1u", main, aux, static_cast<unsigned>(format), revision / 10);
    default:
        return "ERROR";
    }
}

} // namespace NameMonitor
