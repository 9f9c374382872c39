/*
 * Finds a mapped GTK file chooser and works it through its widgets. The constructor looks up the
 * first tree view below the dialog once, and the row methods reuse that pointer. Listed and
 * Activate share one walk over the view's model, handing it a callback that says when to stop.
 * Without a tree view the list is empty and activation answers false.
 */
#include "tests/lib/widget/GtkChooser.h"

#include "tests/support/Screenshot.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <algorithm>

namespace TestSupport {

namespace {

// Depth-first search; gtk_container_forall cannot be broken off, so once a view is found the
// remaining calls return at the first check. It also visits internal children, which
// gtk_container_foreach would miss.
void FindTreeView(GtkWidget* widget, gpointer found) {
    auto* view = static_cast<GtkTreeView**>(found);
    if (*view)
        return;
    if (GTK_IS_TREE_VIEW(widget)) {
        *view = GTK_TREE_VIEW(widget);
        return;
    }
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), FindTreeView, found);
}

// The model column holding each row's file.
int FileColumn(GtkTreeModel* model) {
    for (int column = 0; column < gtk_tree_model_get_n_columns(model); ++column)
        if (gtk_tree_model_get_column_type(model, column) == G_TYPE_FILE)
            return column;
    return -1;
}

// Calls f with the base name of each top-level row until f returns true. A null view, a model
// without a file column or an empty model gives no call.
template <class F> void ForEachRow(GtkTreeView* view, F f) {
    GtkTreeModel* model = view ? gtk_tree_view_get_model(view) : nullptr;
    const int column = model ? FileColumn(model) : -1;
    GtkTreeIter iter;
    if (column < 0 || !gtk_tree_model_get_iter_first(model, &iter))
        return;
    do {
        GFile* file = nullptr;
        // The model hands out a new reference to the file, dropped below after f has run.
        gtk_tree_model_get(model, &iter, column, &file, -1);
        // In a do-while, continue goes on to the loop condition, so a row without a file still
        // moves the iterator on.
        if (!file)
            continue;
        char* name = g_file_get_basename(file);
        const bool stop = f(std::string(name ? name : ""), model, &iter);
        g_free(name);
        g_object_unref(file);
        // Leaves before the iterator is used again, since a callback that activated its row may
        // have changed the model.
        if (stop)
            return;
    } while (gtk_tree_model_iter_next(model, &iter));
}

gboolean CountPaint(GtkWidget*, cairo_t*, gpointer paints) {
    ++*static_cast<int*>(paints);
    // FALSE lets the draw signal go on, so the list still paints itself.
    return FALSE;
}

} // namespace

GtkWidget* CGtkChooser::S_Shown() {
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* shown = nullptr;
    for (GList* it = windows; it; it = it->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(it->data) && gtk_widget_get_mapped(GTK_WIDGET(it->data)))
            shown = GTK_WIDGET(it->data);
    // Frees the list only: the windows in it still belong to GTK.
    g_list_free(windows);
    return shown;
}

CGtkChooser::CGtkChooser(GtkWidget* dialog) : m_dialog(dialog) {
    if (m_dialog)
        FindTreeView(m_dialog, &m_list);
}

std::vector<std::string> CGtkChooser::Listed() const {
    std::vector<std::string> names;
    ForEachRow(m_list, [&](const std::string& name, GtkTreeModel*, GtkTreeIter*) {
        names.push_back(name);
        return false;
    });
    return names;
}

bool CGtkChooser::Lists(const std::string& name) const {
    for (const std::string& listed : Listed())
        if (listed == name)
            return true;
    return false;
}

void CGtkChooser::CountListPaints(int& paints) const {
    if (!m_list)
        return;
    g_signal_connect(m_list, "draw", G_CALLBACK(CountPaint), &paints);
    gtk_widget_queue_draw(GTK_WIDGET(m_list));
}

std::string CGtkChooser::Screenshot(const std::string& name) const {
    GdkWindow* window = gtk_widget_get_window(m_dialog);
    const int width = window ? gdk_window_get_width(window) : 0;
    const int height = window ? gdk_window_get_height(window) : 0;
    GdkPixbuf* pixbuf =
        width > 0 && height > 0 ? gdk_pixbuf_get_from_window(window, 0, 0, width, height) : nullptr;
    if (!pixbuf)
        return std::string();
    const wxImage image = wxBitmap(pixbuf).ConvertToImage();
    // A picture of one colour: the chooser has not been painted yet.
    const unsigned char* data = image.GetData();
    const size_t bytes = size_t(image.GetWidth()) * size_t(image.GetHeight()) * 3;
    if (std::all_of(data, data + bytes, [&](unsigned char b) { return b == data[0]; }))
        return std::string();
    return SaveScreenshotImage(image, name).ToStdString();
}

// Takes the first row whose name matches exactly; later rows of the same name are not reached.
bool CGtkChooser::Activate(const std::string& name) const {
    bool activated = false;
    ForEachRow(m_list, [&](const std::string& listed, GtkTreeModel* model, GtkTreeIter* iter) {
        if (listed != name)
            return false;
        GtkTreePath* path = gtk_tree_model_get_path(model, iter);
        gtk_tree_view_set_cursor(m_list, path, nullptr, FALSE);
        gtk_tree_view_row_activated(m_list, path, gtk_tree_view_get_column(m_list, 0));
        gtk_tree_path_free(path);
        activated = true;
        return true;
    });
    return activated;
}

void CGtkChooser::Cancel() const {
    gtk_dialog_response(GTK_DIALOG(m_dialog), GTK_RESPONSE_CANCEL);
}

} // namespace TestSupport
