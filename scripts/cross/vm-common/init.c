/* The first process of the emulated machines (scripts/cross/arm-system.sh and
 * mips-system.sh). It mounts proc, devtmpfs and tmpfs, does what /orbalune-vm.conf asks
 * and restarts the machine, which ends qemu (-no-reboot). Built static with the target's C
 * compiler, so it sticks to plain POSIX calls that old C libraries have.
 *
 * /orbalune-vm.conf, one "key=value" a line:
 *   mode=suite | mode=run | mode=device
 *   program=PATH       the GoogleTest binary (suite) or the command (run, device)
 *   arg=WORD           run, device: the command's further arguments, in order
 *   cwd=DIR            the working directory
 *   env=NAME=VALUE     the environment, one variable a line
 *   shard=N, shards=N  suite: which tests to run (index modulo shards); the kernel
 *                      command line's orbalune.shard= and orbalune.shards= win
 *   tty=PATH           device: the terminal that becomes the program's controlling
 *                      terminal and standard input, in a session of its own
 *   buttons=PATH       device: a stand-in for the handheld's button device, made as a
 *                      regular file holding a 4-byte word of zeros
 *   control=PATH       device: a serial line carrying "N HEX" lines from the host: each
 *                      word HEX goes into the buttons file at offset 0 (little-endian),
 *                      then "buttons N HEX" is said on the console
 *   report=PATH        device: said present or absent before the start and after the end
 *                      (relative to cwd), one file a line
 *   remove=PATH        device: a device node, or a folder of them, taken away before the
 *                      start (a machine that offers less than its kernel made)
 *
 * Every line for the host starts with "orbalune-vm: "; the output of a failed test, or of
 * the program in device mode, is printed with "  | " before each line so it can never
 * pass for one. */
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/reboot.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <dirent.h>
#include <termios.h>
#include <unistd.h>

#define MARK "orbalune-vm: "

struct buf {
    char *data;
    size_t len, cap;
};

static void buf_add(struct buf *b, const char *p, size_t n) {
    if (b->len + n + 1 > b->cap) {
        size_t cap = b->cap ? b->cap : 4096;
        while (b->len + n + 1 > cap) cap *= 2;
        char *d = realloc(b->data, cap);
        if (d == NULL) return; /* Out of memory: the output is cut, the verdict stands. */
        b->data = d;
        b->cap = cap;
    }
    memcpy(b->data + b->len, p, n);
    b->len += n;
    b->data[b->len] = '\0';
}

static void write_all(int fd, const char *p, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= (size_t)w;
    }
}

/* Console lines go out with write(), never through stdio's buffer, so nothing is lost or
 * doubled around fork(). */
static void say(const char *fmt, ...) {
    char line[1024];
    va_list ap;
    va_start(ap, fmt);
    int n = vsnprintf(line, sizeof line - 1, fmt, ap);
    va_end(ap);
    if (n < 0) return;
    if ((size_t)n > sizeof line - 2) n = sizeof line - 2;
    line[n++] = '\n';
    write_all(1, line, (size_t)n);
}

static const char *signal_name(int sig) {
    static char other[32];
    switch (sig) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGILL: return "SIGILL";
        case SIGFPE: return "SIGFPE";
        case SIGABRT: return "SIGABRT";
        case SIGKILL: return "SIGKILL";
        case SIGTERM: return "SIGTERM";
        case SIGTRAP: return "SIGTRAP";
        case SIGPIPE: return "SIGPIPE";
        case SIGSYS: return "SIGSYS";
        case SIGINT: return "SIGINT";
        case SIGQUIT: return "SIGQUIT";
        case SIGHUP: return "SIGHUP";
        case SIGALRM: return "SIGALRM";
        case SIGXCPU: return "SIGXCPU";
        case SIGXFSZ: return "SIGXFSZ";
    }
    snprintf(other, sizeof other, "signal %d", sig);
    return other;
}

static const char *describe(int status) {
    static char text[64];
    if (WIFSIGNALED(status))
        snprintf(text, sizeof text, "killed by %s", signal_name(WTERMSIG(status)));
    else
        snprintf(text, sizeof text, "exit status %d", WEXITSTATUS(status));
    return text;
}

/* ---- configuration ---- */

static char *mode, *program, *cwd = "/", *tty, *buttons, *control;
static char **args, **envs, **reports, **removals;
static int nargs, nenvs, nreports, nremovals;
static long shard = 0, shards = 1;

static void push(char ***list, int *n, char *word) {
    char **l = realloc(*list, (size_t)(*n + 2) * sizeof *l);
    if (l == NULL) return;
    l[(*n)++] = word;
    l[*n] = NULL;
    *list = l;
}

static char *read_file(const char *path) {
    struct buf b = {0};
    int fd = open(path, O_RDONLY);
    if (fd < 0) return NULL;
    char chunk[4096];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0) buf_add(&b, chunk, (size_t)n);
    close(fd);
    if (b.data == NULL) buf_add(&b, "", 0);
    return b.data;
}

static int read_config(void) {
    char *text = read_file("/orbalune-vm.conf");
    if (text == NULL) {
        say(MARK "no /orbalune-vm.conf in the image");
        return -1;
    }
    for (char *line = strtok(text, "\n"); line != NULL; line = strtok(NULL, "\n")) {
        char *eq = strchr(line, '=');
        if (eq == NULL) continue;
        *eq = '\0';
        char *value = eq + 1;
        if (strcmp(line, "mode") == 0) mode = value;
        else if (strcmp(line, "program") == 0) program = value;
        else if (strcmp(line, "arg") == 0) push(&args, &nargs, value);
        else if (strcmp(line, "cwd") == 0) cwd = value;
        else if (strcmp(line, "env") == 0) push(&envs, &nenvs, value);
        else if (strcmp(line, "shard") == 0) shard = strtol(value, NULL, 10);
        else if (strcmp(line, "shards") == 0) shards = strtol(value, NULL, 10);
        else if (strcmp(line, "tty") == 0) tty = value;
        else if (strcmp(line, "buttons") == 0) buttons = value;
        else if (strcmp(line, "control") == 0) control = value;
        else if (strcmp(line, "report") == 0) push(&reports, &nreports, value);
        else if (strcmp(line, "remove") == 0) push(&removals, &nremovals, value);
    }
    if (envs == NULL) push(&envs, &nenvs, "PATH=/bin:/usr/bin");
    /* Host-given shard on the kernel command line (the same image serves every machine). */
    char *cmdline = read_file("/proc/cmdline");
    if (cmdline != NULL) {
        for (char *w = strtok(cmdline, " \n"); w != NULL; w = strtok(NULL, " \n")) {
            if (strncmp(w, "orbalune.shard=", 15) == 0) shard = strtol(w + 15, NULL, 10);
            else if (strncmp(w, "orbalune.shards=", 16) == 0) shards = strtol(w + 16, NULL, 10);
        }
    }
    if (shards < 1 || shard < 0 || shard >= shards) {
        say(MARK "bad shard %ld of %ld", shard, shards);
        return -1;
    }
    return 0;
}

/* ---- child processes ---- */

static int wake[2]; /* SIGCHLD writes here, so poll() sees a child end. */

static void on_child(int sig) {
    (void)sig;
    int saved = errno;
    if (write(wake[1], "", 1) < 0) {} /* Full: a wake-up is pending anyway. */
    errno = saved;
}

static void setup_signals(void) {
    if (pipe(wake) != 0) return;
    fcntl(wake[0], F_SETFL, O_NONBLOCK);
    fcntl(wake[1], F_SETFL, O_NONBLOCK);
    fcntl(wake[0], F_SETFD, FD_CLOEXEC);
    fcntl(wake[1], F_SETFD, FD_CLOEXEC);
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_child;
    sa.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigaction(SIGCHLD, &sa, NULL);
}

/* Reaps every ended child (init also inherits orphans); returns 1 once PID has ended. */
static int reap(pid_t pid, int *status) {
    int ended = 0, st;
    pid_t w;
    while ((w = waitpid(-1, &st, WNOHANG)) > 0)
        if (w == pid) {
            *status = st;
            ended = 1;
        }
    return ended;
}

/* Starts ARGV in CWD with the configured environment; OUT (or -1 for the console) becomes
 * its standard output and error. Without TERMINAL it runs in a process group of its own
 * with no input; with it, in a session of its own whose controlling terminal and standard
 * input TERMINAL is, as a login or a launcher starts a program. */
static pid_t start(char *const argv[], int out, const char *terminal) {
    pid_t pid = fork();
    if (pid == 0) {
        int in;
        if (terminal != NULL) {
            setsid();
            /* A session leader without a terminal gets the first one it opens. */
            in = open(terminal, O_RDWR);
            if (in < 0 || ioctl(in, TIOCSCTTY, 0) != 0) {
                say(MARK "cannot take %s as the controlling terminal: %s", terminal, strerror(errno));
                _exit(126);
            }
        } else {
            setpgid(0, 0);
            in = open("/dev/null", O_RDONLY);
        }
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
            close(out);
        }
        if (in > 0) {
            dup2(in, 0);
            close(in);
        }
        if (chdir(cwd) != 0) {
            say(MARK "cannot enter %s: %s", cwd, strerror(errno));
            _exit(126);
        }
        execve(argv[0], argv, envs);
        say(MARK "cannot start %s: %s", argv[0], strerror(errno));
        _exit(127);
    }
    /* Both sides set the group, so it is set whichever runs first; a session leader has
     * its group already (and setsid() would fail in a group made for it). */
    if (pid > 0 && terminal == NULL) setpgid(pid, pid);
    return pid;
}

/* Where a stream's bytes go as they come: SINK(bytes, count, DATA). */
struct feed {
    int fd;
    void (*sink)(const char *p, size_t n, void *data);
    void *data;
};

/* Reads what the feed has into its sink; returns 0 at its end. */
static int take(const struct feed *f) {
    char chunk[4096];
    ssize_t n = read(f->fd, chunk, sizeof chunk);
    if (n > 0) {
        f->sink(chunk, (size_t)n, f->data);
        return 1;
    }
    return n < 0 && (errno == EINTR || errno == EAGAIN);
}

/* Waits until PID has ended and the output feed OUT (its pipe, or fd -1) is closed; while
 * PID runs, the feed SIDE (fd -1: none) is read as well. Once PID has ended its process
 * group is killed: what it left running would hold the pipe open. Returns its wait
 * status, or -1. */
static int supervise(pid_t pid, const struct feed *out, const struct feed *side) {
    int status = -1, ended = pid < 0, out_open = out->fd >= 0;
    while (!ended || out_open) {
        struct pollfd fds[3] = {{wake[0], POLLIN, 0}, {out_open ? out->fd : -1, POLLIN, 0},
                                {!ended ? side->fd : -1, POLLIN, 0}};
        if (poll(fds, 3, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (read(wake[0], drain, sizeof drain) > 0) {}
        }
        if (!ended && reap(pid, &status)) {
            ended = 1;
            kill(-pid, SIGKILL);
        }
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) out_open = take(out);
        if (fds[2].revents & POLLIN) take(side);
    }
    return status;
}

static const struct feed no_feed = {-1, NULL, NULL};

/* Starts ARGV (see start) with its output into a pipe that SINK reads, and supervises
 * it with SIDE; returns its wait status or -1. */
static int run_fed(char *const argv[], const char *terminal, void (*sink)(const char *, size_t, void *),
                   void *data, const struct feed *side) {
    int p[2];
    if (pipe(p) != 0) return -1;
    fcntl(p[0], F_SETFD, FD_CLOEXEC);
    pid_t pid = start(argv, p[1], terminal);
    close(p[1]);
    struct feed out = {p[0], sink, data};
    int status = supervise(pid, &out, side);
    close(p[0]);
    return status;
}

static void to_buf(const char *p, size_t n, void *data) {
    buf_add(data, p, n);
}

/* Runs ARGV to its end, its output into OUT; returns its wait status or -1. */
static int run_captured(char *const argv[], struct buf *out) {
    return run_fed(argv, NULL, to_buf, out, &no_feed);
}

/* ---- suite mode ---- */

static void print_indented(const struct buf *b) {
    if (b->len == 0) return;
    struct buf o = {0};
    const char *p = b->data, *end = b->data + b->len;
    while (p < end) {
        const char *nl = memchr(p, '\n', (size_t)(end - p));
        const char *stop = nl ? nl : end;
        buf_add(&o, "  | ", 4);
        buf_add(&o, p, (size_t)(stop - p));
        buf_add(&o, "\n", 1);
        p = nl ? nl + 1 : end;
    }
    write_all(1, o.data, o.len);
    free(o.data);
}

/* Parses --gtest_list_tests: "Suite." lines, then "  Name" lines (either may carry a
 * "  # ..." comment about its parameter). */
static int list_tests(char ***names) {
    char *argv[] = {program, "--gtest_list_tests", NULL};
    struct buf out = {0};
    int status = run_captured(argv, &out);
    if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        say(MARK "listing the tests failed (%s):", status < 0 ? "not started" : describe(status));
        print_indented(&out);
        return -1;
    }
    int n = 0;
    char suite[512] = "";
    for (char *line = out.data ? strtok(out.data, "\n") : NULL; line != NULL; line = strtok(NULL, "\n")) {
        char *hash = strstr(line, "  #");
        if (hash != NULL) *hash = '\0';
        size_t len = strlen(line);
        while (len > 0 && (line[len - 1] == ' ' || line[len - 1] == '\r')) line[--len] = '\0';
        if (len == 0) continue;
        if (line[0] != ' ') {
            if (line[len - 1] == '.' && len < sizeof suite) strcpy(suite, line);
            else suite[0] = '\0';
        } else if (suite[0] != '\0') {
            const char *name = line;
            while (*name == ' ') name++;
            char *full = malloc(strlen(suite) + strlen(name) + 1);
            if (full == NULL) return -1;
            strcpy(full, suite);
            strcat(full, name);
            push(names, &n, full);
        }
    }
    return n;
}

static int contains_line_start(const struct buf *b, const char *prefix, const char *name) {
    if (b->data == NULL) return 0;
    size_t plen = strlen(prefix), nlen = strlen(name);
    for (const char *p = b->data; p != NULL && *p; p = strchr(p, '\n'), p = p ? p + 1 : NULL) {
        if (strncmp(p, prefix, plen) == 0 && strncmp(p + plen, name, nlen) == 0 &&
            (p[plen + nlen] == ' ' || p[plen + nlen] == '\n' || p[plen + nlen] == '\0'))
            return 1;
    }
    return 0;
}

static void suite_mode(void) {
    char **names = NULL;
    int listed = list_tests(&names);
    int passed = 0, failed = 0, skipped = 0;
    say(MARK "shard %ld of %ld, %d tests listed", shard, shards, listed < 0 ? 0 : listed);
    for (int i = 0; i < listed; i++) {
        if (i % shards != shard) continue;
        char *filter = malloc(strlen(names[i]) + 16);
        if (filter == NULL) break;
        sprintf(filter, "--gtest_filter=%s", names[i]);
        char *argv[] = {program, filter, NULL};
        struct buf out = {0};
        say(MARK "run %s", names[i]);
        int status = run_captured(argv, &out);
        int ok_exit = status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ok_exit && contains_line_start(&out, "[       OK ] ", names[i])) {
            passed++;
            say(MARK "PASSED %s", names[i]);
        } else if (ok_exit && (contains_line_start(&out, "[  SKIPPED ] ", names[i]) ||
                               strstr(names[i], "DISABLED_") != NULL)) {
            skipped++;
            say(MARK "SKIPPED %s", names[i]);
        } else {
            failed++;
            say(MARK "FAILED %s (%s)", names[i],
                status < 0 ? "not started" : ok_exit ? "no OK line" : describe(status));
            print_indented(&out);
        }
        free(out.data);
        free(filter);
    }
    say(MARK "summary shard %ld of %ld: %d passed, %d failed, %d skipped of %d listed", shard, shards,
        passed, failed, skipped, listed < 0 ? 0 : listed);
}

/* ---- run mode ---- */

/* The configured program with its arguments. */
static char **command(void) {
    char **argv = NULL;
    int n = 0;
    push(&argv, &n, program);
    for (int i = 0; i < nargs; i++) push(&argv, &n, args[i]);
    return argv;
}

static void say_exit(int status) {
    if (status < 0) say(MARK "exit not started");
    else if (WIFSIGNALED(status)) say(MARK "exit signal %d %s", WTERMSIG(status), signal_name(WTERMSIG(status)));
    else say(MARK "exit status %d", WEXITSTATUS(status));
}

static void run_mode(void) {
    say(MARK "start %s", program);
    say_exit(supervise(start(command(), -1, NULL), &no_feed, &no_feed));
}

/* ---- device mode ---- */

/* Says, for each report file, whether it is there (WHEN: before or after). */
static void report_files(const char *when) {
    for (int i = 0; i < nreports; i++) {
        char path[1024];
        struct stat st;
        if (reports[i][0] == '/') snprintf(path, sizeof path, "%s", reports[i]);
        else snprintf(path, sizeof path, "%s/%s", cwd, reports[i]);
        say(MARK "file %s %s %s", reports[i], when, stat(path, &st) == 0 ? "present" : "absent");
    }
}

static int by_name(const void *a, const void *b) {
    return strcmp(*(char *const *)a, *(char *const *)b);
}

/* Says HEAD and the N WORDS after it on one line. */
static void say_words(const char *head, char *const *words, int n) {
    struct buf line = {0};
    buf_add(&line, "", 0);
    for (int i = 0; i < n; i++) {
        buf_add(&line, " ", 1);
        buf_add(&line, words[i], strlen(words[i]));
    }
    say(MARK "%s%s", head, line.data);
    free(line.data);
}

/* Names the entries of DIR (none if it is missing) on one line, so the host sees which
 * devices the program finds (and which, like a mouse, it does not). */
static void list_devices(const char *dir) {
    char **names = NULL;
    int n = 0;
    DIR *d = opendir(dir);
    if (d != NULL) {
        struct dirent *e;
        while ((e = readdir(d)) != NULL)
            if (e->d_name[0] != '.') push(&names, &n, strdup(e->d_name));
        closedir(d);
    }
    if (n > 0) qsort(names, (size_t)n, sizeof *names, by_name);
    char head[256];
    snprintf(head, sizeof head, "devices %s:", dir);
    say_words(head, names, n);
    for (int i = 0; i < n; i++) free(names[i]);
    free(names);
}

/* The stand-in for the button device: a word of zeros, nothing pressed. */
static int make_buttons(void) {
    int fd = open(buttons, O_RDWR | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) {
        say(MARK "cannot make %s: %s", buttons, strerror(errno));
        return -1;
    }
    write_all(fd, "\0\0\0\0", 4);
    return fd;
}

/* A serial line in raw mode: bytes as they come, no echo. */
static int open_control(void) {
    int fd = open(control, O_RDWR | O_NOCTTY);
    if (fd < 0) {
        say(MARK "cannot open %s: %s", control, strerror(errno));
        return -1;
    }
    struct termios t;
    if (tcgetattr(fd, &t) == 0) {
        t.c_iflag = 0;
        t.c_oflag = 0;
        t.c_lflag = 0;
        t.c_cflag = (t.c_cflag & ~(tcflag_t)(CSIZE | PARENB)) | CS8 | CREAD | CLOCAL;
        t.c_cc[VMIN] = 1;
        t.c_cc[VTIME] = 0;
        tcsetattr(fd, TCSANOW, &t);
    }
    return fd;
}

/* One control line "N HEX": the word goes into the buttons file, then the host is told. */
static void control_line(int gpio, char *line) {
    char *number = strtok(line, " \r"), *hex = strtok(NULL, " \r"), *end = NULL;
    unsigned long word = hex ? strtoul(hex, &end, 16) : 0;
    if (number == NULL || hex == NULL || *end != '\0' || gpio < 0) {
        say(MARK "control: cannot use the line");
        return;
    }
    unsigned char b[4] = {(unsigned char)word, (unsigned char)(word >> 8),
                          (unsigned char)(word >> 16), (unsigned char)(word >> 24)};
    /* The program reads from offset 0 every time, as the real device needs no seek. */
    if (lseek(gpio, 0, SEEK_SET) != 0 || write(gpio, b, 4) != 4) {
        say(MARK "control: cannot write %s: %s", buttons, strerror(errno));
        return;
    }
    say(MARK "buttons %s %s", number, hex);
}

/* A stream read line by line: each complete line (without its newline) goes to LINE. */
struct lines {
    struct buf pending;
    void (*line)(char *line, void *data);
    void *data;
};

static void to_lines(const char *p, size_t n, void *data) {
    struct lines *l = data;
    buf_add(&l->pending, p, n);
    size_t used = 0;
    char *nl;
    while ((nl = memchr(l->pending.data + used, '\n', l->pending.len - used)) != NULL) {
        *nl = '\0';
        l->line(l->pending.data + used, l->data);
        used = (size_t)(nl - l->pending.data) + 1;
    }
    memmove(l->pending.data, l->pending.data + used, l->pending.len - used);
    l->pending.len -= used;
    l->pending.data[l->pending.len] = '\0';
}

static void program_line(char *line, void *data) {
    (void)data;
    say("  | %s", line);
}

static void control_sink(char *line, void *data) {
    control_line(*(int *)data, line);
}

/* Takes PATH away: a node, or a folder of nodes (one level deep, as devtmpfs makes them). */
static void remove_path(const char *path) {
    DIR *d = opendir(path);
    if (d != NULL) {
        struct dirent *e;
        char entry[512];
        while ((e = readdir(d)) != NULL) {
            if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
            snprintf(entry, sizeof entry, "%s/%s", path, e->d_name);
            if (unlink(entry) != 0) say(MARK "cannot remove %s: %s", entry, strerror(errno));
        }
        closedir(d);
        if (rmdir(path) != 0) say(MARK "cannot remove %s: %s", path, strerror(errno));
    } else if (unlink(path) != 0) {
        say(MARK "cannot remove %s: %s", path, strerror(errno));
    }
}

static void device_mode(void) {
    int gpio = -1, ctl = -1;
    for (int i = 0; i < nremovals; i++) remove_path(removals[i]);
    if (buttons != NULL && (gpio = make_buttons()) < 0) return;
    if (control != NULL && (ctl = open_control()) < 0) return;
    list_devices("/dev");
    list_devices("/dev/input");
    list_devices("/dev/snd");
    report_files("before");
    say_words("environment", envs, nenvs);

    if (ctl >= 0) fcntl(ctl, F_SETFD, FD_CLOEXEC);
    if (gpio >= 0) fcntl(gpio, F_SETFD, FD_CLOEXEC);
    struct lines out = {{0}, program_line, NULL}, in = {{0}, control_sink, &gpio};
    struct feed words = {ctl, to_lines, &in};
    say(MARK "start %s", program);
    int status = run_fed(command(), tty, to_lines, &out, &words);
    if (out.pending.len > 0) say("  | %s", out.pending.data);
    report_files("after");
    say_exit(status);
}

/* ---- start-up ---- */

static int dir_is_empty(const char *path) {
    DIR *d = opendir(path);
    if (d == NULL) return 1;
    struct dirent *e;
    int empty = 1;
    while ((e = readdir(d)) != NULL)
        if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) empty = 0;
    closedir(d);
    return empty;
}

static void mount_one(const char *what, const char *where, const char *type) {
    mkdir(where, 0755);
    if (mount(what, where, type, 0, NULL) != 0 && errno != EBUSY)
        say(MARK "mounting %s on %s failed: %s", type, where, strerror(errno));
}

int main(void) {
    mount_one("proc", "/proc", "proc");
    mount_one("devtmpfs", "/dev", "devtmpfs");
    /* Without /dev/console in the image the kernel gave no standard descriptors. */
    if (fcntl(1, F_GETFD) < 0) {
        int fd = open("/dev/console", O_RDWR);
        if (fd >= 0) {
            dup2(fd, 0);
            dup2(fd, 1);
            dup2(fd, 2);
            if (fd > 2) close(fd);
        }
    }
    /* Files placed under /tmp in the image (a source tree there) would be hidden by a new
     * tmpfs; the initramfs root is writable memory already, so /tmp serves as it is. */
    if (dir_is_empty("/tmp")) mount_one("tmpfs", "/tmp", "tmpfs");
    chmod("/tmp", 01777);
    setup_signals();

    if (read_config() == 0) {
        if (mode != NULL && strcmp(mode, "suite") == 0) suite_mode();
        else if (mode != NULL && strcmp(mode, "run") == 0) run_mode();
        else if (mode != NULL && strcmp(mode, "device") == 0) device_mode();
        else say(MARK "unknown mode %s", mode ? mode : "(none)");
    }
    sync();
    reboot(RB_AUTOBOOT);
    say(MARK "restart failed: %s", strerror(errno));
    for (;;) pause(); /* Init must not end: that would be a kernel panic. */
}
