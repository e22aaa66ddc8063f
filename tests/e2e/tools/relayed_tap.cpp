// Taps a key into the Qt program with the keyboard as a person does: down, and up once that program
// has had the accessibility registry's answer for the press and sent the press on to its widgets
// (tests/e2e/lib/key_relay.sh says why). One process from press to release, as a tap must stay
// shorter than the app's arming time even on a busy machine.
//
//   relayed_tap <keycode> <keysym>   prints the hold in milliseconds; exit 1 when no program handed
//                                    the press to the registry (the key is let go all the same)
#include <atspi/atspi.h>
#include <dbus/dbus.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
using Clock = std::chrono::steady_clock;

DBusMessage* call(DBusConnection* bus, DBusMessage* m) {
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, m, 5000, nullptr);
    dbus_message_unref(m);
    return reply;
}

std::string a11yAddress() {
    DBusConnection* session = dbus_bus_get(DBUS_BUS_SESSION, nullptr);
    if (!session) return {};
    DBusMessage* reply = call(session, dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
    const char* address = nullptr;
    std::string out;
    if (reply && dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID)) out = address;
    if (reply) dbus_message_unref(reply);
    return out;
}

DBusConnection* openBus(const std::string& address) {
    DBusConnection* c = dbus_connection_open_private(address.c_str(), nullptr);
    if (c && !dbus_bus_register(c, nullptr)) {
        dbus_connection_close(c);
        dbus_connection_unref(c);
        return nullptr;
    }
    return c;
}

bool becomeMonitor(DBusConnection* c) {
    DBusMessage* m = dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus.Monitoring", "BecomeMonitor");
    const char* rules[] = {"type='method_call',member='NotifyListenersSync'", "type='method_return'", "type='error'"};
    const char** list = rules;
    dbus_uint32_t flags = 0;
    dbus_message_append_args(m, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING, &list, 3, DBUS_TYPE_UINT32, &flags, DBUS_TYPE_INVALID);
    DBusMessage* reply = call(c, m);
    if (reply) dbus_message_unref(reply);
    return reply != nullptr;
}

// A press of this keysym handed to the registry: its first two fields are the kind (0 press) and keysym.
bool isPressOf(DBusMessage* m, int keysym) {
    DBusMessageIter args, fields;
    if (!dbus_message_iter_init(m, &args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_STRUCT) return false;
    dbus_message_iter_recurse(&args, &fields);
    dbus_uint32_t kind = 1;
    dbus_int32_t sym = 0;
    if (dbus_message_iter_get_arg_type(&fields) != DBUS_TYPE_UINT32) return false;
    dbus_message_iter_get_basic(&fields, &kind);
    if (!dbus_message_iter_next(&fields) || dbus_message_iter_get_arg_type(&fields) != DBUS_TYPE_INT32) return false;
    dbus_message_iter_get_basic(&fields, &sym);
    return kind == 0 && sym == keysym;
}

// Waits for the registry's answer to the first press of the keysym handed to it; the program that
// handed it, or empty.
std::string awaitRelay(DBusConnection* monitor, int keysym) {
    std::string sender;
    dbus_uint32_t serial = 0;
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end && dbus_connection_read_write(monitor, 50)) {
        while (DBusMessage* m = dbus_connection_pop_message(monitor)) {
            const int type = dbus_message_get_type(m);
            if (type == DBUS_MESSAGE_TYPE_METHOD_CALL && !serial && dbus_message_has_member(m, "NotifyListenersSync") &&
                isPressOf(m, keysym)) {
                sender = dbus_message_get_sender(m);
                serial = dbus_message_get_serial(m);
            }
            const bool answer = type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR;
            const char* to = dbus_message_get_destination(m);
            const bool ours = answer && serial && dbus_message_get_reply_serial(m) == serial && to && sender == to;
            dbus_message_unref(m);
            if (ours) return sender;
        }
    }
    return {};
}

// A question the program answers on its main thread.
void ask(DBusConnection* bus, const std::string& program) {
    DBusMessage* m = dbus_message_new_method_call(program.c_str(), "/org/a11y/atspi/accessible/root",
                                                  "org.freedesktop.DBus.Properties", "Get");
    const char* iface = "org.a11y.atspi.Accessible";
    const char* prop = "Name";
    dbus_message_append_args(m, DBUS_TYPE_STRING, &iface, DBUS_TYPE_STRING, &prop, DBUS_TYPE_INVALID);
    if (DBusMessage* reply = call(bus, m)) dbus_message_unref(reply);
}

bool key(int keycode, AtspiKeySynthType kind) {
    GError* error = nullptr;
    const bool sent = atspi_generate_keyboard_event(keycode, nullptr, kind, &error);
    if (error) {
        std::fprintf(stderr, "relayed_tap: %s\n", error->message);
        g_error_free(error);
    }
    return sent;
}
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: relayed_tap <keycode> <keysym>\n");
        return 2;
    }
    const int keycode = std::atoi(argv[1]);
    const int keysym = std::atoi(argv[2]);
    atspi_init();
    const std::string address = a11yAddress();
    DBusConnection* monitor = address.empty() ? nullptr : openBus(address);
    DBusConnection* bus = address.empty() ? nullptr : openBus(address);
    if (!monitor || !bus || !becomeMonitor(monitor)) {
        std::fprintf(stderr, "relayed_tap: the accessibility bus cannot be watched\n");
        return 2;
    }
    const auto down = Clock::now();
    if (!key(keycode, ATSPI_KEY_PRESS)) return 2;
    const std::string program = awaitRelay(monitor, keysym);
    // Two questions one after the other: the second is answered only after the press that the
    // registry's answer released has reached the program's widgets.
    if (!program.empty()) {
        ask(bus, program);
        ask(bus, program);
    }
    const bool up = key(keycode, ATSPI_KEY_RELEASE);
    std::printf("%lld\n", static_cast<long long>(
                              std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - down).count()));
    if (!up) return 2;
    if (program.empty()) {
        std::fprintf(stderr, "relayed_tap: no program handed the press to the accessibility registry\n");
        return 1;
    }
    return 0;
}
