/* An X event probe: times what a person sees from outside the program, by the X server's own events.
 *
 *   xprobe key KEYSYM SAMPLES GAP_MS
 *       SAMPLES times: KEYSYM pressed through XTest, then the map of a window covering the whole
 *       screen and the first quarter of the screen drawn into it (XDamage); Escape and the release
 *       of KEYSYM then close it. One line per sample: "sample N map MS paint MS" (from the press).
 *   xprobe tap KEYSYM HOLD_MS WATCH_MS
 *       KEYSYM pressed and released after HOLD_MS; prints "mapped" when a full-screen window maps
 *       within WATCH_MS of the press, else "none".
 *   xprobe down KEYSYM WATCH_MS
 *       KEYSYM pressed and left down for the caller to release; prints "map MS paint MS" for the
 *       first full-screen window within WATCH_MS of the press (-1 for what was not seen).
 *   xprobe keyseen KEYSYM WATCH_MS
 *       prints "watching" once it listens, then waits for a press of KEYSYM from any keyboard, XTest's
 *       included, to reach the server: "seen MS" (from "watching") when one does within WATCH_MS,
 *       else "none". Another program's synthetic keystroke is seen the moment it is made, whether or
 *       not its target reads it.
 *   xprobe dock CMD [ARG...]
 *       starts CMD and prints "pid PID dock MS": the time until one of its windows (by _NET_WM_PID,
 *       the process or a child of it) is embedded in a tray and mapped there. CMD keeps running.
 *   xprobe shown CMD [ARG...]
 *       starts CMD and prints "pid PID map MS paint MS" for its first full-screen window.
 *   xprobe frames KEYSYM PREFIX
 *       KEYSYM pressed; what the screen shows where a full-screen window maps, read at its MapNotify
 *       and again at the first drawing into it, written to PREFIX-map.ppm and PREFIX-first.ppm;
 *       Escape and the release of KEYSYM then close it. Prints "map MS first MS on WxH+X+Y".
 *   xprobe root RRGGBB
 *       fills the root window with that colour.
 *
 * A full-screen window covers the whole screen or one whole monitor of it.
 *
 * Built with the rest (CMakeLists.txt: target xprobe, in the build's bin/).
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static Display* dpy;
static Window root;
static int damageBase, damageError;
static int screenW, screenH;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* Damage is watched on every top-level window from its creation on, so the first drawing into a
 * window that is about to map is never missed. */
static void watch(Window w) {
    XDamageCreate(dpy, w, XDamageReportRawRectangles);
    XSelectInput(dpy, w, StructureNotifyMask);
}

static void watchExisting(void) {
    Window r, p, *kids = NULL;
    unsigned n = 0;
    if (XQueryTree(dpy, root, &r, &p, &kids, &n))
        for (unsigned i = 0; i < n; ++i) watch(kids[i]);
    if (kids) XFree(kids);
}

/* The next event, waiting until the deadline (ms on the monotonic clock); 0 at the deadline. */
static int nextEvent(XEvent* e, double deadline) {
    for (;;) {
        if (XPending(dpy)) {
            XNextEvent(dpy, e);
            if (e->type == CreateNotify && e->xcreatewindow.parent == root) watch(e->xcreatewindow.window);
            return 1;
        }
        const double left = deadline - now();
        if (left <= 0) return 0;
        struct pollfd fd = {ConnectionNumber(dpy), POLLIN, 0};
        poll(&fd, 1, (int)(left + 1));
    }
}

/* Covering the whole screen or one whole monitor of it. */
static int fullScreen(Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a)) return 0;
    if (a.width >= screenW && a.height >= screenH) return 1;
    int n = 0, found = 0;
    XRRMonitorInfo* m = XRRGetMonitors(dpy, root, True, &n);
    for (int i = 0; i < n && !found; ++i)
        found = a.x == m[i].x && a.y == m[i].y && a.width == m[i].width && a.height == m[i].height;
    if (m) XRRFreeMonitors(m);
    return found;
}

/* After `start`, waits for a full-screen window to map and for a quarter of the screen to be drawn
 * into it; fills the two times (ms from start, -1 when not seen within the limit). */
static Window mapAndPaint(double start, double limitMs, double* mapMs, double* paintMs) {
    Window shown = 0;
    double drawn = 0;
    XEvent e;
    *mapMs = *paintMs = -1;
    while (nextEvent(&e, start + limitMs)) {
        if (e.type == MapNotify && !shown && e.xmap.event == root && fullScreen(e.xmap.window)) {
            shown = e.xmap.window;
            *mapMs = now() - start;
        } else if (e.type == damageBase + XDamageNotify) {
            XDamageNotifyEvent* d = (XDamageNotifyEvent*)&e;
            if (shown && d->drawable == shown) {
                drawn += (double)d->area.width * d->area.height;
                if (drawn * 4 >= (double)screenW * screenH) {
                    *paintMs = now() - start;
                    return shown;
                }
            }
        }
    }
    return shown;
}

static void waitUnmap(Window w, double limitMs) {
    const double start = now();
    XEvent e;
    while (nextEvent(&e, start + limitMs))
        if ((e.type == UnmapNotify && e.xunmap.window == w) || (e.type == DestroyNotify && e.xdestroywindow.window == w))
            return;
}

static void key(KeyCode code, int down) {
    XTestFakeKeyEvent(dpy, code, down, CurrentTime);
    XFlush(dpy);
}

static void drain(double ms) {
    const double until = now() + ms;
    XEvent e;
    while (nextEvent(&e, until)) {}
}

static int runKey(const char* keysym, int samples, int gapMs) {
    const KeyCode trigger = XKeysymToKeycode(dpy, XStringToKeysym(keysym));
    const KeyCode escape = XKeysymToKeycode(dpy, XK_Escape);
    if (!trigger) return fprintf(stderr, "no key %s\n", keysym), 2;
    for (int i = 1; i <= samples; ++i) {
        drain(gapMs);
        double mapMs, paintMs;
        const double start = now();
        key(trigger, True);
        const Window w = mapAndPaint(start, 10000, &mapMs, &paintMs);
        key(escape, True);
        key(escape, False);
        key(trigger, False);
        if (w) waitUnmap(w, 5000);
        printf("sample %d map %.1f paint %.1f\n", i, mapMs, paintMs);
        fflush(stdout);
    }
    return 0;
}

static int runTap(const char* keysym, int holdMs, int watchMs) {
    const KeyCode trigger = XKeysymToKeycode(dpy, XStringToKeysym(keysym));
    if (!trigger) return fprintf(stderr, "no key %s\n", keysym), 2;
    drain(200);
    double mapMs, paintMs;
    const double start = now();
    key(trigger, True);
    drain(holdMs);
    key(trigger, False);
    mapAndPaint(start, watchMs, &mapMs, &paintMs);
    printf(mapMs < 0 ? "none\n" : "mapped\n");
    return 0;
}

static int runDown(const char* keysym, int watchMs) {
    const KeyCode trigger = XKeysymToKeycode(dpy, XStringToKeysym(keysym));
    if (!trigger) return fprintf(stderr, "no key %s\n", keysym), 2;
    double mapMs, paintMs;
    const double start = now();
    key(trigger, True);
    mapAndPaint(start, watchMs, &mapMs, &paintMs);
    printf("map %.1f paint %.1f\n", mapMs, paintMs);
    return 0;
}

static int runKeySeen(const char* keysym, int watchMs) {
    const KeyCode code = XKeysymToKeycode(dpy, XStringToKeysym(keysym));
    int opcode, ev, err, major = 2, minor = 0;
    if (!code) return fprintf(stderr, "no key %s\n", keysym), 2;
    if (!XQueryExtension(dpy, "XInputExtension", &opcode, &ev, &err) || XIQueryVersion(dpy, &major, &minor) != Success)
        return fprintf(stderr, "no XInput2\n"), 2;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {0};
    XISetMask(bits, XI_RawKeyPress);
    XIEventMask mask = {XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(dpy, root, &mask, 1);
    XSync(dpy, False);
    printf("watching\n");
    const double start = now();
    XEvent e;
    while (nextEvent(&e, start + watchMs)) {
        if (e.type != GenericEvent || e.xcookie.extension != opcode || !XGetEventData(dpy, &e.xcookie)) continue;
        const int pressed = e.xcookie.evtype == XI_RawKeyPress && ((XIRawEvent*)e.xcookie.data)->detail == code;
        XFreeEventData(dpy, &e.xcookie);
        if (pressed) return printf("seen %.1f\n", now() - start), 0;
    }
    printf("none\n");
    return 0;
}

static pid_t launch(char** argv) {
    const pid_t pid = fork();
    if (pid == 0) {
        /* Our output is the caller's pipe: the command must not hold it open. */
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[0], argv);
        _exit(127);
    }
    return pid;
}

/* Whether `pid` is `ancestor` or one of its descendants. */
static int descends(pid_t pid, pid_t ancestor) {
    for (int depth = 0; pid > 1 && depth < 16; ++depth) {
        if (pid == ancestor) return 1;
        char path[64], buf[512];
        snprintf(path, sizeof path, "/proc/%d/stat", pid);
        FILE* f = fopen(path, "r");
        if (!f) return 0;
        const size_t n = fread(buf, 1, sizeof buf - 1, f);
        fclose(f);
        buf[n] = 0;
        const char* close = strrchr(buf, ')');
        if (!close || sscanf(close + 2, "%*c %d", &pid) != 1) return 0;
    }
    return 0;
}

static pid_t windowPid(Window w) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    pid_t pid = 0;
    const Atom atom = XInternAtom(dpy, "_NET_WM_PID", False);
    if (XGetWindowProperty(dpy, w, atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && count == 1 && format == 32)
        pid = (pid_t) * (unsigned long*)data;
    if (data) XFree(data);
    return pid;
}

static int viewable(Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
}

static int runDock(char** argv) {
    const double start = now();
    const pid_t pid = launch(argv);
    Window icon = 0;
    XEvent e;
    while (nextEvent(&e, start + 30000)) {
        /* Taken off the root window by the tray: watched from here on, then seen mapped. */
        if (e.type == ReparentNotify && !icon && e.xreparent.event == root && e.xreparent.parent != root &&
            descends(windowPid(e.xreparent.window), pid)) {
            icon = e.xreparent.window;
            XSelectInput(dpy, icon, StructureNotifyMask);
            if (viewable(icon)) break;
        } else if (e.type == MapNotify && icon && e.xmap.window == icon) {
            break;
        }
    }
    const double ms = icon && viewable(icon) ? now() - start : -1;
    printf("pid %d dock %.1f\n", pid, ms);
    return 0;
}

static int runShown(char** argv) {
    const double start = now();
    const pid_t pid = launch(argv);
    double mapMs, paintMs;
    mapAndPaint(start, 30000, &mapMs, &paintMs);
    printf("pid %d map %.1f paint %.1f\n", pid, mapMs, paintMs);
    return 0;
}

/* The screen's pixels under window `w` now; written out later, so the reading is not held up. */
static XImage* shownNow(Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a)) return NULL;
    return XGetImage(dpy, root, a.x, a.y, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
}

/* As a binary PPM at PREFIX-NAME.ppm; the image is freed. */
static void writePpm(XImage* x, const char* prefix, const char* name) {
    char path[4096];
    snprintf(path, sizeof path, "%s-%s.ppm", prefix, name);
    FILE* f = x ? fopen(path, "wb") : NULL;
    if (f) {
        fprintf(f, "P6\n%d %d\n255\n", x->width, x->height);
        for (int y = 0; y < x->height; ++y)
            for (int i = 0; i < x->width; ++i) {
                const unsigned long p = XGetPixel(x, i, y);
                const unsigned char rgb[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
                fwrite(rgb, 1, 3, f);
            }
        fclose(f);
    }
    if (x) XDestroyImage(x);
}

static int runFrames(const char* keysym, const char* prefix) {
    const KeyCode trigger = XKeysymToKeycode(dpy, XStringToKeysym(keysym));
    const KeyCode escape = XKeysymToKeycode(dpy, XK_Escape);
    if (!trigger) return fprintf(stderr, "no key %s\n", keysym), 2;
    drain(200);
    const double start = now();
    key(trigger, True);
    Window shown = 0;
    XWindowAttributes where = {0};
    XImage *atMap = NULL, *atFirst = NULL;
    double mapMs = -1, firstMs = -1;
    XEvent e;
    while (firstMs < 0 && nextEvent(&e, start + 10000)) {
        if (e.type == MapNotify && !shown && e.xmap.event == root && fullScreen(e.xmap.window)) {
            shown = e.xmap.window;
            mapMs = now() - start;
            atMap = shownNow(shown);
            XGetWindowAttributes(dpy, shown, &where);
        } else if (e.type == damageBase + XDamageNotify && shown && ((XDamageNotifyEvent*)&e)->drawable == shown) {
            firstMs = now() - start;
            atFirst = shownNow(shown);
        }
    }
    key(escape, True);
    key(escape, False);
    key(trigger, False);
    if (shown) waitUnmap(shown, 5000);
    writePpm(atMap, prefix, "map");
    writePpm(atFirst, prefix, "first");
    printf("map %.1f first %.1f on %dx%d+%d+%d\n", mapMs, firstMs, where.width, where.height, where.x, where.y);
    return atMap && atFirst ? 0 : 1;
}

static int runRoot(const char* rgb) {
    XSetWindowBackground(dpy, root, strtoul(rgb, NULL, 16));
    XClearWindow(dpy, root);
    XSync(dpy, False);
    return 0;
}

/* Windows come and go while they are looked at: a request about one that is gone is no fault. */
static int ignore(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

int main(int argc, char** argv) {
    signal(SIGCHLD, SIG_IGN);  /* the commands started here are not waited for */
    if (argc < 3) return fprintf(stderr, "usage: see the head of xprobe.c\n"), 2;
    dpy = XOpenDisplay(NULL);
    if (!dpy) return fprintf(stderr, "no display\n"), 2;
    int ev, err, major, minor;
    if (!XDamageQueryExtension(dpy, &damageBase, &damageError) || !XTestQueryExtension(dpy, &ev, &err, &major, &minor))
        return fprintf(stderr, "no DAMAGE or XTEST extension\n"), 2;
    XSetErrorHandler(ignore);
    root = DefaultRootWindow(dpy);
    screenW = DisplayWidth(dpy, DefaultScreen(dpy));
    screenH = DisplayHeight(dpy, DefaultScreen(dpy));
    XSelectInput(dpy, root, SubstructureNotifyMask);
    watchExisting();
    XSync(dpy, False);
    setvbuf(stdout, NULL, _IOLBF, 0);
    if (!strcmp(argv[1], "key") && argc == 5) return runKey(argv[2], atoi(argv[3]), atoi(argv[4]));
    if (!strcmp(argv[1], "tap") && argc == 5) return runTap(argv[2], atoi(argv[3]), atoi(argv[4]));
    if (!strcmp(argv[1], "down") && argc == 4) return runDown(argv[2], atoi(argv[3]));
    if (!strcmp(argv[1], "keyseen") && argc == 4) return runKeySeen(argv[2], atoi(argv[3]));
    if (!strcmp(argv[1], "dock")) return runDock(argv + 2);
    if (!strcmp(argv[1], "shown")) return runShown(argv + 2);
    if (!strcmp(argv[1], "frames") && argc == 4) return runFrames(argv[2], argv[3]);
    if (!strcmp(argv[1], "root") && argc == 3) return runRoot(argv[2]);
    return fprintf(stderr, "usage: see the head of xprobe.c\n"), 2;
}
