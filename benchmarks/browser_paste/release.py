#!/usr/bin/env python3
# Lets go of a key through XTest and prints the wall-clock time (ms since the epoch) at which the X
# server had taken the release: XSync returns only after the server has handled every request before
# it. Usage: release.py KEYSYM
import ctypes, sys, time
x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
dpy = x11.XOpenDisplay(None)
if not dpy:
    sys.exit("no display")
code = x11.XKeysymToKeycode(dpy, x11.XStringToKeysym(sys.argv[1].encode()))
before = time.time_ns()
xtst.XTestFakeKeyEvent(dpy, code, 0, 0)
x11.XSync(dpy, 0)
after = time.time_ns()
# The release happened between the two readings; both are printed, the script takes the first.
print(before // 1000000, after // 1000000)
x11.XCloseDisplay(dpy)
