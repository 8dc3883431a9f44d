/* Compares two PNG files pixel by pixel, leaving out the rectangles given
 * (parts known to differ, such as the clock):
 *   png_diff A.png B.png [X Y W H]...
 * prints "DIFFERING COMPARED" (pixels whose red, green or blue differ, and
 * pixels compared) and exits 0; 1 when a file cannot be read or the sizes
 * differ. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc < 3 || (argc - 3) % 4 != 0) {
        fprintf(stderr, "usage: png_diff A.png B.png [X Y W H]...\n");
        return 2;
    }
    int aw = 0, ah = 0, bw = 0, bh = 0, channels = 0;
    unsigned char* a = stbi_load(argv[1], &aw, &ah, &channels, 4);
    unsigned char* b = stbi_load(argv[2], &bw, &bh, &channels, 4);
    if (a == NULL || b == NULL) {
        fprintf(stderr, "cannot read %s\n", a == NULL ? argv[1] : argv[2]);
        return 1;
    }
    if (aw != bw || ah != bh) {
        fprintf(stderr, "sizes differ: %d x %d and %d x %d\n", aw, ah, bw, bh);
        return 1;
    }
    long differing = 0, compared = 0;
    for (int y = 0; y < ah; ++y) {
        for (int x = 0; x < aw; ++x) {
            int masked = 0;
            for (int m = 3; m + 3 < argc && !masked; m += 4) {
                const int mx = atoi(argv[m]), my = atoi(argv[m + 1]), mw = atoi(argv[m + 2]), mh = atoi(argv[m + 3]);
                masked = x >= mx && x < mx + mw && y >= my && y < my + mh;
            }
            if (masked) continue;
            const unsigned char* p = a + ((long)y * aw + x) * 4;
            const unsigned char* q = b + ((long)y * aw + x) * 4;
            ++compared;
            if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ++differing;
        }
    }
    printf("%ld %ld\n", differing, compared);
    stbi_image_free(a);
    stbi_image_free(b);
    return 0;
}
