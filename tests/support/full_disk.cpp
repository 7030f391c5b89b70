/*
 * Puts a shim VFS in front of SQLite's default one, so that writes which grow a file fail once a
 * set number of bytes is used up. The constructor copies the default VFS, swaps in xOpen and
 * registers the copy as the default; xOpen then gives each opened file the method table kMethods,
 * whose entries mostly pass the call on to the real file. xWrite does the counting, charging
 * growth against left, which the files share.
 */
#include "support/full_disk.h"

#include <sqlite3.h>

namespace ls::test {
namespace {

// The disk's room, shared by every file it opens.
long long left = 0;
sqlite3_vfs* real = nullptr;
sqlite3_vfs shim;

// SQLite sees base and hands its address back to each method; since base comes first, in() can
// cast that pointer to File and reach the real file.
struct File {
    sqlite3_file base;
    sqlite3_file* inner; // the real VFS's file, in the bytes after this one
};
sqlite3_file* in(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->inner;
}

int xClose(sqlite3_file* f) {
    return in(f)->pMethods->xClose(in(f));
}
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return in(f)->pMethods->xRead(in(f), b, n, o);
}
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    sqlite3_int64 size = 0;
    in(f)->pMethods->xFileSize(in(f), &size);
    // Charges just the bytes past the present end: with size 4096, a 4096-byte write at offset
    // 4096 grows the file by 4096, while one at offset 0 grows it by 0 and passes even when left
    // is 0.
    long long growth = o + n > size ? o + n - size : 0;
    if (growth > left) return SQLITE_FULL;
    left -= growth;
    return in(f)->pMethods->xWrite(in(f), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) {
    return in(f)->pMethods->xTruncate(in(f), s);
}
int xSync(sqlite3_file* f, int flags) {
    return in(f)->pMethods->xSync(in(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* s) {
    return in(f)->pMethods->xFileSize(in(f), s);
}
int xLock(sqlite3_file* f, int l) {
    return in(f)->pMethods->xLock(in(f), l);
}
int xUnlock(sqlite3_file* f, int l) {
    return in(f)->pMethods->xUnlock(in(f), l);
}
int xCheckReservedLock(sqlite3_file* f, int* r) {
    return in(f)->pMethods->xCheckReservedLock(in(f), r);
}
int xFileControl(sqlite3_file* f, int op, void* a) {
    return in(f)->pMethods->xFileControl(in(f), op, a);
}
int xSectorSize(sqlite3_file* f) {
    return in(f)->pMethods->xSectorSize(in(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return in(f)->pMethods->xDeviceCharacteristics(in(f));
}
int xShmMap(sqlite3_file* f, int p, int s, int e, void volatile** m) {
    return in(f)->pMethods->xShmMap(in(f), p, s, e, m);
}
int xShmLock(sqlite3_file* f, int o, int n, int fl) {
    return in(f)->pMethods->xShmLock(in(f), o, n, fl);
}
void xShmBarrier(sqlite3_file* f) {
    in(f)->pMethods->xShmBarrier(in(f));
}
int xShmUnmap(sqlite3_file* f, int d) {
    return in(f)->pMethods->xShmUnmap(in(f), d);
}
// No memory-mapped pages: every read goes through xRead.
int xFetch(sqlite3_file*, sqlite3_int64, int, void** p) {
    *p = nullptr;
    return SQLITE_OK;
}
int xUnfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
}

const sqlite3_io_methods kMethods = {3,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     xShmMap,
                                     xShmLock,
                                     xShmBarrier,
                                     xShmUnmap,
                                     xFetch,
                                     xUnfetch};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
    auto* file = reinterpret_cast<File*>(f);
    file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
    int rc = real->xOpen(real, name, file->inner, flags, out);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so this must be set
    // or null just as the inner file's is.
    file->base.pMethods = file->inner->pMethods ? &kMethods : nullptr;
    return rc;
}

} // namespace

FullDisk::FullDisk(long long bytes) {
    left = bytes;
    // The lookup has to come before the shim is registered, or real would name the shim itself.
    real = sqlite3_vfs_find(nullptr);
    // The copy keeps the real VFS's other entries, such as those for deleting files and resolving
    // paths.
    shim = *real;
    shim.zName = "ls-full-disk";
    // SQLite allocates szOsFile bytes per open file: room for File, then for the real VFS's own
    // struct, where inner points.
    shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    shim.xOpen = xOpen;
    sqlite3_vfs_register(&shim, 1);
}

FullDisk::~FullDisk() {
    sqlite3_vfs_unregister(&shim);
}

void FullDisk::setLeft(long long bytes) {
    left = bytes;
}

} // namespace ls::test
