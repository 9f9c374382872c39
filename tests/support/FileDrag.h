#pragma once
// A file dragged by the user's pointer from a window of its own, as from a desktop's file manager,
// and let go at a point of the screen.
#include <wx/gdicmn.h>

#include <string>

class wxUIActionSimulator;

namespace TestSupport {

// The drag starts at the press in that window and follows the pointer; answers whether it ended.
bool DropFileAt(wxUIActionSimulator& user, const std::string& file, const wxPoint& to);

} // namespace TestSupport
