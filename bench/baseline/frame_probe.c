/* Preloaded into the game and the bare window by the benchmark: counts presented frames and notes
   when the first one was presented, into a small file the benchmark reads while the program runs.
   The time spent in long sleeps before the first frame (the game's deliberate pause) is noted
   apart, so start-up can be reported without it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

/* The layout the benchmark reads: three little-endian 64-bit integers. */
struct probe {
    int64_t frames;          /* buffer swaps so far */
    int64_t firstFrameNs;    /* CLOCK_REALTIME after the first swap returned; 0 before */
    int64_t pausedNs;        /* time inside sleeps of 500 ms or more before the first swap */
};

static struct probe* shared;

static int64_t nowNs(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

static struct probe* probe(void) {
    if (shared) return shared;
    const char* path = getenv("BENCH_PROBE_FILE");
    if (!path) return NULL;
    const int fd = open(path, O_RDWR | O_CREAT, 0600);
    if (fd < 0) return NULL;
    if (ftruncate(fd, sizeof(struct probe)) == 0) {
        void* memory = mmap(NULL, sizeof(struct probe), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (memory != MAP_FAILED) shared = memory;
    }
    close(fd);
    return shared;
}

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    struct probe* p = probe();
    if (!p) return;
    if (p->frames == 0) p->firstFrameNs = nowNs();
    __atomic_store_n(&p->frames, p->frames + 1, __ATOMIC_RELEASE);
}

/* Sleeps reach the C library through one of these, whichever sleep call the program made. */
static void notePause(const struct timespec* asked, int64_t start) {
    struct probe* p = probe();
    if (p && p->frames == 0 && asked->tv_sec * 1000000000LL + asked->tv_nsec >= 500000000LL)
        p->pausedNs += nowNs() - start;
}

int nanosleep(const struct timespec* asked, struct timespec* left) {
    static int (*real)(const struct timespec*, struct timespec*);
    if (!real) real = (int (*)(const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "nanosleep");
    const int64_t start = nowNs();
    const int result = real(asked, left);
    notePause(asked, start);
    return result;
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* asked, struct timespec* left) {
    static int (*real)(clockid_t, int, const struct timespec*, struct timespec*);
    if (!real) real = (int (*)(clockid_t, int, const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "clock_nanosleep");
    const int64_t start = nowNs();
    const int result = real(clock, flags, asked, left);
    if (!(flags & TIMER_ABSTIME)) notePause(asked, start);
    return result;
}
