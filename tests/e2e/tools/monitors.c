/* Splits the X screen into monitors, as a desktop with several screens shows it to programs, for as
 * long as it runs.
 *
 *   monitors WxH+X+Y [WxH+X+Y...]
 *       the first monitor takes the server's output, so only these are seen; prints "ready".
 *
 * Built with the rest (CMakeLists.txt: target monitors, in the build's bin/).
 */
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <stdio.h>
#include <unistd.h>

static XErrorEvent refusal;
static int noteRefusal(Display* d, XErrorEvent* e) {
    (void)d;
    refusal = *e;
    return 0;
}

int main(int argc, char** argv) {
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy || argc < 2) return fprintf(stderr, "usage: monitors WxH+X+Y [WxH+X+Y...]\n"), 2;
    const Window root = DefaultRootWindow(dpy);
    XRRScreenResources* res = XRRGetScreenResources(dpy, root);
    if (!res || res->noutput < 1) return fprintf(stderr, "no RandR output\n"), 2;
    XSetErrorHandler(noteRefusal);
    for (int i = 1; i < argc; ++i) {
        int w, h, x, y;
        if (sscanf(argv[i], "%dx%d+%d+%d", &w, &h, &x, &y) != 4) return fprintf(stderr, "bad geometry %s\n", argv[i]), 2;
        char name[32];
        snprintf(name, sizeof name, "SCREEN-%d", i);
        XRRMonitorInfo* m = XRRAllocateMonitor(dpy, i == 1 ? 1 : 0);
        if (i == 1) m->outputs[0] = res->outputs[0];
        m->name = XInternAtom(dpy, name, False);
        m->x = x, m->y = y, m->width = w, m->height = h;
        m->mwidth = w * 254 / 960, m->mheight = h * 254 / 960; /* 96 dpi */
        XRRSetMonitor(dpy, root, m);
        XRRFreeMonitors(m);
    }
    XSync(dpy, False);
    if (refusal.error_code)
        return fprintf(stderr, "the server refused the monitors: error %d on 0x%lx\n", refusal.error_code, refusal.resourceid), 1;
    printf("ready\n");
    fflush(stdout);
    pause();
    return 0;
}
