#pragma once

class wxWindow;

// Keys pressed in a modal dialog go to the main view first, so that its shortcuts
// keep working while the dialog is up; a key the view leaves alone (or every key,
// while there is no main view) goes on to the dialog. A turn of the mouse wheel
// hands the view an empty key press. Binds the dialog and every window inside it.
void ForwardKeysToMainView(wxWindow& dialog);
