/*
 * insn-count: a qemu TCG plugin (interface version 1, qemu 7.2) that counts the guest
 * instructions a run executes. Build it with the host's compiler and load it into
 * qemu-user or qemu-system:
 *
 *   gcc -O2 -shared -fPIC -o libinsn-count.so tools/count/insn-count.c -lpthread
 *   qemu-mipsel -plugin ./libinsn-count.so,out=count.txt PROGRAM ...
 *
 * Options (key=value, comma separated after the file name):
 *   below=ADDR       count only instructions at addresses below ADDR (0xc0000000 leaves
 *                    a Linux guest's kernel out in qemu-system)
 *   out=FILE         where the counts go at exit (default: standard error)
 *   mark=ADDR        each time the instruction at ADDR runs, the totals so far are noted:
 *                    a program calls a marker function around what it wants counted
 *                    (up to 16 addresses)
 *   vcpus=on         totals per vCPU as well (in qemu-user one vCPU is one guest thread)
 *   blocks=FILE      executions of every translated block, one section per stretch
 *                    between marker hits, for attributing counts to functions
 *   region=FROM-TO   code in [FROM, TO) is charged to its caller (up to 64 ranges): the
 *                    blocks file then also tells, per block that entered the region and
 *                    the block it entered at, how often and how many instructions the
 *                    region ran for it
 * vcpus and region call back into the plugin for every block, which is slower.
 *
 * Output: "total N"; with vcpus=on "vcpu I N" per vCPU; then per marker hit in order
 * "mark K ADDR N [V...]", with N the total at that moment and V the vCPUs' totals then.
 * The blocks file holds sections headed "window K" (K marker hits before it), each with
 * "block VADDR INSNS EXECUTIONS" and "call VADDR ENTRY CALLS INSNS" lines.
 *
 * The total is one counter added to inline without atomics: exact while one guest thread
 * runs, which is how the measured stretches are run.
 */
#include <inttypes.h>
#include <pthread.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* ---- the part of qemu's plugin interface (version 1, as in qemu 7.2) used here ---- */

typedef uint64_t qemu_plugin_id_t;
struct qemu_info_t;
struct qemu_plugin_tb;
struct qemu_plugin_insn;

enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS, QEMU_PLUGIN_CB_R_REGS, QEMU_PLUGIN_CB_RW_REGS };
enum qemu_plugin_op { QEMU_PLUGIN_INLINE_ADD_U64 };

typedef void (*qemu_plugin_udata_cb_t)(qemu_plugin_id_t id, void *userdata);
typedef void (*qemu_plugin_vcpu_udata_cb_t)(unsigned int vcpu_index, void *userdata);
typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t id, struct qemu_plugin_tb *tb);

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
void qemu_plugin_register_vcpu_tb_exec_cb(struct qemu_plugin_tb *tb, qemu_plugin_vcpu_udata_cb_t cb,
                                          enum qemu_plugin_cb_flags flags, void *userdata);
void qemu_plugin_register_vcpu_tb_exec_inline(struct qemu_plugin_tb *tb, enum qemu_plugin_op op,
                                              void *ptr, uint64_t imm);
void qemu_plugin_register_vcpu_insn_exec_cb(struct qemu_plugin_insn *insn,
                                            qemu_plugin_vcpu_udata_cb_t cb,
                                            enum qemu_plugin_cb_flags flags, void *userdata);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb *tb);
uint64_t qemu_plugin_tb_vaddr(const struct qemu_plugin_tb *tb);
struct qemu_plugin_insn *qemu_plugin_tb_get_insn(const struct qemu_plugin_tb *tb, size_t idx);
uint64_t qemu_plugin_insn_vaddr(const struct qemu_plugin_insn *insn);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, qemu_plugin_udata_cb_t cb, void *userdata);

__attribute__((visibility("default"))) int qemu_plugin_version = 1;

/* ---- state ---- */

#define MAX_MARKS 16
#define MAX_HITS 64
#define MAX_VCPUS 64
#define MAX_RANGES 64
/* Blocks that called into the region; a power of two. */
#define CALLER_SLOTS 8192

/* One translation of a block; a block translated again gets a second record. */
struct block {
    uint64_t vaddr;
    uint64_t insns;      /* counted instructions in it */
    uint64_t execs;      /* added to inline */
    uint64_t execs_seen; /* execs when the last section was written */
    bool in_region;
};

struct hit {
    int mark;
    uint64_t total;
    uint64_t vcpus[MAX_VCPUS];
};

/* A block outside the region and the region block it entered at. */
struct caller {
    uint64_t vaddr, entry; /* vaddr 0: a free slot */
    uint64_t calls, insns;
};

struct range {
    uint64_t from, to;
};

static uint64_t below = UINT64_MAX;
static uint64_t marks[MAX_MARKS];
static int n_marks;
static struct range ranges[MAX_RANGES];
static int n_ranges;
static bool per_vcpu;
static char *out_path;
static FILE *blocks_file;

static uint64_t total;
static uint64_t vcpu_total[MAX_VCPUS];
static unsigned int n_vcpus;

/* Marker hits in order. Only the measured guest thread runs while a marker is hit. */
static struct hit hits[MAX_HITS];
static int n_hits;

/* Every block record, for the blocks file; appended to by translating threads. */
static struct block **blocks;
static size_t n_blocks, blocks_room;
static int windows_written;
static pthread_mutex_t blocks_lock = PTHREAD_MUTEX_INITIALIZER;

/* Per vCPU: the block that ran last, and where the region was last entered from and at. */
static const struct block *last_block[MAX_VCPUS];
static uint64_t region_caller[MAX_VCPUS], region_entry[MAX_VCPUS];
static struct caller callers[CALLER_SLOTS];
static uint64_t callers_dropped;
static pthread_mutex_t callers_lock = PTHREAD_MUTEX_INITIALIZER;

/* ---- counting ---- */

static bool in_region(uint64_t at)
{
    for (int i = 0; i < n_ranges; i++)
        if (at >= ranges[i].from && at < ranges[i].to) return true;
    return false;
}

static struct caller *caller_slot(uint64_t vaddr, uint64_t entry)
{
    for (uint64_t i = 0; i < CALLER_SLOTS; i++) {
        struct caller *c = &callers[(vaddr / 4 + entry / 4 * 31 + i) & (CALLER_SLOTS - 1)];
        if (c->vaddr == vaddr && c->entry == entry) return c;
        if (c->vaddr == 0) {
            c->vaddr = vaddr;
            c->entry = entry;
            return c;
        }
    }
    return NULL;
}

/* Charges a region block to the block that entered the region. */
static void charge_region(unsigned int vcpu, const struct block *b)
{
    const struct block *last = last_block[vcpu];
    const bool entered = last != NULL && !last->in_region;
    if (entered) {
        region_caller[vcpu] = last->vaddr;
        region_entry[vcpu] = b->vaddr;
    }
    if (region_caller[vcpu] == 0) return;
    pthread_mutex_lock(&callers_lock);
    struct caller *c = caller_slot(region_caller[vcpu], region_entry[vcpu]);
    if (c != NULL) {
        c->calls += entered;
        c->insns += b->insns;
    } else {
        callers_dropped += b->insns;
    }
    pthread_mutex_unlock(&callers_lock);
}

static void block_exec(unsigned int vcpu, void *data)
{
    const struct block *b = data;
    if (vcpu >= MAX_VCPUS) return;
    vcpu_total[vcpu] += b->insns;
    if (vcpu >= n_vcpus) n_vcpus = vcpu + 1;
    if (b->in_region) charge_region(vcpu, b);
    last_block[vcpu] = b;
}

/* Writes what ran since the last section as one section. */
static void write_window(void)
{
    if (blocks_file == NULL) return;
    pthread_mutex_lock(&blocks_lock);
    fprintf(blocks_file, "window %d\n", windows_written++);
    for (size_t i = 0; i < n_blocks; i++) {
        struct block *b = blocks[i];
        const uint64_t execs = b->execs;
        if (execs != b->execs_seen)
            fprintf(blocks_file, "block %" PRIx64 " %" PRIu64 " %" PRIu64 "\n", b->vaddr,
                    b->insns, execs - b->execs_seen);
        b->execs_seen = execs;
    }
    pthread_mutex_unlock(&blocks_lock);
    pthread_mutex_lock(&callers_lock);
    for (int i = 0; i < CALLER_SLOTS; i++) {
        struct caller *c = &callers[i];
        if (c->insns != 0)
            fprintf(blocks_file, "call %" PRIx64 " %" PRIx64 " %" PRIu64 " %" PRIu64 "\n",
                    c->vaddr, c->entry, c->calls, c->insns);
        c->calls = c->insns = 0;
    }
    if (callers_dropped != 0)
        fprintf(blocks_file, "call 0 0 0 %" PRIu64 "\n", callers_dropped);
    callers_dropped = 0;
    pthread_mutex_unlock(&callers_lock);
}

static void mark_hit(unsigned int vcpu, void *mark)
{
    (void)vcpu;
    if (n_hits < MAX_HITS) {
        struct hit *h = &hits[n_hits++];
        h->mark = (int)(uintptr_t)mark;
        h->total = total;
        memcpy(h->vcpus, vcpu_total, sizeof h->vcpus);
    }
    write_window();
}

static void translate(qemu_plugin_id_t id, struct qemu_plugin_tb *tb)
{
    (void)id;
    const size_t n = qemu_plugin_tb_n_insns(tb);
    uint64_t counted = 0;
    for (size_t i = 0; i < n; i++) {
        struct qemu_plugin_insn *insn = qemu_plugin_tb_get_insn(tb, i);
        const uint64_t at = qemu_plugin_insn_vaddr(insn);
        if (at >= below) continue;
        counted++;
        for (int m = 0; m < n_marks; m++)
            if (at == marks[m])
                qemu_plugin_register_vcpu_insn_exec_cb(insn, mark_hit, QEMU_PLUGIN_CB_NO_REGS,
                                                       (void *)(uintptr_t)m);
    }
    if (counted == 0) return;
    qemu_plugin_register_vcpu_tb_exec_inline(tb, QEMU_PLUGIN_INLINE_ADD_U64, &total, counted);
    if (!per_vcpu && n_ranges == 0 && blocks_file == NULL) return;

    struct block *b = calloc(1, sizeof *b);
    if (b == NULL) return;
    b->vaddr = qemu_plugin_tb_vaddr(tb);
    b->insns = counted;
    b->in_region = in_region(b->vaddr);
    if (per_vcpu || n_ranges > 0)
        qemu_plugin_register_vcpu_tb_exec_cb(tb, block_exec, QEMU_PLUGIN_CB_NO_REGS, b);
    if (blocks_file == NULL) return;
    pthread_mutex_lock(&blocks_lock);
    if (n_blocks == blocks_room) {
        struct block **more = realloc(blocks, (blocks_room * 2 + 4096) * sizeof *blocks);
        if (more != NULL) {
            blocks = more;
            blocks_room = blocks_room * 2 + 4096;
        }
    }
    if (n_blocks < blocks_room) {
        blocks[n_blocks++] = b;
        qemu_plugin_register_vcpu_tb_exec_inline(tb, QEMU_PLUGIN_INLINE_ADD_U64, &b->execs, 1);
    }
    pthread_mutex_unlock(&blocks_lock);
}

/* ---- results ---- */

static void at_exit(qemu_plugin_id_t id, void *userdata)
{
    (void)id;
    (void)userdata;
    FILE *f = out_path != NULL ? fopen(out_path, "w") : stderr;
    if (f == NULL) {
        fprintf(stderr, "insn-count: cannot write %s\n", out_path);
        f = stderr;
    }
    fprintf(f, "total %" PRIu64 "\n", total);
    for (unsigned int v = 0; v < n_vcpus; v++)
        fprintf(f, "vcpu %u %" PRIu64 "\n", v, vcpu_total[v]);
    for (int i = 0; i < n_hits; i++) {
        fprintf(f, "mark %d 0x%" PRIx64 " %" PRIu64, hits[i].mark, marks[hits[i].mark],
                hits[i].total);
        for (unsigned int v = 0; v < n_vcpus; v++) fprintf(f, " %" PRIu64, hits[i].vcpus[v]);
        fputc('\n', f);
    }
    if (f != stderr) fclose(f);
    write_window();
    if (blocks_file != NULL) fclose(blocks_file);
}

static bool parse_address(const char *text, uint64_t *value)
{
    char *end;
    *value = strtoull(text, &end, 0);
    return *text != '\0' && *end == '\0';
}

static bool parse_range(const char *text, struct range *r)
{
    char *end;
    r->from = strtoull(text, &end, 0);
    return end != text && *end == '-' && parse_address(end + 1, &r->to) && r->from < r->to;
}

static bool option(const char *arg)
{
    const char *eq = strchr(arg, '=');
    if (eq == NULL) return false;
    const char *val = eq + 1;
    const size_t len = (size_t)(eq - arg);
#define KEY(name) (len == sizeof(name) - 1 && strncmp(arg, name, len) == 0)
    if (KEY("below")) return parse_address(val, &below);
    if (KEY("mark")) return n_marks < MAX_MARKS && parse_address(val, &marks[n_marks++]);
    if (KEY("region")) return n_ranges < MAX_RANGES && parse_range(val, &ranges[n_ranges++]);
    if (KEY("out")) return (out_path = strdup(val)) != NULL;
    if (KEY("blocks")) return (blocks_file = fopen(val, "w")) != NULL;
    if (KEY("vcpus")) {
        per_vcpu = strcmp(val, "on") == 0;
        return per_vcpu || strcmp(val, "off") == 0;
    }
#undef KEY
    return false;
}

__attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id,
                                                               const struct qemu_info_t *info,
                                                               int argc, char **argv)
{
    (void)info;
    for (int i = 0; i < argc; i++) {
        if (!option(argv[i])) {
            fprintf(stderr, "insn-count: bad option '%s'\n", argv[i]);
            return -1;
        }
    }
    qemu_plugin_register_vcpu_tb_trans_cb(id, translate);
    qemu_plugin_register_atexit_cb(id, at_exit, NULL);
    return 0;
}
