// Presses a control of a running program through the accessibility bus, as an assistive tool would:
//   a11y_press PROGRAM NAME [SECONDS]   presses the first control named NAME in PROGRAM's windows
//   a11y_press --count PROGRAM NAME     prints how many showing controls are named NAME
//   a11y_press --list PROGRAM           prints the role and name of every showing control
//   a11y_press --where PROGRAM NAME     prints the screen centre "X Y" of the first such control
// PROGRAM is matched against the application's accessible name; PROGRAM/WINDOW looks only inside the
// window (or dialog) of that title. Waits up to SECONDS (default 10)
// for the control to appear; status 1 when it never does.
#include <atspi/atspi.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {
struct Search {
    const char* name;  // nullptr: list every showing control
    int count = 0;
    AtspiAccessible* first = nullptr;
};

bool showing(AtspiAccessible* a) {
    AtspiStateSet* states = atspi_accessible_get_state_set(a);
    const bool on = states && atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
    if (states) g_object_unref(states);
    return on;
}

void walk(AtspiAccessible* a, Search& s, int depth) {
    if (!a || depth > 40) return;
    gchar* name = atspi_accessible_get_name(a, nullptr);
    if (!s.name && name && *name && showing(a)) {
        gchar* role = atspi_accessible_get_role_name(a, nullptr);
        std::printf("%s\t%s\n", role ? role : "?", name);
        g_free(role);
    }
    if (s.name && name && std::strcmp(name, s.name) == 0 && showing(a)) {
        ++s.count;
        if (!s.first) s.first = static_cast<AtspiAccessible*>(g_object_ref(a));
    }
    g_free(name);
    const int n = atspi_accessible_get_child_count(a, nullptr);
    for (int i = 0; i < n && i < 2000; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(a, i, nullptr);
        walk(child, s, depth + 1);
        if (child) g_object_unref(child);
    }
}

Search find(const char* target, const char* control) {
    Search s{control};
    std::string program = target, window;
    if (const auto slash = program.find('/'); slash != std::string::npos) {
        window = program.substr(slash + 1);
        program = program.substr(0, slash);
    }
    AtspiAccessible* desktop = atspi_get_desktop(0);
    const int apps = atspi_accessible_get_child_count(desktop, nullptr);
    for (int i = 0; i < apps; ++i) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (!app) continue;
        gchar* name = atspi_accessible_get_name(app, nullptr);
        if (name && std::strstr(name, program.c_str())) {
            if (window.empty()) walk(app, s, 0);
            const int windows = window.empty() ? 0 : atspi_accessible_get_child_count(app, nullptr);
            for (int w = 0; w < windows; ++w) {
                AtspiAccessible* win = atspi_accessible_get_child_at_index(app, w, nullptr);
                gchar* title = win ? atspi_accessible_get_name(win, nullptr) : nullptr;
                if (title && window == title) walk(win, s, 0);
                g_free(title);
                if (win) g_object_unref(win);
            }
        }
        g_free(name);
        g_object_unref(app);
    }
    g_object_unref(desktop);
    return s;
}

bool press(AtspiAccessible* a) {
    AtspiAction* action = atspi_accessible_get_action_iface(a);
    if (!action) return false;
    // A checkable button offers "Toggle" first, which flips it without a click: prefer "Press".
    int which = 0;
    const int n = atspi_action_get_n_actions(action, nullptr);
    for (int i = 0; i < n; ++i) {
        gchar* name = atspi_action_get_action_name(action, i, nullptr);
        if (name && g_ascii_strcasecmp(name, "press") == 0) which = i;
        g_free(name);
    }
    const bool ok = atspi_action_do_action(action, which, nullptr);
    g_object_unref(action);
    return ok;
}
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--list") == 0) {
        atspi_init();
        find(argv[2], nullptr);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--where") == 0) {
        atspi_init();
        Search s = find(argv[2], argv[3]);
        if (!s.first) return 1;
        AtspiComponent* c = atspi_accessible_get_component_iface(s.first);
        AtspiRect* r = c ? atspi_component_get_extents(c, ATSPI_COORD_TYPE_SCREEN, nullptr) : nullptr;
        if (!r) return 1;
        std::printf("%d %d\n", r->x + r->width / 2, r->y + r->height / 2);
        g_free(r);
        g_object_unref(c);
        return 0;
    }
    const bool count = argc > 1 && std::strcmp(argv[1], "--count") == 0;
    const int first = count ? 2 : 1;
    if (argc < first + 2) {
        std::fprintf(stderr, "usage: a11y_press [--count] PROGRAM NAME [SECONDS]\n");
        return 2;
    }
    atspi_init();
    if (count) {
        std::printf("%d\n", find(argv[first], argv[first + 1]).count);
        return 0;
    }
    const double seconds = argc > first + 2 ? std::atof(argv[first + 2]) : 10.0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(long(seconds * 1000));
    do {
        Search s = find(argv[first], argv[first + 1]);
        if (s.first) {
            const bool ok = press(s.first);
            g_object_unref(s.first);
            if (ok) return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    } while (std::chrono::steady_clock::now() < deadline);
    std::fprintf(stderr, "a11y_press: no control named \"%s\" in %s\n", argv[first + 1], argv[first]);
    return 1;
}
