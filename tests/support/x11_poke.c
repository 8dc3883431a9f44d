// A stand-in for the user of an X11 window, for the program tests:
//   x11_poke close TITLE      asks the window to close, as its close box does
//   x11_poke click TITLE X Y  clicks the primary button at X, Y inside it
// TITLE may also be a window id written 0x... (two windows of one title).
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
static Window find(Display* d, Window w, const char* name) {
    char* n = 0;
    if (XFetchName(d, w, &n) && n) {
        int m = strcmp(n, name) == 0;
        XFree(n);
        if (m) return w;
    }
    Window r, p, *kids;
    unsigned int k;
    if (!XQueryTree(d, w, &r, &p, &kids, &k)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < k && !found; ++i) found = find(d, kids[i], name);
    if (kids) XFree(kids);
    return found;
}
int main(int argc, char** argv) {
    if (argc < 3) return 2;
    Display* d = XOpenDisplay(0);
    if (!d) return 2;
    Window w = strncmp(argv[2], "0x", 2) == 0 ? (Window)strtoul(argv[2], 0, 16)
                                              : find(d, DefaultRootWindow(d), argv[2]);
    if (!w) {
        fprintf(stderr, "no window %s\n", argv[2]);
        return 1;
    }
    XEvent e;
    memset(&e, 0, sizeof e);
    if (strcmp(argv[1], "close") == 0) {
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = XInternAtom(d, "WM_DELETE_WINDOW", False);
        XSendEvent(d, w, False, NoEventMask, &e);
    } else if (argc == 5) {
        int x = atoi(argv[3]), y = atoi(argv[4]);
        e.xmotion.type = MotionNotify;
        e.xmotion.window = w;
        e.xmotion.x = x;
        e.xmotion.y = y;
        e.xmotion.same_screen = True;
        XSendEvent(d, w, True, PointerMotionMask, &e);
        XFlush(d);
        memset(&e, 0, sizeof e);
        e.xbutton.type = ButtonPress;
        e.xbutton.window = w;
        e.xbutton.button = Button1;
        e.xbutton.x = x;
        e.xbutton.y = y;
        e.xbutton.same_screen = True;
        XSendEvent(d, w, True, ButtonPressMask, &e);
        XFlush(d);
        e.xbutton.type = ButtonRelease;
        e.xbutton.state = Button1Mask;
        XSendEvent(d, w, True, ButtonReleaseMask, &e);
    } else return 2;
    XFlush(d);
    XCloseDisplay(d);
    return 0;
}
