/*
 * Stores one program binary per file as magic, key size, key, format, binary size, checksum and
 * binary, in that order. The write side builds the whole record in memory before moving it into
 * place; the read side walks the same fields and fills its output only after every check has
 * passed. A layout change has to be made on both sides together.
 */
#include "platform/render/program_cache.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace ls::ProgramCache {
namespace {

// Eight raw bytes without a terminator, hence the use of sizeof; changing them turns every
// existing file into a miss.
constexpr char kMagic[8] = {'L', 'S', 'P', 'R', 'O', 'G', '1', '\n'};

// Used for both file names and checksums, so altering it orphans the files already stored.
uint64_t fnv1a(const void* data, size_t n) {
    uint64_t h = 0xcbf29ce484222325ull;
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// Appends the value's bytes in the machine's own order; the T named at the call fixes the field's
// width, which take must match.
template <class T> void put(std::string& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Reads a T at `at`, moving past it; false past the end.
template <class T> bool take(const std::string& in, size_t& at, T& v) {
    // Callers keep `at` within the string, so this subtraction cannot wrap.
    if (in.size() - at < sizeof v) return false;
    std::memcpy(&v, in.data() + at, sizeof v);
    at += sizeof v;
    return true;
}

} // namespace

std::string defaultFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // An empty variable counts as unset.
    std::string base = xdg && *xdg ? xdg : std::string(home && *home ? home : ".") + "/.cache";
    return base + "/laststanding/programs";
}

std::string pathFor(const std::string& folder, const std::string& key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin",
                  static_cast<unsigned long long>(fnv1a(key.data(), key.size())));
    return folder + "/" + name;
}

bool read(const std::string& path, const std::string& key, Entry& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::string in((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    size_t at = 0;
    if (in.size() < sizeof kMagic || std::memcmp(in.data(), kMagic, sizeof kMagic) != 0)
        return false;
    at = sizeof kMagic;
    uint64_t keySize = 0, binarySize = 0, sum = 0;
    uint32_t format = 0;
    // The length is checked before the key is compared or skipped. With a 100-byte key, the key
    // spans bytes 16 to 115 and the binary starts at 136.
    if (!take(in, at, keySize) || keySize != key.size() || in.size() - at < keySize ||
        in.compare(at, keySize, key) != 0)
        return false;
    at += keySize;
    if (!take(in, at, format) || !take(in, at, binarySize) || !take(in, at, sum)) return false;
    // Exactly the binary's bytes follow: a shorter file was cut off, a longer
    // one is not ours.
    if (binarySize == 0 || in.size() - at != binarySize) return false;
    if (fnv1a(in.data() + at, binarySize) != sum) return false;
    out.format = format;
    out.binary.assign(in.begin() + static_cast<long>(at), in.end());
    return true;
}

bool write(const std::string& path, const std::string& key, const Entry& e) {
    std::error_code ec;
    // The error is not tested here: without the folder, the write below fails.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string out(kMagic, sizeof kMagic);
    put<uint64_t>(out, key.size());
    out += key;
    put<uint32_t>(out, e.format);
    put<uint64_t>(out, e.binary.size());
    put<uint64_t>(out, fnv1a(e.binary.data(), e.binary.size()));
    out.append(reinterpret_cast<const char*>(e.binary.data()), e.binary.size());
    // Two games starting at once each write their own temporary file.
    std::string tmp = path + ".tmp" + std::to_string(getpid());
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f.write(out.data(), static_cast<std::streamsize>(out.size()))) {
            f.close();
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    // Saved first, because the remove below overwrites `ec`.
    const bool moved = !ec;
    if (!moved) std::filesystem::remove(tmp, ec);
    return moved;
}

} // namespace ls::ProgramCache
