#include "platform/atspi/AtspiAccessibility.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSet>
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include <atspi/atspi.h>
#include <dbus/dbus.h>
#include <dlfcn.h>
#include <unistd.h>

namespace {
using Attribute = Accessibility::Attribute;

// The context of the running bus thread, and whether libatspi's own calls of the entry below reach it.
std::atomic<GMainContext*> busContext{nullptr};
std::atomic<bool> entryReached{false};
// Held by a bus thread from its start to its end: libatspi's state is the process's, and a bus
// started after another one ended must not use it while the old thread still finishes.
std::mutex libatspiInUse;

QString take(gchar* s) {
    if (!s) return {};
    QString out = QString::fromUtf8(s);
    g_free(s);
    return out;
}

// Assistive technologies switch the desktop's accessibility on; toolkits that wait for it
// (Qt without QT_LINUX_ACCESSIBILITY_ALWAYS_ON) then publish their trees.
void switchAccessibilityOn() {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* session = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!session) {
        dbus_error_free(&error);
        return;
    }
    dbus_connection_set_exit_on_disconnect(session, FALSE);
    DBusMessage* m = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set");
    const char* iface = "org.a11y.Status";
    const char* prop = "IsEnabled";
    dbus_bool_t on = TRUE;
    DBusMessageIter it, variant;
    dbus_message_iter_init_append(m, &it);
    dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &iface);
    dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &prop);
    dbus_message_iter_open_container(&it, DBUS_TYPE_VARIANT, "b", &variant);
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &on);
    dbus_message_iter_close_container(&it, &variant);
    if (DBusMessage* reply = dbus_connection_send_with_reply_and_block(session, m, 1000, &error))
        dbus_message_unref(reply);
    dbus_error_free(&error);
    dbus_message_unref(m);
    dbus_connection_close(session);
    dbus_connection_unref(session);
}
}

// libatspi opens a connection of its own to each application that offers one, when it first meets
// the application, and hands it to the default main context: the GUI thread's, under Qt. The GUI
// thread would then read the application's cache into libatspi's objects while the bus thread walks
// them, and the library is not made for two threads. The library reaches this entry through its
// exported symbol, so the program's definition comes first and sends such connections to the bus thread.
extern "C" void atspi_dbus_connection_setup_with_g_main(DBusConnection* connection, GMainContext* context) {
    using Setup = void (*)(DBusConnection*, GMainContext*);
    static const auto next = reinterpret_cast<Setup>(dlsym(RTLD_NEXT, "atspi_dbus_connection_setup_with_g_main"));
    GMainContext* bus = busContext.load();
    if (bus && (!context || context == g_main_context_default())) context = bus;
    if (context == bus) entryReached = true;
    if (next) next(connection, context);
}

// The text of a rich text box. Toolkits put one object replacement character in an element's text for
// each element embedded in it: an image, or in a browser a block of the box (Chromium makes each
// pasted line after the first a block of its own). The box's text as the user sees it has the
// embedded element's own text there, a block on a line of its own; an element without text (an
// image) keeps its character, so a box holding only a picture is not empty.
namespace RichText {
constexpr int maxDepth = 8;
constexpr int maxObjects = 400;  // embedded elements read in one go: each costs a few round trips

bool block(AtspiAccessible* o) {
    static const QSet<QString> roles{"section", "paragraph", "heading", "block quote", "list", "list item",
                                     "article", "form", "table", "panel", "pre"};
    return roles.contains(take(atspi_accessible_get_role_name(o, nullptr)));
}

std::optional<QString> textOf(AtspiAccessible* o, int depth, int& budget, GError** error) {
    AtspiText* text = atspi_accessible_get_text_iface(o);
    if (!text) return std::nullopt;
    const gint n = atspi_text_get_character_count(text, error);
    const QString own = *error ? QString() : take(atspi_text_get_text(text, 0, n, error));
    g_object_unref(text);
    if (*error) return std::nullopt;
    constexpr QChar embedded(0xFFFC);
    if (!own.contains(embedded)) return own;
    // Where each embedded element sits, by character offset.
    QHash<int, AtspiAccessible*> at;
    if (AtspiHypertext* links = depth < maxDepth ? atspi_accessible_get_hypertext_iface(o) : nullptr) {
        const int count = atspi_hypertext_get_n_links(links, nullptr);
        for (int i = 0; i < count && budget > 0; ++i, --budget) {
            AtspiHyperlink* link = atspi_hypertext_get_link(links, i, nullptr);
            if (!link) continue;
            const int start = atspi_hyperlink_get_start_index(link, nullptr);
            if (AtspiAccessible* object = atspi_hyperlink_get_object(link, 0, nullptr)) {
                if (at.contains(start)) g_object_unref(object);
                else at.insert(start, object);
            }
            g_object_unref(link);
        }
        g_object_unref(links);
    }
    QString out;
    bool afterBlock = false;  // what follows a block starts a line of its own
    const QList<uint> chars = own.toUcs4();
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const auto c = char32_t(chars[i]);
        QString part = QString::fromUcs4(&c, 1);
        bool ownLine = false;
        if (AtspiAccessible* object = c == embedded.unicode() ? at.value(int(i)) : nullptr) {
            GError* inner = nullptr;
            const QString text = textOf(object, depth + 1, budget, &inner).value_or(QString());
            if (inner) g_error_free(inner);
            ownLine = block(object);
            if (ownLine || !text.isEmpty()) part = text;
        }
        if (part.isEmpty()) continue;
        if ((ownLine || afterBlock) && !out.isEmpty() && !out.endsWith('\n') && !part.startsWith('\n')) out += '\n';
        out += part;
        afterBlock = ownLine;
    }
    for (AtspiAccessible* object : std::as_const(at)) g_object_unref(object);
    return out;
}
}  // namespace RichText

struct AtspiAccessibility::Bus {
    // Made here and never freed: libatspi keeps the context as its own once told to use it.
    GMainContext* const context = g_main_context_new();
    GMainLoop* const loop = g_main_loop_new(context, FALSE);

    std::mutex mutex;  // guards the state below
    std::condition_variable started;
    bool ready = false;
    bool ok = false;
    bool waitedOnce = false;
    std::optional<AxElement> focus;
    // The last focus of each application: a program in the background (a clipboard manager's list
    // taking a new item) may say it has the focus without changing the front application's.
    QHash<qint32, AxElement> focusOf;
    // What was read of recently focused elements, by keyOf.
    QHash<QString, QHash<Attribute, QString>> known;

    // Bus thread only: the objects behind the elements handed out, most recent last.
    QHash<QString, AtspiAccessible*> objects;
    QList<QString> order;
    QSet<QString> woken;  // Chromium-based applications asked for their pages (bus names)
    qint32 seekPid = 0;   // the application of the last walk that found no focus
    QElapsedTimer seekClock;
    const qint64 walkHoldOffMs;

    const qint32 ownPid = qint32(getpid());
    static constexpr const char* focusEvents = "object:state-changed:focused";
    AtspiEventListener* listener = nullptr;  // bus thread

    explicit Bus(qint64 holdOffMs) : walkHoldOffMs(holdOffMs) {}

    // The thread keeps the bus until it ends: the owner that goes first (a test's) only stops the loop,
    // and its questions and events still in the bus's hands find it alive.
    static std::shared_ptr<Bus> start(qint64 holdOffMs) {
        auto bus = std::make_shared<Bus>(holdOffMs);
        std::thread([bus] { bus->run(); }).detach();
        return bus;
    }

    // Quits from within the loop, so that a stop before the loop runs is not lost.
    void stop() {
        g_main_context_invoke(
            context,
            [](gpointer l) {
                g_main_loop_quit(static_cast<GMainLoop*>(l));
                return G_SOURCE_REMOVE;
            },
            loop);
    }

    void run() {
        std::lock_guard inUse(libatspiInUse);
        g_main_context_push_thread_default(context);
        busContext = context;
        entryReached = false;
        const int init = atspi_init();
        bool good = init == 0 || init == 1;
        if (good) {
            atspi_set_main_context(context);
            if (!entryReached)
                qWarning("libatspi binds its own calls: a new connection to an application is served on the GUI thread until first used");
            atspi_set_timeout(Accessibility::timeoutMs, 2 * Accessibility::timeoutMs);
            switchAccessibilityOn();
            GError* error = nullptr;
            listener = atspi_event_listener_new(&Bus::onEvent, this, nullptr);
            good = atspi_event_listener_register(listener, focusEvents, &error);
            if (error) g_error_free(error);
            AtspiAccessible* desktop = atspi_get_desktop(0);
            good = good && desktop;
            if (desktop) g_object_unref(desktop);
        }
        {
            std::lock_guard hold(mutex);
            ready = true;
            ok = good;
        }
        started.notify_all();
        if (good) g_main_loop_run(loop);
        // libatspi outlives this bus, which it must not call any more.
        if (listener) {
            atspi_event_listener_deregister(listener, focusEvents, nullptr);
            g_object_unref(listener);
        }
        for (AtspiAccessible* o : std::as_const(objects)) g_object_unref(o);
        GMainContext* mine = context;
        busContext.compare_exchange_strong(mine, nullptr);
        g_main_context_pop_thread_default(context);
    }

    static QString keyOf(const AxElement& e) { return e.bus + '\n' + e.path; }

    // Bus thread: an element value for an object, remembering the object for later questions.
    std::optional<AxElement> remember(AtspiAccessible* object) {
        GError* error = nullptr;
        const qint32 pid = qint32(atspi_accessible_get_process_id(object, &error));
        if (error) {
            g_error_free(error);
            return std::nullopt;
        }
        const auto* base = reinterpret_cast<AtspiObject*>(object);
        if (!base->app || !base->app->bus_name || !base->path) return std::nullopt;
        AxElement e{QString::fromUtf8(base->app->bus_name), QString::fromUtf8(base->path), pid};
        const QString key = keyOf(e);
        if (!objects.contains(key)) {
            objects.insert(key, static_cast<AtspiAccessible*>(g_object_ref(object)));
            order.append(key);
            while (order.size() > 256) g_object_unref(objects.take(order.takeFirst()));
        }
        return e;
    }

    // The object behind an element, its application's connection served here.
    AtspiAccessible* object(const AxElement& e) const {
        AtspiAccessible* o = objects.value(keyOf(e));
        if (o) serve(o);
        return o;
    }

    // Bus thread. libatspi talks to most applications over a connection of their own, which it leaves
    // to the process's default main context where the entry above is not reached: a call made here
    // would wait for a reply the GUI thread has taken, until its time-out. The connection is moved to
    // this thread's context (a no-op once it is there).
    void serve(AtspiAccessible* o) const {
        const auto* base = reinterpret_cast<AtspiObject*>(o);
        if (base->app && base->app->bus) atspi_dbus_connection_setup_with_g_main(base->app->bus, context);
    }

    // Bus thread: what the paste decisions need of a newly focused element, read now so that the
    // GUI thread never has to ask while the application may be waiting on our clipboard.
    void note(const AxElement& e, AtspiAccessible* o) {
        QHash<Attribute, QString> read;
        GError* error = nullptr;
        read.insert(Attribute::role, take(atspi_accessible_get_role_name(o, &error)));
        read.insert(Attribute::name, take(atspi_accessible_get_name(o, &error)));
        read.insert(Attribute::description, take(atspi_accessible_get_description(o, &error)));
        if (GHashTable* attrs = atspi_accessible_get_attributes(o, &error)) {
            if (const auto* id = static_cast<const char*>(g_hash_table_lookup(attrs, "id")))
                read.insert(Attribute::domId, QString::fromUtf8(id));
            g_hash_table_unref(attrs);
        }
        if (error) g_error_free(error);
        std::lock_guard hold(mutex);
        if (known.size() > 64) known.clear();
        known.insert(keyOf(e), read);
    }

    static void onEvent(AtspiEvent* event, void* data) {
        auto* self = static_cast<Bus*>(data);
        if (event->source) {
            self->serve(event->source);
            const auto element = self->remember(event->source);
            if (element && element->pid != self->ownPid && event->detail1) self->note(*element, event->source);
            if (element && element->pid != self->ownPid) {
                std::lock_guard hold(self->mutex);
                if (event->detail1) {
                    self->focus = element;
                    self->focusOf.insert(element->pid, *element);
                } else {
                    if (self->focus == element) self->focus.reset();
                    if (self->focusOf.value(element->pid) == *element) self->focusOf.remove(element->pid);
                }
                if (self->focusOf.size() > 64) self->focusOf.clear();
            }
        }
        g_boxed_free(ATSPI_TYPE_EVENT, event);
    }

    // A bus that does not come up in time is waited for once: later questions get "unknown" at once
    // until it does, rather than a wait each.
    bool waitReady() {
        std::unique_lock hold(mutex);
        if (!ready && !waitedOnce) {
            started.wait_for(hold, std::chrono::milliseconds(Accessibility::waitLimitMs()), [this] { return ready; });
            waitedOnce = true;
        }
        return ready && ok;
    }

    // One question on its way to the bus thread. An asker that stops waiting abandons it: it is then
    // not run when its turn comes, and until the thread is past it the bus counts as stuck.
    struct Job {
        std::function<void()> run;
        bool done = false;  // under the bus's mutex, as the flag below
        bool abandoned = false;
    };
    std::condition_variable answered;
    int abandonedJobs = 0;  // abandoned and not yet finished or skipped

    // Bus thread.
    void perform(const std::shared_ptr<Job>& job) {
        {
            std::lock_guard hold(mutex);
            if (job->abandoned) {
                --abandonedJobs;
                job->done = true;
                return;
            }
        }
        job->run();
        {
            std::lock_guard hold(mutex);
            job->done = true;
            if (job->abandoned) --abandonedJobs;
        }
        answered.notify_all();
    }

    // Runs the job on the bus thread and waits for its answer at most what this thread may wait.
    // Nothing is asked while an earlier question is still stuck there: a bus or an application that
    // hangs alive costs one wait, not one per question.
    template <class R>
    std::optional<R> ask(std::function<std::optional<R>()> job) {
        if (!waitReady() || stuck()) return std::nullopt;
        const int limit = Accessibility::waitLimitMs();
        if (limit <= 0) return std::nullopt;
        auto answer = std::make_shared<std::optional<R>>();
        auto pending = std::make_shared<Job>();
        pending->run = [answer, job = std::move(job)] { *answer = job(); };
        auto* task = new std::function<void()>([this, pending] { perform(pending); });
        g_main_context_invoke_full(
            context, G_PRIORITY_DEFAULT,
            [](gpointer p) -> gboolean {
                (*static_cast<std::function<void()>*>(p))();
                return G_SOURCE_REMOVE;
            },
            task, [](gpointer p) { delete static_cast<std::function<void()>*>(p); });
        std::unique_lock hold(mutex);
        if (!answered.wait_for(hold, std::chrono::milliseconds(limit), [&] { return pending->done; })) {
            pending->abandoned = true;
            ++abandonedJobs;
            return std::nullopt;
        }
        return std::move(*answer);
    }

    // Whether the bus thread is still busy with a question its asker gave up on.
    bool stuck() {
        std::lock_guard hold(mutex);
        return abandonedJobs > 0;
    }

    // A question about one element, asked on the bus thread with its object; never about ourselves,
    // and none for an element this connection has not seen.
    template <class R>
    std::optional<R> about(const AxElement& element, std::function<std::optional<R>(AtspiAccessible*)> job) {
        if (element.pid == ownPid) return std::nullopt;
        return ask<R>([this, element, job = std::move(job)]() -> std::optional<R> {
            AtspiAccessible* o = object(element);
            return o ? job(o) : std::nullopt;
        });
    }

    // Bus thread: the application with this process id, if it has joined the bus.
    AtspiAccessible* appOf(qint32 pid) {
        AtspiAccessible* desktop = atspi_get_desktop(0);
        if (!desktop) return nullptr;
        AtspiAccessible* found = nullptr;
        const int apps = atspi_accessible_get_child_count(desktop, nullptr);
        for (int i = 0; i < apps && !found; ++i) {
            AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
            if (app && qint32(atspi_accessible_get_process_id(app, nullptr)) == pid)
                found = app;
            else if (app)
                g_object_unref(app);
        }
        g_object_unref(desktop);
        return found;
    }

    // Bus thread. Chromium (Chrome, Edge, Electron programs) publishes its windows' frames only, and
    // builds the elements of its pages for an assistive technology once one asks for an element's
    // attributes, as screen readers do. Asked once per application: the pages stay published until
    // it quits.
    void wake(AtspiAccessible* app) {
        const auto* base = reinterpret_cast<AtspiObject*>(app);
        if (!base->app || !base->app->bus_name || woken.contains(QString::fromUtf8(base->app->bus_name))) return;
        if (woken.size() > 256) woken.clear();
        woken.insert(QString::fromUtf8(base->app->bus_name));
        if (take(atspi_accessible_get_toolkit_name(app, nullptr)) != QStringLiteral("Chromium")) return;
        if (GHashTable* attrs = atspi_accessible_get_attributes(app, nullptr)) g_hash_table_unref(attrs);
    }

    std::optional<AxElement> seekIn(AtspiAccessible* app) {
        QList<AtspiAccessible*> queue{static_cast<AtspiAccessible*>(g_object_ref(app))};
        std::optional<AxElement> found;
        for (int visited = 0; !queue.isEmpty() && visited < 3000; ++visited) {
            AtspiAccessible* node = queue.takeFirst();
            AtspiStateSet* states = atspi_accessible_get_state_set(node);
            const bool focused = states && atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
            const bool showing = node == app || (states && atspi_state_set_contains(states, ATSPI_STATE_SHOWING));
            if (states) g_object_unref(states);
            if (focused && !found) found = remember(node);
            if (!found && showing) {
                const int n = atspi_accessible_get_child_count(node, nullptr);
                for (int c = 0; c < n && c < 500; ++c)
                    if (AtspiAccessible* child = atspi_accessible_get_child_at_index(node, c, nullptr))
                        queue.append(child);
            }
            g_object_unref(node);
        }
        for (AtspiAccessible* left : queue) g_object_unref(left);
        return found;
    }
};

AtspiAccessibility::AtspiAccessibility(qint64 walkHoldOffMs) : bus(Bus::start(walkHoldOffMs)) {}
AtspiAccessibility::~AtspiAccessibility() { bus->stop(); }

bool AtspiAccessibility::trusted() { return bus->waitReady(); }

std::optional<AxElement> AtspiAccessibility::focused() {
    if (!bus->waitReady()) return std::nullopt;
    std::lock_guard hold(bus->mutex);
    return bus->focus;
}

std::optional<AxElement> AtspiAccessibility::focusedIn(qint32 pid) {
    if (!bus->waitReady()) return std::nullopt;
    std::lock_guard hold(bus->mutex);
    const auto it = bus->focusOf.constFind(pid);
    return it == bus->focusOf.cend() ? std::nullopt : std::optional(*it);
}

std::optional<AxElement> AtspiAccessibility::seekFocus(qint32 pid) {
    if (pid <= 0 || pid == bus->ownPid) return std::nullopt;
    Bus* b = bus.get();
    return b->ask<AxElement>([b, pid]() -> std::optional<AxElement> {
        // A walk that found no focus is not repeated for the same application for a while: walking
        // a tree costs. An application not on the bus yet is looked for again at once: it may be
        // starting, and missing it is cheap.
        if (b->seekPid == pid && b->seekClock.isValid() && b->seekClock.elapsed() < b->walkHoldOffMs)
            return std::nullopt;
        AtspiAccessible* app = b->appOf(pid);
        if (!app) return std::nullopt;
        b->serve(app);
        b->wake(app);
        const auto found = b->seekIn(app);
        g_object_unref(app);
        if (found) {
            if (AtspiAccessible* o = b->object(*found)) b->note(*found, o);
            b->seekPid = 0;
            std::lock_guard hold(b->mutex);
            b->focus = found;
            b->focusOf.insert(pid, *found);
        } else {
            b->seekPid = pid;
            b->seekClock.start();
        }
        return found;
    });
}

std::optional<QString> AtspiAccessibility::attribute(const AxElement& element, Attribute which) {
    return bus->about<QString>(element, [which](AtspiAccessible* o) -> std::optional<QString> {
        GError* error = nullptr;
        std::optional<QString> out;
        switch (which) {
        case Attribute::role: out = take(atspi_accessible_get_role_name(o, &error)); break;
        case Attribute::name: out = take(atspi_accessible_get_name(o, &error)); break;
        case Attribute::description: out = take(atspi_accessible_get_description(o, &error)); break;
        case Attribute::help: break;  // not carried by this bus
        case Attribute::domId:
            if (GHashTable* attrs = atspi_accessible_get_attributes(o, &error)) {
                if (const auto* id = static_cast<const char*>(g_hash_table_lookup(attrs, "id")))
                    out = QString::fromUtf8(id);
                g_hash_table_unref(attrs);
            }
            break;
        case Attribute::value: {
            int budget = RichText::maxObjects;
            out = RichText::textOf(o, 0, budget, &error);
            break;
        }
        }
        if (error) {
            g_error_free(error);
            return std::nullopt;
        }
        return out;
    });
}

std::optional<QString> AtspiAccessibility::knownAttribute(const AxElement& element, Attribute which) {
    std::lock_guard hold(bus->mutex);
    const auto it = bus->known.constFind(Bus::keyOf(element));
    if (it == bus->known.cend() || !it->contains(which)) return std::nullopt;
    return it->value(which);
}

std::optional<bool> AtspiAccessibility::editable(const AxElement& element) {
    return bus->about<bool>(element, [](AtspiAccessible* o) -> std::optional<bool> {
        AtspiStateSet* states = atspi_accessible_get_state_set(o);
        if (!states) return std::nullopt;
        const bool yes = atspi_state_set_contains(states, ATSPI_STATE_EDITABLE);
        g_object_unref(states);
        return yes;
    });
}

std::optional<QString> AtspiAccessibility::documentUrl(const AxElement& element, int levels) {
    return bus->about<QString>(element, [levels](AtspiAccessible* o) -> std::optional<QString> {
        auto* at = static_cast<AtspiAccessible*>(g_object_ref(o));
        std::optional<QString> url;
        for (int i = 0; at && i < levels; ++i) {
            GError* error = nullptr;
            const AtspiRole role = atspi_accessible_get_role(at, &error);
            if (!error && role == ATSPI_ROLE_DOCUMENT_WEB) {
                if (AtspiDocument* doc = atspi_accessible_get_document_iface(at)) {
                    gchar* attr = g_strdup("DocURL");
                    gchar* value = atspi_document_get_document_attribute_value(doc, attr, nullptr);
                    g_free(attr);
                    if (value && *value) url = QString::fromUtf8(value);
                    g_free(value);
                    g_object_unref(doc);
                }
                break;
            }
            if (error) g_error_free(error);
            AtspiAccessible* parent = atspi_accessible_get_parent(at, nullptr);
            g_object_unref(at);
            at = parent;
        }
        if (at) g_object_unref(at);
        return url;
    });
}
