// libplanner.so loads on glibc 2.17 and later (aarch64's first glibc; armhf:
// GLIBC_2.4, its first), although Debian's toolchain links against a newer
// one. The C++ runtime and libgcc are linked in statically, and what they and
// the library's own code ask of the C library under a version newer than that
// floor is routed here (the linker's --wrap, listed in library/CMakeLists.txt)
// and bound to the oldest entry point that does the same. Every such entry point
// is still in today's glibc, so the library loads there as well.
// tools/library_symbols.sh checks that no newer version is left.

#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#define PLANNER_GLIBC_FLOOR "GLIBC_2.2.5"
#elif defined(__aarch64__)
#define PLANNER_GLIBC_FLOOR "GLIBC_2.17"
#elif defined(__arm__)
#define PLANNER_GLIBC_FLOOR "GLIBC_2.4"
#else
#error "libplanner.so: no glibc floor known for this architecture"
#endif

// Binds a function declared here under name to glibc's symbol at the floor.
#define PLANNER_BIND_OLD(name, symbol) \
    __asm__(".symver " #name ", " #symbol "@" PLANNER_GLIBC_FLOOR)

extern "C" {

// stat, fstat and lstat are functions of their own from glibc 2.33 on; before,
// the header inlined them as calls to __xstat, __fxstat and __lxstat with the
// layout version of struct stat, which glibc keeps for the programs built so.
// That version is _STAT_VER of the old <sys/stat.h>, the struct stat of this
// build on each architecture.
#if defined(__x86_64__)
constexpr int kStatLayout = 1;  // _STAT_VER_LINUX
#elif defined(__aarch64__)
constexpr int kStatLayout = 0;  // _STAT_VER_KERNEL
#else
constexpr int kStatLayout = 3;  // _STAT_VER_LINUX (32-bit struct stat)
#endif
int planner_old_xstat(int layout, const char* name, struct stat* st);
int planner_old_fxstat(int layout, int fd, struct stat* st);
int planner_old_lxstat(int layout, const char* name, struct stat* st);
PLANNER_BIND_OLD(planner_old_xstat, __xstat);
PLANNER_BIND_OLD(planner_old_fxstat, __fxstat);
PLANNER_BIND_OLD(planner_old_lxstat, __lxstat);

int __wrap_stat(const char* name, struct stat* st) {
    return planner_old_xstat(kStatLayout, name, st);
}
int __wrap_fstat(int fd, struct stat* st) {
    return planner_old_fxstat(kStatLayout, fd, st);
}
int __wrap_lstat(const char* name, struct stat* st) {
    return planner_old_lxstat(kStatLayout, name, st);
}

// The C++ runtime's once-only initialisation and thread keys moved from
// libpthread into libc in glibc 2.34, under a new version; the old one is in
// libpthread.so.0 before 2.34 (which the library therefore needs) and in libc
// after.
int planner_old_pthread_once(pthread_once_t* once, void (*init)());
int planner_old_pthread_key_create(pthread_key_t* key, void (*destroy)(void*));
PLANNER_BIND_OLD(planner_old_pthread_once, pthread_once);
PLANNER_BIND_OLD(planner_old_pthread_key_create, __pthread_key_create);

int __wrap_pthread_once(pthread_once_t* once, void (*init)()) {
    return planner_old_pthread_once(once, init);
}
int __wrap___pthread_key_create(pthread_key_t* key, void (*destroy)(void*)) {
    return planner_old_pthread_key_create(key, destroy);
}

// glibc 2.32 tells whether the process has only ever had one thread, so that
// the C++ runtime may count references without atomic instructions. Without
// it the runtime must take the process for threaded: always atomic, as it was
// before.
char __wrap___libc_single_threaded = 0;

#if defined(__x86_64__)
// memcpy@GLIBC_2.14 is the one that may copy in any order; memmove, at the
// floor, does what any correct caller of memcpy asks.
void* __wrap_memcpy(void* to, const void* from, size_t size) {
    return memmove(to, from, size);
}
#endif

#ifdef DLFO_STRUCT_HAS_EH_DBASE
// The unwinder of a libgcc built on glibc 2.35 or later finds the frame tables
// of the object that holds an address with _dl_find_object, and has no other
// way; before 2.35, it walked the loaded objects, as this does. The unwinder
// reads the frame table header (dlfo_eh_frame) alone; the link map is left
// null.
namespace {
struct ObjectSearch {
    uintptr_t address;
    dl_find_object* found;
};

int find_object(dl_phdr_info* info, size_t, void* data) {
    auto* search = static_cast<ObjectSearch*>(data);
    uintptr_t start = UINTPTR_MAX, end = 0;
    bool holds = false;
    const ElfW(Phdr)* frame_header = nullptr;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type == PT_GNU_EH_FRAME) frame_header = &segment;
        if (segment.p_type != PT_LOAD) continue;
        uintptr_t from = info->dlpi_addr + segment.p_vaddr, to = from + segment.p_memsz;
        if (from < start) start = from;
        if (to > end) end = to;
        if (search->address >= from && search->address < to) holds = true;
    }
    if (!holds) return 0;
    std::memset(search->found, 0, sizeof *search->found);
    search->found->dlfo_map_start = reinterpret_cast<void*>(start);
    search->found->dlfo_map_end = reinterpret_cast<void*>(end);
    if (frame_header)
        search->found->dlfo_eh_frame =
            reinterpret_cast<void*>(info->dlpi_addr + frame_header->p_vaddr);
    return 1;
}
}  // namespace

int __wrap__dl_find_object(void* address, dl_find_object* found) {
    ObjectSearch search{reinterpret_cast<uintptr_t>(address), found};
    return dl_iterate_phdr(find_object, &search) ? 0 : -1;
}
#endif
}
