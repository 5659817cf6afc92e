/* The first process of the ARM test machine (scripts/cross/arm-system.sh). It mounts
 * proc, devtmpfs and tmpfs, does what /orbalune-vm.conf asks and restarts the machine,
 * which ends qemu (-no-reboot). Built static with the target's C compiler, so it sticks to
 * plain POSIX calls that old C libraries have.
 *
 * /orbalune-vm.conf, one "key=value" a line:
 *   mode=suite | mode=run
 *   program=PATH       the GoogleTest binary (suite) or the command (run)
 *   arg=WORD           run: the command's further arguments, in order
 *   cwd=DIR            the working directory
 *   env=NAME=VALUE     the environment, one variable a line
 *   shard=N, shards=N  suite: which tests to run (index modulo shards); the kernel
 *                      command line's orbalune.shard= and orbalune.shards= win
 *
 * Every line for the host starts with "orbalune-vm: "; the output of a failed test is
 * printed with "  | " before each line so it can never pass for one. */
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/reboot.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <dirent.h>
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

static char *mode, *program, *cwd = "/";
static char **args, **envs;
static int nargs, nenvs;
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

/* Starts ARGV in CWD with the configured environment, in a process group of its own;
 * OUT (or -1 for the console) becomes its standard output and error. */
static pid_t start(char *const argv[], int out) {
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
            close(out);
        }
        int null = open("/dev/null", O_RDONLY);
        if (null > 0) {
            dup2(null, 0);
            close(null);
        }
        if (chdir(cwd) != 0) {
            say(MARK "cannot enter %s: %s", cwd, strerror(errno));
            _exit(126);
        }
        execve(argv[0], argv, envs);
        say(MARK "cannot start %s: %s", argv[0], strerror(errno));
        _exit(127);
    }
    if (pid > 0) setpgid(pid, pid);
    return pid;
}

/* Runs ARGV to its end, its output into OUT; returns its wait status or -1. */
static int run_captured(char *const argv[], struct buf *out) {
    int p[2];
    if (pipe(p) != 0) return -1;
    fcntl(p[0], F_SETFD, FD_CLOEXEC);
    pid_t pid = start(argv, p[1]);
    close(p[1]);
    if (pid < 0) {
        close(p[0]);
        return -1;
    }
    int status = -1, ended = 0, open_ = 1;
    while (!ended || open_) {
        struct pollfd fds[2] = {{wake[0], POLLIN, 0}, {p[0], POLLIN, 0}};
        if (poll(fds, open_ ? 2 : 1, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (read(wake[0], drain, sizeof drain) > 0) {}
        }
        if (!ended && reap(pid, &status)) {
            ended = 1;
            /* What the test left running (the game it started) would hold the pipe open. */
            kill(-pid, SIGKILL);
        }
        if (open_ && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            char chunk[4096];
            ssize_t n = read(p[0], chunk, sizeof chunk);
            if (n > 0) buf_add(out, chunk, (size_t)n);
            else if (n == 0 || errno != EINTR) open_ = 0;
        }
    }
    close(p[0]);
    return status;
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

static void run_mode(void) {
    char **argv = NULL;
    int n = 0;
    push(&argv, &n, program);
    for (int i = 0; i < nargs; i++) push(&argv, &n, args[i]);
    say(MARK "start %s", program);
    pid_t pid = start(argv, -1);
    int status = -1;
    if (pid > 0) {
        while (!reap(pid, &status)) {
            char drain[64];
            struct pollfd fd = {wake[0], POLLIN, 0};
            if (poll(&fd, 1, -1) > 0)
                while (read(wake[0], drain, sizeof drain) > 0) {}
        }
        kill(-pid, SIGKILL);
    }
    if (status < 0) say(MARK "exit not started");
    else if (WIFSIGNALED(status)) say(MARK "exit signal %d %s", WTERMSIG(status), signal_name(WTERMSIG(status)));
    else say(MARK "exit status %d", WEXITSTATUS(status));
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
        else say(MARK "unknown mode %s", mode ? mode : "(none)");
    }
    sync();
    reboot(RB_AUTOBOOT);
    say(MARK "restart failed: %s", strerror(errno));
    for (;;) pause(); /* Init must not end: that would be a kernel panic. */
}
