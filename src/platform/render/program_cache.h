// ProgramCache: linked GL programs kept on disk as the driver's own binary
// (glGetProgramBinary), so a second start links from the file instead of
// compiling. One file per program, named by a hash of its key: the driver's
// vendor, renderer and version and the program's full source. The file
// holds the key itself and a checksum of the binary, so a driver update, a
// changed shader, a hash collision or a torn or corrupt file is a miss,
// never a wrong program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ls::ProgramCache {

struct Entry {
    uint32_t format = 0; // the driver's binary format
    std::vector<uint8_t> binary;
};

// $XDG_CACHE_HOME/laststanding/programs, else ~/.cache/laststanding/programs.
std::string defaultFolder();
// The file that holds `key` in `folder`.
std::string pathFor(const std::string& folder, const std::string& key);
// The entry stored for `key`, if the file holds exactly that key and an
// intact binary; false for a missing, truncated, corrupt or foreign file.
bool read(const std::string& path, const std::string& key, Entry& out);
// Writes through a temporary file and a rename: a reader sees the old file
// or the new one, never half of it. False when it could not be written.
bool write(const std::string& path, const std::string& key, const Entry& e);

} // namespace ls::ProgramCache
