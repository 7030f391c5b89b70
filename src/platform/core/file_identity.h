// What a path names, asked before the file is opened. The game reads and
// writes regular files only: a folder reads as endless bytes and a FIFO
// blocks the open. Two paths name the same file when device and inode agree,
// whatever their names.
#pragma once

#include <optional>
#include <string>

#include <sys/types.h>

namespace ls {

// True when the path exists and is not a regular file (a folder, a FIFO, a
// device, a socket). A path that does not exist yet is not.
bool existsButNotRegular(const std::string& path);

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    // A file not made yet is its folder (device and inode) and its name there.
    std::string name;
    bool operator==(const FileIdentity&) const = default;
};

// The file a path names, links followed; for one not made yet, the file an
// open would create.
FileIdentity fileIdentity(const std::string& path);

// Whether the path names a file inside the folder `dir` or below it.
bool insideFolder(const std::string& path, const std::string& dir);

} // namespace ls
