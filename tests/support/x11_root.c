// The desktop behind the pop-up tests:
//   x11_root pattern     paints the root window with a checkerboard of 8-pixel squares
//   x11_root pixel X Y   prints the screen's pixel at X, Y as "R G B"
//   x11_root expect X Y  prints the checkerboard's colour at X, Y as "R G B"
//   x11_root desktop-seen X Y W H  prints how many pixels of that rectangle show
//                        the checkerboard
//   x11_root focus       prints the window with the keyboard focus in decimal
//                        ("pointer-root" or "none" when it is no window)
//   x11_root tones X Y W H  prints how many pixels of that area are black,
//                           white and neither, as "BLACK WHITE OTHER"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
static const unsigned long colours[2] = {0x2858c8, 0xe6e6e6}; /* (40, 88, 200), (230, 230, 230) */
static unsigned long at(int x, int y) { return colours[((x / 8) + (y / 8)) & 1]; }
static void print(unsigned long p) { printf("%lu %lu %lu\n", (p >> 16) & 255, (p >> 8) & 255, p & 255); }
int main(int argc, char** argv) {
    if (argc < 2) return 2;
    if (strcmp(argv[1], "expect") == 0 && argc == 4) {
        print(at(atoi(argv[2]), atoi(argv[3])));
        return 0;
    }
    Display* d = XOpenDisplay(0);
    if (!d) return 2;
    Window root = DefaultRootWindow(d);
    int screen = DefaultScreen(d);
    if (strcmp(argv[1], "pattern") == 0) {
        Pixmap tile = XCreatePixmap(d, root, 16, 16, (unsigned)DefaultDepth(d, screen));
        GC gc = XCreateGC(d, tile, 0, 0);
        for (int y = 0; y < 16; y += 8)
            for (int x = 0; x < 16; x += 8) {
                XSetForeground(d, gc, at(x, y));
                XFillRectangle(d, tile, gc, x, y, 8, 8);
            }
        XSetWindowBackgroundPixmap(d, root, tile);
        XClearWindow(d, root);
        XFreeGC(d, gc);
        XFreePixmap(d, tile);
    } else if (strcmp(argv[1], "pixel") == 0 && argc == 4) {
        XImage* image = XGetImage(d, root, atoi(argv[2]), atoi(argv[3]), 1, 1, AllPlanes, ZPixmap);
        if (!image) return 1;
        print(XGetPixel(image, 0, 0));
        XDestroyImage(image);
    } else if (strcmp(argv[1], "desktop-seen") == 0 && argc == 6) {
        const int x0 = atoi(argv[2]), y0 = atoi(argv[3]), w = atoi(argv[4]), h = atoi(argv[5]);
        XImage* image = XGetImage(d, root, x0, y0, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
        if (!image) return 1;
        long seen = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) seen += (XGetPixel(image, x, y) & 0xffffff) == at(x0 + x, y0 + y);
        printf("%ld\n", seen);
        XDestroyImage(image);
    } else if (strcmp(argv[1], "focus") == 0) {
        Window focused = 0;
        int revert_to = 0;
        XGetInputFocus(d, &focused, &revert_to);
        if (focused == PointerRoot) printf("pointer-root\n");
        else if (focused == None) printf("none\n");
        else printf("%lu\n", (unsigned long)focused);
    } else if (strcmp(argv[1], "tones") == 0 && argc == 6) {
        XImage* image = XGetImage(d, root, atoi(argv[2]), atoi(argv[3]), (unsigned)atoi(argv[4]),
                                  (unsigned)atoi(argv[5]), AllPlanes, ZPixmap);
        if (!image) return 1;
        long black = 0, white = 0, other = 0;
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) {
                const unsigned long p = XGetPixel(image, x, y) & 0xffffff;
                if (p == 0) ++black;
                else if (p == 0xffffff) ++white;
                else ++other;
            }
        printf("%ld %ld %ld\n", black, white, other);
        XDestroyImage(image);
    } else {
        return 2;
    }
    XCloseDisplay(d);
    return 0;
}
