/* Checks the devices of the emulated MIPS machine (mips-system.sh) from inside, for the
 * host to compare with what it sees from outside: the device nodes, the framebuffer's
 * mode (and what a request for 320x240x16 makes of it), four coloured quarters drawn on
 * it, the keys that reach a virtual terminal in MEDIUMRAW mode, and a tone played through
 * the OSS emulation. Built static with the target's C compiler.
 *
 * Every line for the host starts with "orbalune-probe: ". The order is fixed:
 *   node PATH present|absent           one line per node of interest
 *   fb found|request|now|id ...        the mode found, what became of a request for
 *                                      320x240x16, the mode then and the fixed facts
 *   drawn RRGGBB RRGGBB RRGGBB RRGGBB  the quarters (top left, top right, bottom left,
 *                                      bottom right) as the 8-bit colours they stand for
 *   keys ready                         the terminal reads raw keys: the host may send them
 *   key CODE down|up                   each key event (Linux key codes), until Q is let go
 *   tone HZ RATE FRAMES                the tone was written and drained
 *   done
 * A line "orbalune-probe: error ..." says what failed; the program then ends with 1. */
#include <errno.h>
#include <fcntl.h>
#include <linux/fb.h>
#include <linux/kd.h>
#include <linux/soundcard.h>
#include <linux/vt.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#define MARK "orbalune-probe: "

/* One line for the host; stdout is line-buffered, so it goes out at once. */
static void say(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vprintf(fmt, ap);
    va_end(ap);
    putchar('\n');
}

static int fail(const char *what) {
    say(MARK "error %s: %s", what, strerror(errno));
    return 1;
}

static const char *const nodes[] = {
    "/dev/fb0", "/dev/tty0", "/dev/tty1", "/dev/tty2", "/dev/console",
    "/dev/dsp", "/dev/snd/controlC0", "/dev/snd/pcmC0D0p", "/dev/snd/timer",
    "/dev/input/mice", "/dev/input/mouse0", "/dev/psaux", "/dev/input/event0",
};

static void print_mode(const char *when, const struct fb_var_screeninfo *v) {
    say(MARK "fb %s %ux%u %u bit, virtual %ux%u, red %u/%u green %u/%u blue %u/%u", when,
        v->xres, v->yres, v->bits_per_pixel, v->xres_virtual, v->yres_virtual,
        v->red.offset, v->red.length, v->green.offset, v->green.length,
        v->blue.offset, v->blue.length);
}

/* One 8-bit colour in the framebuffer's pixel format. */
static uint32_t pixel(const struct fb_var_screeninfo *v, uint32_t rgb) {
    uint32_t r = rgb >> 16 & 255, g = rgb >> 8 & 255, b = rgb & 255;
    return (r >> (8 - v->red.length)) << v->red.offset |
           (g >> (8 - v->green.length)) << v->green.offset |
           (b >> (8 - v->blue.length)) << v->blue.offset;
}

static int draw(int tty) {
    int fb = open("/dev/fb0", O_RDWR);
    if (fb < 0) return fail("open /dev/fb0");
    struct fb_var_screeninfo v;
    struct fb_fix_screeninfo f;
    if (ioctl(fb, FBIOGET_VSCREENINFO, &v) < 0) return fail("FBIOGET_VSCREENINFO");
    print_mode("found", &v);
    /* What SDL asks for the game's 320x240x16. */
    v.xres = v.xres_virtual = 320;
    v.yres = v.yres_virtual = 240;
    v.bits_per_pixel = 16;
    v.activate = FB_ACTIVATE_NOW;
    if (ioctl(fb, FBIOPUT_VSCREENINFO, &v) < 0) say(MARK "fb request 320x240x16 refused (%s)", strerror(errno));
    else say(MARK "fb request 320x240x16 accepted");
    if (ioctl(fb, FBIOGET_VSCREENINFO, &v) < 0) return fail("FBIOGET_VSCREENINFO");
    if (ioctl(fb, FBIOGET_FSCREENINFO, &f) < 0) return fail("FBIOGET_FSCREENINFO");
    print_mode("now", &v);
    say(MARK "fb id %.16s, line %u bytes, memory %u bytes, visual %u", f.id, f.line_length, f.smem_len, f.visual);
    if (v.bits_per_pixel != 16 && v.bits_per_pixel != 32) {
        errno = EINVAL;
        return fail("depth");
    }

    /* The console must not draw its cursor over the picture. */
    if (ioctl(tty, KDSETMODE, KD_GRAPHICS) < 0) return fail("KDSETMODE");
    uint8_t *mem = mmap(NULL, f.smem_len, PROT_READ | PROT_WRITE, MAP_SHARED, fb, 0);
    if (mem == MAP_FAILED) return fail("mmap /dev/fb0");
    static const uint32_t quarter[4] = {0xff0000, 0x00ff00, 0x0000ff, 0xffffff};
    for (unsigned y = 0; y < v.yres; y++) {
        uint8_t *row = mem + (size_t)(y + v.yoffset) * f.line_length + (size_t)v.xoffset * v.bits_per_pixel / 8;
        for (unsigned x = 0; x < v.xres; x++) {
            uint32_t p = pixel(&v, quarter[(y >= v.yres / 2) * 2 + (x >= v.xres / 2)]);
            if (v.bits_per_pixel == 16) ((uint16_t *)row)[x] = (uint16_t)p;
            else ((uint32_t *)row)[x] = p;
        }
    }
    munmap(mem, f.smem_len);
    close(fb);
    say(MARK "drawn %06x %06x %06x %06x", quarter[0], quarter[1], quarter[2], quarter[3]);
    return 0;
}

/* Reads MEDIUMRAW key codes from TTY, as SDL's framebuffer driver does, until Q is let go. */
static int read_keys(int tty) {
    struct termios saved, raw;
    if (tcgetattr(tty, &saved) < 0) return fail("tcgetattr");
    raw = saved;
    raw.c_lflag &= ~(unsigned)(ICANON | ECHO | ISIG);
    raw.c_iflag &= ~(unsigned)(ISTRIP | IGNCR | ICRNL | INLCR | IXOFF | IXON);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(tty, TCSAFLUSH, &raw) < 0) return fail("tcsetattr");
    if (ioctl(tty, KDSKBMODE, K_MEDIUMRAW) < 0) return fail("KDSKBMODE");
    say(MARK "keys ready");
    unsigned char c;
    ssize_t n;
    while ((n = read(tty, &c, 1)) == 1 || (n < 0 && errno == EINTR)) {
        if (n != 1) continue;
        /* Codes above 127 come as three bytes; the keys checked here are all below. */
        say(MARK "key %u %s", c & 0x7fu, c & 0x80 ? "up" : "down");
        if (c == (0x80 | 16)) break; /* KEY_Q let go */
    }
    if (n <= 0) return fail("read tty");
    ioctl(tty, KDSKBMODE, K_XLATE);
    tcsetattr(tty, TCSAFLUSH, &saved);
    ioctl(tty, KDSETMODE, KD_TEXT);
    return 0;
}

/* One second of a 440 Hz sine, 16-bit mono, through /dev/dsp. */
static int tone(void) {
    enum { HZ = 440 };
    int dsp = open("/dev/dsp", O_WRONLY);
    if (dsp < 0) return fail("open /dev/dsp");
    int fmt = AFMT_S16_LE, channels = 1, rate = 22050;
    if (ioctl(dsp, SNDCTL_DSP_SETFMT, &fmt) < 0 || fmt != AFMT_S16_LE) return fail("SNDCTL_DSP_SETFMT");
    if (ioctl(dsp, SNDCTL_DSP_CHANNELS, &channels) < 0 || channels != 1) return fail("SNDCTL_DSP_CHANNELS");
    if (ioctl(dsp, SNDCTL_DSP_SPEED, &rate) < 0) return fail("SNDCTL_DSP_SPEED");
    size_t frames = (size_t)rate;
    int16_t *buf = malloc(frames * sizeof *buf);
    if (buf == NULL) return fail("malloc");
    /* A sine from a quarter-wave table by integer steps: no floating point, so the
     * 4Kc build needs neither an FPU nor its emulation here. */
    static const int16_t q[65] = {
        0, 804, 1607, 2410, 3211, 4011, 4807, 5601, 6392, 7179, 7961, 8739, 9511, 10278, 11038,
        11792, 12539, 13278, 14009, 14732, 15446, 16150, 16845, 17530, 18204, 18867, 19519,
        20159, 20787, 21402, 22004, 22594, 23169, 23731, 24278, 24811, 25329, 25831, 26318,
        26789, 27244, 27683, 28105, 28510, 28897, 29268, 29621, 29955, 30272, 30571, 30851,
        31113, 31356, 31580, 31785, 31970, 32137, 32284, 32412, 32520, 32609, 32678, 32727,
        32757, 32767};
    for (size_t i = 0; i < frames; i++) {
        unsigned phase = (unsigned)((uint64_t)i * HZ * 256 / (unsigned)rate % 256); /* 256 a turn */
        unsigned k = phase % 128;
        int16_t s = q[k <= 64 ? k : 128 - k];
        buf[i] = (int16_t)((phase < 128 ? s : -s) / 2);
    }
    const char *p = (const char *)buf;
    size_t left = frames * sizeof *buf;
    while (left > 0) {
        ssize_t w = write(dsp, p, left);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return fail("write /dev/dsp");
        p += w;
        left -= (size_t)w;
    }
    if (ioctl(dsp, SNDCTL_DSP_SYNC, 0) < 0) return fail("SNDCTL_DSP_SYNC");
    close(dsp);
    free(buf);
    say(MARK "tone %d %d %u", HZ, rate, (unsigned)frames);
    return 0;
}

int main(void) {
    setvbuf(stdout, NULL, _IOLBF, 0);
    for (size_t i = 0; i < sizeof nodes / sizeof nodes[0]; i++) {
        struct stat st;
        say(MARK "node %s %s", nodes[i], stat(nodes[i], &st) == 0 ? "present" : "absent");
    }
    /* tty1 is the virtual terminal in front after boot: the keyboard's keys go there. */
    int tty = open("/dev/tty1", O_RDWR | O_NOCTTY);
    if (tty < 0) return fail("open /dev/tty1");
    if (draw(tty) != 0 || read_keys(tty) != 0 || tone() != 0) return 1;
    say(MARK "done");
    return 0;
}
