/* Expands one KWAJ file with libmspack's decoder, reading and writing
 * through stdio streams with 64 KB buffers: the yardstick that
 * bench/measure_expand.sh sets beside `pingwick --expand-dir`.
 * Usage: pingwick_mspack_expand INPUT OUTPUT */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <mspack.h>

/* Returns the stdio stream under libmspack's opaque handle type, and the other callbacks cast it
   back. Any mode besides read, write and update opens for appending. */
static struct mspack_file* buffered_open(struct mspack_system* self, const char* name, int mode) {
    (void)self;
    const char* how = mode == MSPACK_SYS_OPEN_READ     ? "rb"
                      : mode == MSPACK_SYS_OPEN_WRITE  ? "wb"
                      : mode == MSPACK_SYS_OPEN_UPDATE ? "r+b"
                                                       : "ab";
    FILE* file = fopen(name, how);
    /* setvbuf has to come before any other operation on the stream. If it fails, the stream is
       closed here, because the caller gets NULL and could not close it. */
    if (file && setvbuf(file, NULL, _IOFBF, 1 << 16) != 0) {
        fclose(file);
        return NULL;
    }
    return (struct mspack_file*)file;
}

static void buffered_close(struct mspack_file* file) { fclose((FILE*)file); }

/* A short count at the end of the input is a normal result; only a stream error gives -1. */
static int buffered_read(struct mspack_file* file, void* buffer, int bytes) {
    const size_t n = fread(buffer, 1, (size_t)bytes, (FILE*)file);
    return ferror((FILE*)file) ? -1 : (int)n;
}

/* A partial write counts as failure, so the result is either the full count or -1. */
static int buffered_write(struct mspack_file* file, void* buffer, int bytes) {
    return fwrite(buffer, 1, (size_t)bytes, (FILE*)file) == (size_t)bytes ? bytes : -1;
}

/* Returns 0 on success and 1 on failure, whatever nonzero value fseeko gives. */
static int buffered_seek(struct mspack_file* file, off_t offset, int mode) {
    const int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET : mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR : SEEK_END;
    return fseeko((FILE*)file, offset, whence) != 0;
}

static off_t buffered_tell(struct mspack_file* file) { return ftello((FILE*)file); }

static void buffered_message(struct mspack_file* file, const char* format, ...) {
    (void)file;
    va_list arguments;
    va_start(arguments, format);
    vfprintf(stderr, format, arguments);
    va_end(arguments);
    fputc('\n', stderr);
}

static void* buffered_alloc(struct mspack_system* self, size_t bytes) {
    (void)self;
    return malloc(bytes);
}

static void buffered_free(void* memory) { free(memory); }

/* libmspack passes the source first and memmove wants the destination first, hence the swapped
   arguments. */
static void buffered_copy(void* source, void* destination, size_t bytes) { memmove(destination, source, bytes); }

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s INPUT OUTPUT\n", argv[0]);
        return 2;
    }
    /* The initialisers are positional, so they must follow the member order of mspack_system. The
       decoder calls through this struct until it is destroyed, so the struct must outlive it. */
    struct mspack_system system = {buffered_open, buffered_close,   buffered_read,  buffered_write, buffered_seek,
                                   buffered_tell, buffered_message, buffered_alloc, buffered_free,  buffered_copy,
                                   NULL};
    struct mskwaj_decompressor* decoder = mspack_create_kwaj_decompressor(&system);
    if (!decoder) return 1;
    /* The code is kept in a local because the decoder is destroyed before the result is reported. */
    const int error = decoder->decompress(decoder, argv[1], argv[2]);
    mspack_destroy_kwaj_decompressor(decoder);
    if (error != MSPACK_ERR_OK) fprintf(stderr, "%s: libmspack error %d\n", argv[1], error);
    /* Exit status is 0 on success and 1 on a decoder failure; wrong usage gave 2 above. */
    return error != MSPACK_ERR_OK;
}
