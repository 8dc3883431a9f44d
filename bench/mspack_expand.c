/* Expands one KWAJ file with libmspack's decoder: the yardstick that
 * bench/measure_expand.sh sets beside `pingwick --expand-dir`. The input is
 * read whole, the output collected in memory and written at the end in one
 * call, as pingwick does: libmspack hands the write callback one byte at a
 * time for methods 2 and 3, and through a stream those calls cost more than
 * the decoding itself.
 * Usage: pingwick_mspack_expand INPUT OUTPUT */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <mspack.h>

/* An in-memory file that stands behind libmspack's opaque mspack_file pointer; the callbacks cast
   between the two. Reads and seeks move pos within 0..size, writes append at size, and data has
   room for capacity bytes on the output side only, since read_whole leaves capacity at 0. */
struct memory_file {
    unsigned char* data;
    size_t size;
    size_t capacity;
    size_t pos;
    char* output_name; /* NULL for the input */
};

/* Set when the output could not be written: close has no way to say so. */
static int output_failed = 0;

/* Gives a buffer the caller owns, or NULL on any failure. A failed seek or tell leaves data NULL
   from calloc, so the single check below catches it together with a short read. */
static struct memory_file* read_whole(const char* name) {
    FILE* file = fopen(name, "rb");
    if (!file) return NULL;
    struct memory_file* memory = calloc(1, sizeof *memory);
    long length = -1;
    if (memory && fseek(file, 0, SEEK_END) == 0 && (length = ftell(file)) >= 0 && fseek(file, 0, SEEK_SET) == 0) {
        memory->size = (size_t)length;
        /* malloc(0) may return NULL, which would make an empty input look like a failure. */
        memory->data = malloc(memory->size ? memory->size : 1);
    }
    if (!memory || !memory->data || fread(memory->data, 1, memory->size, file) != memory->size) {
        if (memory) free(memory->data);
        free(memory);
        memory = NULL;
    }
    fclose(file);
    return memory;
}

/* Reading loads the whole file at once; writing touches no disk until memory_close. Any other mode
   is refused. */
static struct mspack_file* memory_open(struct mspack_system* self, const char* name, int mode) {
    (void)self;
    if (mode == MSPACK_SYS_OPEN_READ) return (struct mspack_file*)read_whole(name);
    if (mode != MSPACK_SYS_OPEN_WRITE) return NULL;
    struct memory_file* memory = calloc(1, sizeof *memory);
    if (!memory) return NULL;
    /* The copied name is needed at close and also marks this file as the output. */
    memory->output_name = malloc(strlen(name) + 1);
    if (!memory->output_name) {
        free(memory);
        return NULL;
    }
    strcpy(memory->output_name, name);
    return (struct mspack_file*)memory;
}

/* The only place the output reaches the disk. With nothing written, fwrite's 0 equals size 0, so
   an empty file still counts as success. */
static void memory_close(struct mspack_file* file) {
    struct memory_file* memory = (struct memory_file*)file;
    if (memory->output_name) {
        FILE* out = fopen(memory->output_name, "wb");
        const int written = out && fwrite(memory->data, 1, memory->size, out) == memory->size;
        /* fclose is checked too, because buffered bytes may fail only when flushed. */
        if (!out || fclose(out) != 0 || !written) output_failed = 1;
        free(memory->output_name);
    }
    free(memory->data);
    free(memory);
}

static int memory_read(struct mspack_file* file, void* buffer, int bytes) {
    struct memory_file* memory = (struct memory_file*)file;
    if (bytes < 0) return -1;
    /* Cannot wrap, as pos never exceeds size; at the end n is 0, which reports end of file. */
    size_t n = memory->size - memory->pos;
    if ((size_t)bytes < n) n = (size_t)bytes;
    memcpy(buffer, memory->data + memory->pos, n);
    memory->pos += n;
    return (int)n;
}

static int memory_write(struct mspack_file* file, void* buffer, int bytes) {
    struct memory_file* memory = (struct memory_file*)file;
    if (bytes < 0) return -1;
    if (memory->size + (size_t)bytes > memory->capacity) {
        /* Doubling keeps the copying low over many small writes: 200000 bytes into an empty file
           go 65536, 131072, 262144. */
        size_t capacity = memory->capacity ? memory->capacity * 2 : 1 << 16;
        while (capacity < memory->size + (size_t)bytes) capacity *= 2;
        /* Kept apart from data so that after a failed realloc the old block is still there for
           memory_close to free. */
        unsigned char* grown = realloc(memory->data, capacity);
        if (!grown) return -1;
        memory->data = grown;
        memory->capacity = capacity;
    }
    /* Spares the frequent one-byte writes a memcpy of variable length. */
    if (bytes == 1) {
        memory->data[memory->size++] = *(unsigned char*)buffer;
    } else {
        memcpy(memory->data + memory->size, buffer, (size_t)bytes);
        memory->size += (size_t)bytes;
    }
    return bytes;
}

/* Returns 0 on success. With size 100, -4 from the end gives 96 and 100 itself is allowed, but 101
   is refused and pos stays. */
static int memory_seek(struct mspack_file* file, off_t offset, int mode) {
    struct memory_file* memory = (struct memory_file*)file;
    const off_t base = mode == MSPACK_SYS_SEEK_START ? 0
                       : mode == MSPACK_SYS_SEEK_CUR ? (off_t)memory->pos
                                                     : (off_t)memory->size;
    const off_t to = base + offset;
    if (to < 0 || (size_t)to > memory->size) return 1;
    memory->pos = (size_t)to;
    return 0;
}

static off_t memory_tell(struct mspack_file* file) { return (off_t)((struct memory_file*)file)->pos; }

static void memory_message(struct mspack_file* file, const char* format, ...) {
    (void)file;
    va_list arguments;
    va_start(arguments, format);
    vfprintf(stderr, format, arguments);
    va_end(arguments);
    fputc('\n', stderr);
}

static void* memory_alloc(struct mspack_system* self, size_t bytes) {
    (void)self;
    return malloc(bytes);
}

static void memory_free(void* memory) { free(memory); }

/* libmspack passes the source first, the reverse of memmove. */
static void memory_copy(void* source, void* destination, size_t bytes) { memmove(destination, source, bytes); }

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s INPUT OUTPUT\n", argv[0]);
        return 2;
    }
    /* Initialised by position, so the order must match the members of mspack_system. */
    struct mspack_system system = {memory_open,    memory_close, memory_read, memory_write, memory_seek, memory_tell,
                                   memory_message, memory_alloc, memory_free, memory_copy,  NULL};
    struct mskwaj_decompressor* decoder = mspack_create_kwaj_decompressor(&system);
    if (!decoder) return 1;
    const int error = decoder->decompress(decoder, argv[1], argv[2]);
    mspack_destroy_kwaj_decompressor(decoder);
    if (error != MSPACK_ERR_OK) fprintf(stderr, "%s: libmspack error %d\n", argv[1], error);
    if (output_failed) fprintf(stderr, "%s: cannot write\n", argv[2]);
    /* A decode that succeeded still exits with 1 if memory_close could not write. */
    return error != MSPACK_ERR_OK || output_failed;
}
