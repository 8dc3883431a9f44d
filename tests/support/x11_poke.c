// A stand-in for the user of an X11 window, for the program tests:
//   x11_poke close TITLE      asks the window to close, as its close box does
//   x11_poke click TITLE X Y  clicks the primary button at X, Y inside it
//   x11_poke picture TITLE [X Y W H]  prints a digest of the window's pixels
//                             (of that rectangle) and whether they hold more
//                             than one colour: "DIGEST drawn" or "DIGEST blank"
// TITLE may also be a window id written 0x... or in decimal, as xdotool
// prints it (two windows of one title).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <ctype.h>
#include <stdint.h>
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
static int all_digits(const char* s) {
    if (!*s) return 0;
    for (; *s; ++s)
        if (!isdigit((unsigned char)*s)) return 0;
    return 1;
}
// A window's picture as the server holds it: steps wait for it to change
// where a click or a key shows its effect, and for "drawn" before input
// that a window must have laid out its controls to take.
static int picture(Display* d, Window w, int argc, char** argv) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return 1;
    int x = 0, y = 0, width = a.width, height = a.height;
    if (argc == 7) {
        x = atoi(argv[3]), y = atoi(argv[4]), width = atoi(argv[5]), height = atoi(argv[6]);
    }
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > a.width || y + height > a.height) return 2;
    XImage* image = XGetImage(d, w, x, y, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    if (!image) return 1;
    uint64_t digest = 14695981039346656037ull;
    unsigned long first = XGetPixel(image, 0, 0);
    int colours = 1;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            unsigned long pixel = XGetPixel(image, i, j);
            if (pixel != first) colours = 2;
            digest = (digest ^ (uint64_t)pixel) * 1099511628211ull;
        }
    }
    XDestroyImage(image);
    printf("%016llx %s\n", (unsigned long long)digest, colours > 1 ? "drawn" : "blank");
    return 0;
}
int main(int argc, char** argv) {
    if (argc < 3) return 2;
    Display* d = XOpenDisplay(0);
    if (!d) return 2;
    Window w = strncmp(argv[2], "0x", 2) == 0 ? (Window)strtoul(argv[2], 0, 16)
               : all_digits(argv[2])          ? (Window)strtoul(argv[2], 0, 10)
                                              : find(d, DefaultRootWindow(d), argv[2]);
    if (!w) {
        fprintf(stderr, "no window %s\n", argv[2]);
        return 1;
    }
    if (strcmp(argv[1], "picture") == 0) {
        int status = argc == 3 || argc == 7 ? picture(d, w, argc, argv) : 2;
        XCloseDisplay(d);
        return status;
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
