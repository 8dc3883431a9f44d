/* Freezes a program (SIGSTOP) at several moments and compares, each time, what
 * the screen shows of one of its shaped windows with the shape the server
 * gives that window on the screen (its frame's, where a window manager
 * frames it; the window's own otherwise):
 *   x11_shape_check PID WINDOW FREEZES
 * A pixel is out of step when it lies inside the visible shape but shows the
 * desktop's checkerboard (x11_root pattern) or the magenta key, or when the
 * window's own shape and the visible one differ there. Prints one line per
 * freeze and exits 1 when any pixel was out of step. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static const unsigned long colours[2] = {0x2858c8, 0xe6e6e6}; /* as x11_root's pattern */
static unsigned long desktop_at(int x, int y) { return colours[((x / 8) + (y / 8)) & 1]; }

static int ignore_error(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

/* The window's ancestor that is a child of the root: what the screen stacks. */
static Window top_level(Display* d, Window w) {
    for (;;) {
        Window root = 0, parent = 0, *children = 0;
        unsigned int count = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == root || parent == 0) return w;
        w = parent;
    }
}

/* The window's bounding shape as a mask of width x height, 1 inside. */
static void shape_mask(Display* d, Window w, int width, int height, unsigned char* mask) {
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(d, w, ShapeBounding, &count, &ordering);
    memset(mask, 0, (size_t)width * (size_t)height);
    for (int i = 0; i < count; ++i)
        for (int y = rects[i].y; y < rects[i].y + (int)rects[i].height; ++y)
            for (int x = rects[i].x; x < rects[i].x + (int)rects[i].width; ++x)
                if (x >= 0 && y >= 0 && x < width && y < height) mask[y * width + x] = 1;
    if (rects) XFree(rects);
}

static long check(Display* d, Window client) {
    Window top = top_level(d, client);
    XWindowAttributes top_attributes, client_attributes;
    if (!top || !XGetWindowAttributes(d, top, &top_attributes) || !XGetWindowAttributes(d, client, &client_attributes))
        return -1;
    Window child = 0;
    int cx = 0, cy = 0;
    XTranslateCoordinates(d, client, DefaultRootWindow(d), 0, 0, &cx, &cy, &child);
    const int w = client_attributes.width, h = client_attributes.height;
    unsigned char* own = malloc((size_t)w * (size_t)h);
    unsigned char* visible = malloc((size_t)w * (size_t)h);
    shape_mask(d, client, w, h, own);
    if (top == client) {
        memcpy(visible, own, (size_t)w * (size_t)h);
    } else {
        /* The frame's shape, moved to the client's coordinates. */
        const int tw = top_attributes.width, th = top_attributes.height;
        unsigned char* frame = malloc((size_t)tw * (size_t)th);
        shape_mask(d, top, tw, th, frame);
        const int dx = cx - top_attributes.x, dy = cy - top_attributes.y;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int fx = x + dx, fy = y + dy;
                visible[y * w + x] = fx >= 0 && fy >= 0 && fx < tw && fy < th ? frame[fy * tw + fx] : 0;
            }
        free(frame);
    }
    XImage* image = XGetImage(d, DefaultRootWindow(d), cx, cy, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    long wrong = 0;
    for (int y = 0; y < h && image; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            if (own[i] != visible[i]) {
                ++wrong;
            } else if (visible[i]) {
                const unsigned long p = XGetPixel(image, x, y) & 0xffffff;
                if (p == desktop_at(cx + x, cy + y) || p == 0xff00ff) ++wrong;
            }
        }
    if (image) XDestroyImage(image);
    free(own);
    free(visible);
    return wrong;
}

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const pid_t pid = (pid_t)atoi(argv[1]);
    const Window window = (Window)strtoul(argv[2], 0, 0);
    const int freezes = atoi(argv[3]);
    Display* d = XOpenDisplay(0);
    if (!d) return 2;
    XSetErrorHandler(ignore_error);
    srand((unsigned)time(0));
    long total = 0;
    int checked = 0;
    for (int n = 0; n < freezes; ++n) {
        usleep((useconds_t)(20000 + rand() % 130000));
        if (kill(pid, SIGSTOP) != 0) break;
        /* The server answers what the program sent before it stopped. */
        usleep(100000);
        XSync(d, False);
        const long wrong = check(d, window);
        kill(pid, SIGCONT);
        if (wrong < 0) continue; /* the window was closing */
        ++checked;
        printf("freeze %d: %ld pixels out of step\n", n + 1, wrong);
        total += wrong;
    }
    printf("%d freezes, %ld pixels out of step in all\n", checked, total);
    XCloseDisplay(d);
    return checked > 0 && total == 0 ? 0 : 1;
}
