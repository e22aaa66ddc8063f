// Reads and drives a running program through the accessibility bus, by the visible names of its
// elements: the end-to-end scenarios check what a window shows and press what a user would.
//
//   atspi_ui <pid> names            every "role<TAB>name<TAB>states" of the program's windows
//   atspi_ui <pid> press <name> [role]  the first showing element of that name is pressed (clicked)
//   atspi_ui <pid> state <name> [role]  prints "checked" or "unchecked" (exit 1 when no such element)
//   atspi_ui <pid> enabled <name> [role]  prints "enabled" or "disabled" (exit 1 when no such element)
//   atspi_ui <pid> count <name> [role]  how many showing elements have that name
//   atspi_ui <pid> where <name> [role]  "x y width height" of the first showing one, on the screen
//   atspi_ui <pid> type <name> <text>   appends text to the editable element of that name
//   atspi_ui <pid> focused          prints the role of the element with the keyboard focus (exit 1: none)
//   atspi_ui <pid> text             prints the text of the focused element, as it is (exit 1: none)
//   atspi_ui <pid> attributes       prints the program's attributes, "name=value" a line, as a screen reader asks
//   atspi_ui <pid> labelled <label>  "role<TAB>name" of every showing element labelled by <label> (exit 1: none)
#include <atspi/atspi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {
int visited = 0;

std::string str(gchar* s) {
    std::string out = s ? s : "";
    g_free(s);
    return out;
}

// Depth first over the program's tree; stops when `visit` returns true.
bool walk(AtspiAccessible* node, int depth, const std::function<bool(AtspiAccessible*)>& visit) {
    if (!node || depth > 40 || ++visited > 50000) return false;
    if (visit(node)) return true;
    const int n = atspi_accessible_get_child_count(node, nullptr);
    for (int i = 0; i < n && i < 5000; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, nullptr);
        const bool done = walk(child, depth + 1, visit);
        if (child) g_object_unref(child);
        if (done) return true;
    }
    return false;
}

AtspiAccessible* program(int pid) {
    AtspiAccessible* desktop = atspi_get_desktop(0);
    const int n = atspi_accessible_get_child_count(desktop, nullptr);
    for (int i = 0; i < n; ++i) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (app && int(atspi_accessible_get_process_id(app, nullptr)) == pid) return app;
        if (app) g_object_unref(app);
    }
    return nullptr;
}

bool checked(AtspiAccessible* node) {
    AtspiStateSet* states = atspi_accessible_get_state_set(node);
    const bool on = atspi_state_set_contains(states, ATSPI_STATE_CHECKED) ||
                    atspi_state_set_contains(states, ATSPI_STATE_SELECTED) ||
                    atspi_state_set_contains(states, ATSPI_STATE_PRESSED);
    g_object_unref(states);
    return on;
}

bool has(AtspiAccessible* node, AtspiStateType state) {
    AtspiStateSet* states = atspi_accessible_get_state_set(node);
    const bool on = atspi_state_set_contains(states, state);
    g_object_unref(states);
    return on;
}

bool showing(AtspiAccessible* node) { return has(node, ATSPI_STATE_SHOWING); }

std::string role(AtspiAccessible* node) { return str(atspi_accessible_get_role_name(node, nullptr)); }

bool editable(AtspiAccessible* node) {
    AtspiEditableText* edit = atspi_accessible_get_editable_text_iface(node);
    if (edit) g_object_unref(edit);
    return edit != nullptr;
}

// The showing elements of that name, of that role when one is given ("" for any).
std::vector<AtspiAccessible*> byName(AtspiAccessible* app, const std::string& name, const std::string& wanted,
                                     bool hiddenToo = false) {
    std::vector<AtspiAccessible*> found;
    walk(app, 0, [&](AtspiAccessible* node) {
        if (str(atspi_accessible_get_name(node, nullptr)) != name || !(hiddenToo || showing(node))) return false;
        if (!wanted.empty() && role(node) != wanted && !(wanted == "editable" && editable(node))) return false;
        g_object_ref(node);
        found.push_back(node);
        return false;
    });
    return found;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: atspi_ui <pid> names|press|state|type …\n");
        return 2;
    }
    atspi_init();
    AtspiAccessible* app = program(std::atoi(argv[1]));
    if (!app) {
        std::fprintf(stderr, "no program with pid %s on the accessibility bus\n", argv[1]);
        return 1;
    }
    const std::string command = argv[2];
    if (command == "names") {
        walk(app, 0, [](AtspiAccessible* node) {
            const std::string name = str(atspi_accessible_get_name(node, nullptr));
            std::string text;
            if (AtspiText* t = atspi_accessible_get_text_iface(node)) {
                const int count = atspi_text_get_character_count(t, nullptr);
                text = str(atspi_text_get_text(t, 0, std::min(count, 2000), nullptr));
                g_object_unref(t);
            }
            if (!showing(node) || (name.empty() && text.empty())) return false;
            std::printf("%s\t%s\t%s\t%s\n", str(atspi_accessible_get_role_name(node, nullptr)).c_str(), name.c_str(),
                        checked(node) ? "checked" : "-", text == name ? "" : text.c_str());
            return false;
        });
        return 0;
    }
    if (command == "focused") {
        std::string found;
        walk(app, 0, [&found](AtspiAccessible* node) {
            if (!has(node, ATSPI_STATE_FOCUSED)) return false;
            found = role(node);
            return true;
        });
        if (found.empty()) return 1;
        std::printf("%s\n", found.c_str());
        return 0;
    }
    if (command == "text") {
        std::string text;
        const bool found = walk(app, 0, [&text](AtspiAccessible* node) {
            AtspiText* t = has(node, ATSPI_STATE_FOCUSED) ? atspi_accessible_get_text_iface(node) : nullptr;
            if (!t) return false;
            text = str(atspi_text_get_text(t, 0, atspi_text_get_character_count(t, nullptr), nullptr));
            g_object_unref(t);
            return true;
        });
        if (!found) return 1;
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    if (command == "attributes") {
        // Screen readers ask for attributes; Chromium builds its pages' elements once one has.
        GHashTable* attributes = atspi_accessible_get_attributes(app, nullptr);
        if (!attributes) return 1;
        GHashTableIter it;
        gpointer key, value;
        g_hash_table_iter_init(&it, attributes);
        while (g_hash_table_iter_next(&it, &key, &value))
            std::printf("%s=%s\n", static_cast<const char*>(key), static_cast<const char*>(value));
        g_hash_table_unref(attributes);
        return 0;
    }
    if (argc < 4) return 2;
    if (command == "labelled") {
        bool any = false;
        walk(app, 0, [&](AtspiAccessible* node) {
            if (!showing(node)) return false;
            GArray* relations = atspi_accessible_get_relation_set(node, nullptr);
            for (guint i = 0; relations && i < relations->len; ++i) {
                AtspiRelation* relation = g_array_index(relations, AtspiRelation*, i);
                if (atspi_relation_get_relation_type(relation) != ATSPI_RELATION_LABELLED_BY) continue;
                for (int t = 0; t < atspi_relation_get_n_targets(relation); ++t) {
                    AtspiAccessible* label = atspi_relation_get_target(relation, t);
                    if (label && str(atspi_accessible_get_name(label, nullptr)) == argv[3]) {
                        std::printf("%s\t%s\n", role(node).c_str(), str(atspi_accessible_get_name(node, nullptr)).c_str());
                        any = true;
                    }
                    if (label) g_object_unref(label);
                }
            }
            if (relations) {
                for (guint i = 0; i < relations->len; ++i) g_object_unref(g_array_index(relations, AtspiRelation*, i));
                g_array_free(relations, TRUE);
            }
            return false;
        });
        return any ? 0 : 1;
    }
    const std::string wanted = command == "type" ? "editable" : argc >= 5 && command != "type" ? argv[4] : "";
    std::vector<AtspiAccessible*> nodes = byName(app, argv[3], wanted);
    // A control that keeps its place while invisible (a row's copy button) is still pressed.
    if (nodes.empty() && command == "press") nodes = byName(app, argv[3], wanted, true);
    if (command == "count") {
        std::printf("%zu\n", nodes.size());
        return 0;
    }
    if (nodes.empty()) {
        std::fprintf(stderr, "nothing named \"%s\" is showing\n", argv[3]);
        return 1;
    }
    AtspiAccessible* node = nodes.front();
    if (command == "state") {
        std::printf("%s\n", checked(node) ? "checked" : "unchecked");
        return 0;
    }
    if (command == "where") {
        AtspiComponent* component = atspi_accessible_get_component_iface(node);
        AtspiRect* box = component ? atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr) : nullptr;
        if (component) g_object_unref(component);
        if (!box) return 1;
        std::printf("%d %d %d %d\n", box->x, box->y, box->width, box->height);
        g_free(box);
        return 0;
    }
    if (command == "enabled") {
        std::printf("%s\n", has(node, ATSPI_STATE_ENABLED) ? "enabled" : "disabled");
        return 0;
    }
    if (command == "press") {
        AtspiAction* action = atspi_accessible_get_action_iface(node);
        // A click where the element offers one; toggling a button is not pressing it.
        int chosen = 0;
        const int count = action ? atspi_action_get_n_actions(action, nullptr) : 0;
        for (int i = count - 1; i >= 0; --i) {
            const std::string what = str(atspi_action_get_action_name(action, i, nullptr));
            if (what == "press" || what == "Press" || what == "click") chosen = i;
        }
        if (!action || !atspi_action_do_action(action, chosen, nullptr)) {
            std::fprintf(stderr, "\"%s\" has no action\n", argv[3]);
            return 1;
        }
        return 0;
    }
    if (command == "type" && argc >= 5) {
        AtspiEditableText* edit = atspi_accessible_get_editable_text_iface(node);
        AtspiText* text = atspi_accessible_get_text_iface(node);
        if (!edit || !text) return 1;
        const int end = atspi_text_get_character_count(text, nullptr);
        return atspi_editable_text_insert_text(edit, end, argv[4], int(g_utf8_strlen(argv[4], -1)), nullptr) ? 0 : 1;
    }
    return 2;
}
