/* What the old-ABI ARM programs need and neither Linux 2.4 nor an ARMv4T offers, linked
 * into every orbalune-gp2x program (liblinux24.a in the library root).
 *
 * clock_gettime: Linux 2.4 has no such call, and uClibc-ng's own version (in its librt)
 * exists only where the call does. The realtime and monotonic clocks come from
 * gettimeofday, the only clock 2.4 has.
 *
 * The 4-byte atomic read-modify-write operations that gcc calls for C++ atomics on an
 * ARMv4T: it has no exclusive loads, and libatomic would use the kernel's user helpers,
 * which came with Linux 2.6.12. One mutex serialises them; under LinuxThreads a mutex
 * waits by signals, which 2.4 has. */
#include <errno.h>
#include <pthread.h>
#include <stdbool.h>
#include <string.h>
#include <sys/time.h>
#include <time.h>

int clock_gettime(clockid_t clock, struct timespec *tp) {
    struct timeval tv;
    if (clock != CLOCK_REALTIME && clock != CLOCK_MONOTONIC) {
        errno = EINVAL;
        return -1;
    }
    if (gettimeofday(&tv, NULL) != 0) return -1;
    tp->tv_sec = tv.tv_sec;
    tp->tv_nsec = tv.tv_usec * 1000L;
    return 0;
}

static pthread_mutex_t atomic_lock = PTHREAD_MUTEX_INITIALIZER;

#define FETCH_OP(name, expr)                                        \
    unsigned __atomic_fetch_##name##_4(volatile void *p, unsigned v, int order) { \
        volatile unsigned *w = p;                                   \
        (void)order;                                                \
        pthread_mutex_lock(&atomic_lock);                           \
        unsigned old = *w;                                          \
        *w = expr;                                                  \
        pthread_mutex_unlock(&atomic_lock);                         \
        return old;                                                 \
    }                                                               \
    unsigned __atomic_##name##_fetch_4(volatile void *p, unsigned v, int order) { \
        volatile unsigned *w = p;                                   \
        (void)order;                                                \
        pthread_mutex_lock(&atomic_lock);                           \
        unsigned old = *w;                                          \
        *w = expr;                                                  \
        unsigned now = *w;                                          \
        pthread_mutex_unlock(&atomic_lock);                         \
        return now;                                                 \
    }

FETCH_OP(add, old + v)
FETCH_OP(sub, old - v)
FETCH_OP(and, old & v)
FETCH_OP(or, old | v)
FETCH_OP(xor, old ^ v)

unsigned __atomic_exchange_4(volatile void *p, unsigned v, int order) {
    volatile unsigned *w = p;
    (void)order;
    pthread_mutex_lock(&atomic_lock);
    unsigned old = *w;
    *w = v;
    pthread_mutex_unlock(&atomic_lock);
    return old;
}

bool __atomic_compare_exchange_4(volatile void *p, void *expected, unsigned desired,
                                 bool weak, int success, int failure) {
    volatile unsigned *w = p;
    unsigned *e = expected;
    bool same;
    (void)weak, (void)success, (void)failure;
    pthread_mutex_lock(&atomic_lock);
    same = *w == *e;
    if (same)
        *w = desired;
    else
        *e = *w;
    pthread_mutex_unlock(&atomic_lock);
    return same;
}
