#pragma once

#include <wx/string.h>

#include <string>

namespace Quarn::Util::String {

// Decodes UTF-8 bytes into a wide string; every code point up to 0x10FFFF
// survives. Bytes that are not valid UTF-8 throw std::range_error.
std::wstring ToWideString(const char* text);
std::wstring ToWideString(const std::string& bytes);

// A copy of the text whose first character, and each character right after a
// space, is upper-cased; nothing is lowered ("SOUND bank" gives "SOUND Bank").
wxString ToMixCase(const wxString& text);

// Folds accented vowels and y to their plain letters (both cases, "Ä" becomes "A").
wxString FoldAccents(const wxString& text);

// The text in ASCII, as names the instrument holds are: accents folded, every other character
// outside ASCII "_".
wxString ToAsciiName(const wxString& text);

} // namespace Quarn::Util::String
