// Prints the accessibility tree of the application whose process id is given, one element a line:
// depth, role, name, description, "showing" or "hidden" and the screen extents "x y w h", tab-separated. The end-to-end scenarios read a window's texts and
// states from it as an assistive technology would. Exits 1 when no such application is on the bus.
#include <atspi/atspi.h>
#include <stdio.h>
#include <stdlib.h>

// Keeps one element to a line: line breaks and tabs inside a text become spaces.
static gchar* flat(gchar* text) {
    if (!text) return g_strdup("");
    for (gchar* c = text; *c; ++c)
        if (*c == '\n' || *c == '\t' || *c == '\r') *c = ' ';
    return text;
}

static void dump(AtspiAccessible* node, int depth) {
    if (depth > 40) return;
    gchar* role = atspi_accessible_get_role_name(node, NULL);
    gchar* name = flat(atspi_accessible_get_name(node, NULL));
    gchar* description = flat(atspi_accessible_get_description(node, NULL));
    AtspiStateSet* states = atspi_accessible_get_state_set(node);
    const int showing = states && atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
    int x = 0, y = 0, w = 0, h = 0;
    AtspiComponent* component = atspi_accessible_get_component_iface(node);
    if (component) {
        AtspiRect* r = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, NULL);
        if (r) {
            x = r->x, y = r->y, w = r->width, h = r->height;
            g_free(r);
        }
        g_object_unref(component);
    }
    printf("%d\t%s\t%s\t%s\t%s\t%d %d %d %d\n", depth, role ? role : "", name, description,
           showing ? "showing" : "hidden", x, y, w, h);
    if (states) g_object_unref(states);
    g_free(role);
    g_free(name);
    g_free(description);
    // A long list (a file dialog showing a big folder) is not walked: its rows are not what is checked.
    const int n = atspi_accessible_get_child_count(node, NULL);
    if (n > 200) return;
    for (int i = 0; i < n; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, NULL);
        if (!child) continue;
        dump(child, depth + 1);
        g_object_unref(child);
    }
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: ax_tree PID\n");
        return 2;
    }
    const guint pid = (guint)atoi(argv[1]);
    if (atspi_init() > 1) return 1;
    atspi_set_timeout(3000, 6000);
    AtspiAccessible* desktop = atspi_get_desktop(0);
    const int n = desktop ? atspi_accessible_get_child_count(desktop, NULL) : 0;
    int found = 0;
    for (int i = 0; i < n; ++i) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, NULL);
        if (!app) continue;
        if (atspi_accessible_get_process_id(app, NULL) == pid) {
            dump(app, 0);
            found = 1;
        }
        g_object_unref(app);
    }
    return found ? 0 : 1;
}
