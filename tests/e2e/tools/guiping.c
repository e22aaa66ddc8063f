/* Times programs' GUI threads from outside, as a window manager checks that a window still answers.
 *
 *   guiping [-p PERIOD_MS] [-s SLOW_MS] PID [PID...]
 *       Every PERIOD_MS (default 10) one _NET_WM_PING goes to a window of each process PID (found by
 *       _NET_WM_PID) that lists _NET_WM_PING in its WM_PROTOCOLS; a program answers from its GUI
 *       thread, so the delay of each answer is how long that thread was away from its event loop.
 *       Prints "ready" once every process has such a window; "stall PID MS at S" for each stretch of
 *       answers from PID that took SLOW_MS (default 20) or more, with its slowest answer (S: seconds
 *       from "ready" to that ping, on one clock for all the processes); and on SIGTERM or SIGINT
 *       "longest PID MS pings N answered N" for each, then exits 0. A ping still unanswered then
 *       counts with its age; one whose window went away meanwhile does not count. With a second
 *       PID, an idle program probed beside the first, it also prints "held MS": the most the first
 *       took longer to answer than the second to the ping sent it at the same moment, which leaves
 *       out what held both up (a busy machine, the X server, this probe).
 *
 * Built with the rest (CMakeLists.txt: target guiping, in the build's bin/).
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { maxPrograms = 4, maxWindows = 64, maxOutstanding = 4096, maxTicks = 100000 };

static Display* dpy;
static Window root;
static Atom protocols, ping, wmPid;
static volatile sig_atomic_t stopping = 0;
static double start;

struct Ping {
    unsigned long token;
    Window window;
    double sentAt;
    int tick;
};
/* What each program's answer to each round of pings took (ms; -1 while unanswered). */
static float (*answers)[maxPrograms];
static int ticks = 0;

/* One process under watch: its windows, the pings it owes, and what its answers took. */
struct Program {
    long pid;
    Window windows[maxWindows];
    int windowCount, next;
    struct Ping outstanding[maxOutstanding];
    int outstandingCount;
    double longest, stallMs, stallAt;
    unsigned long sent, answered;
};
static struct Program programs[maxPrograms];
static int programCount = 0;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static void stop(int sig) {
    (void)sig;
    stopping = 1;
}

/* A window that goes away between two requests is not an error here. */
static int ignoreErrors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

static long pidOf(Window w) {
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = NULL;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
        data && format == 32 && n == 1)
        pid = (long)*(unsigned long*)data;
    if (data) XFree(data);
    return pid;
}

static int answersPing(Window w) {
    Atom* list = NULL;
    int n = 0, found = 0;
    if (!XGetWMProtocols(dpy, w, &list, &n)) return 0;
    for (int i = 0; i < n && !found; ++i) found = list[i] == ping;
    if (list) XFree(list);
    return found;
}

/* Every window of the tree under w that belongs to a watched process and answers pings; a tray icon
 * sits deep inside the tray's windows. */
static void collect(Window w) {
    const long pid = pidOf(w);
    for (int i = 0; i < programCount; ++i) {
        struct Program* p = &programs[i];
        if (p->pid == pid && p->windowCount < maxWindows && answersPing(w)) p->windows[p->windowCount++] = w;
    }
    Window r, parent, *kids = NULL;
    unsigned n = 0;
    if (!XQueryTree(dpy, w, &r, &parent, &kids, &n)) return;
    for (unsigned i = 0; i < n; ++i) collect(kids[i]);
    if (kids) XFree(kids);
}

static int known(const struct Program* p, Window w) {
    for (int i = 0; i < p->windowCount; ++i)
        if (p->windows[i] == w) return 1;
    return 0;
}

/* Looks for the windows again; pings to a window that is gone will never be answered and are dropped. */
static int rescan(void) {
    int all = 1;
    for (int i = 0; i < programCount; ++i) programs[i].windowCount = 0;
    collect(root);
    for (int i = 0; i < programCount; ++i) {
        struct Program* p = &programs[i];
        int kept = 0;
        for (int j = 0; j < p->outstandingCount; ++j)
            if (known(p, p->outstanding[j].window)) p->outstanding[kept++] = p->outstanding[j];
        p->outstandingCount = kept;
        all = all && p->windowCount > 0;
    }
    return all;
}

static void sendPing(Window w, unsigned long token) {
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)ping;
    e.xclient.data.l[1] = (long)token; /* the timestamp field: echoed back as it is */
    e.xclient.data.l[2] = (long)w;
    XSendEvent(dpy, w, False, NoEventMask, &e);
}

static void endStall(struct Program* p) {
    if (p->stallMs > 0) printf("stall %ld %.0f at %.3f\n", p->pid, p->stallMs, (p->stallAt - start) / 1000);
    fflush(stdout);
    p->stallMs = 0;
}

static void took(struct Program* p, double ms, double sentAt, double slow) {
    if (ms > p->longest) p->longest = ms;
    if (ms < slow) {
        endStall(p);
    } else if (ms > p->stallMs) {
        p->stallMs = ms;
        p->stallAt = sentAt;
    }
}

static void answer(unsigned long token, double slow) {
    for (int i = 0; i < programCount; ++i) {
        struct Program* p = &programs[i];
        for (int j = 0; j < p->outstandingCount; ++j) {
            if (p->outstanding[j].token != token) continue;
            const double ms = now() - p->outstanding[j].sentAt;
            took(p, ms, p->outstanding[j].sentAt, slow);
            answers[p->outstanding[j].tick][i] = (float)ms;
            p->outstanding[j] = p->outstanding[--p->outstandingCount];
            ++p->answered;
            return;
        }
    }
}

int main(int argc, char** argv) {
    double period = 10, slow = 20;
    int opt;
    while ((opt = getopt(argc, argv, "p:s:")) != -1) {
        if (opt == 'p') period = atof(optarg);
        else if (opt == 's') slow = atof(optarg);
        else return fprintf(stderr, "usage: guiping [-p PERIOD_MS] [-s SLOW_MS] PID [PID...]\n"), 2;
    }
    for (int i = optind; i < argc && programCount < maxPrograms; ++i) programs[programCount++].pid = strtol(argv[i], NULL, 10);
    if (programCount == 0 || period <= 0) return fprintf(stderr, "usage: guiping [-p PERIOD_MS] [-s SLOW_MS] PID [PID...]\n"), 2;
    dpy = XOpenDisplay(NULL);
    if (!dpy) return fprintf(stderr, "no display\n"), 2;
    root = DefaultRootWindow(dpy);
    protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ping = XInternAtom(dpy, "_NET_WM_PING", False);
    wmPid = XInternAtom(dpy, "_NET_WM_PID", False);
    XSetErrorHandler(ignoreErrors);
    /* Answers go to the root window with StructureNotify (Qt) or SubstructureNotify (the standard). */
    XSelectInput(dpy, root, StructureNotifyMask | SubstructureNotifyMask);
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = stop;
    sigaction(SIGTERM, &sa, NULL);
    sigaction(SIGINT, &sa, NULL);

    while (!stopping && !rescan()) {
        struct timespec t = {0, 50 * 1000 * 1000};
        nanosleep(&t, NULL);
    }
    if (stopping) return printf("no window\n"), 1;
    printf("ready\n");
    fflush(stdout);

    answers = calloc(maxTicks, sizeof *answers);
    if (!answers) return fprintf(stderr, "out of memory\n"), 2;
    start = now();
    double nextPing = start, nextScan = start + 1000;
    unsigned long token = 0x5a000000UL;
    while (!stopping) {
        const double t = now();
        if (t >= nextScan) {
            rescan();
            nextScan = t + 1000;
        }
        if (t >= nextPing && ticks < maxTicks) {
            for (int i = 0; i < programCount; ++i) {
                struct Program* p = &programs[i];
                answers[ticks][i] = -1;
                if (p->windowCount == 0 || p->outstandingCount >= maxOutstanding) continue;
                const Window w = p->windows[p->next++ % p->windowCount];
                sendPing(w, ++token);
                p->outstanding[p->outstandingCount++] = (struct Ping){token, w, now(), ticks};
                ++p->sent;
            }
            ++ticks;
            XFlush(dpy);
            nextPing += period;
            if (nextPing < t) nextPing = t + period; /* we were held up ourselves: no burst */
        }
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == ClientMessage && e.xclient.message_type == protocols && (Atom)e.xclient.data.l[0] == ping)
                answer((unsigned long)e.xclient.data.l[1], slow);
        }
        const double wait = nextPing - now();
        if (wait > 0) {
            struct pollfd fd = {ConnectionNumber(dpy), POLLIN, 0};
            poll(&fd, 1, (int)wait + 1);
        }
    }
    /* Still waiting for an answer: the thread is away at least this long. */
    rescan();
    const double end = now();
    for (int i = 0; i < programCount; ++i) {
        struct Program* p = &programs[i];
        for (int j = 0; j < p->outstandingCount; ++j) {
            const double age = end - p->outstanding[j].sentAt;
            took(p, age, p->outstanding[j].sentAt, slow);
            answers[p->outstanding[j].tick][i] = (float)age;
        }
        endStall(p);
        printf("longest %ld %.0f pings %lu answered %lu\n", p->pid, p->longest, p->sent, p->answered);
    }
    if (programCount > 1) {
        double held = 0;
        for (int k = 0; k < ticks; ++k)
            if (answers[k][0] >= 0 && answers[k][1] >= 0 && answers[k][0] - answers[k][1] > held) held = answers[k][0] - answers[k][1];
        printf("held %.0f\n", held);
    }
    return 0;
}
