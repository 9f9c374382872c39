#pragma once

// Drives GTK's own file chooser while a program's file dialog is shown modally: finds the
// chooser window, reads the names its file list shows (the rows its filter lets through),
// takes a picture of it, and picks a listed file as a user does, by moving the cursor onto
// its row and activating it.

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace TestSupport {

class CGtkChooser {
public:
    // The file chooser window shown on the display, or null.
    static GtkWidget* S_Shown();

    explicit CGtkChooser(GtkWidget* dialog);

    // The names of the files and folders the list shows, in its order.
    std::vector<std::string> Listed() const;
    bool Lists(const std::string& name) const;
    // Asks for the file list to be painted again and adds one to paints each time it is
    // painted from now on, while the chooser lives; paints must outlive it.
    void CountListPaints(int& paints) const;
    // Saves a picture of the chooser as shown on the display as <build>/screenshots/<name>.png;
    // the path, empty on failure or while nothing is painted.
    std::string Screenshot(const std::string& name) const;
    // Puts the cursor on the listed file and activates its row; false when it is not listed.
    bool Activate(const std::string& name) const;
    void Cancel() const;

private:
    GtkWidget* m_dialog;
    GtkTreeView* m_list = nullptr;
};

} // namespace TestSupport
