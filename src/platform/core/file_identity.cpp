/*
 * Identifies files by device and inode through stat, so links and different spellings of a path
 * compare equal. fileIdentity falls back to folder plus name, then to a bare path, as less of the
 * path exists. insideFolder climbs the parents, comparing each with the folder.
 */
#include "platform/core/file_identity.h"

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace ls {
namespace fs = std::filesystem;

bool existsButNotRegular(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

FileIdentity fileIdentity(const std::string& path) {
    fs::path p = path;
    // A dangling link is opened through: the file made is its target's.
    for (int hops = 0; hops < 16; ++hops) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0) return {st.st_dev, st.st_ino, ""};
        std::error_code ec;
        if (!fs::is_symlink(p, ec)) break;
        fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        // A relative target counts from the link's own folder: a/link pointing to b.json gives
        // a/b.json.
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    // A bare file name has no parent path, so the current folder stands in.
    fs::path folder = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return {st.st_dev, st.st_ino, p.filename().string()};
    // Neither file nor folder yet: the name is all there is to compare.
    std::error_code ec;
    return {0, 0, fs::weakly_canonical(fs::absolute(p, ec), ec).string()};
}

bool insideFolder(const std::string& path, const std::string& dir) {
    struct stat d {};
    if (::stat(dir.c_str(), &d) != 0 || !S_ISDIR(d.st_mode)) return false;
    std::error_code ec;
    // Starting at the parent means the folder does not count as inside itself.
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec).parent_path();
    for (int up = 0; up < 256 && !p.empty(); ++up, p = p.parent_path()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0 && st.st_dev == d.st_dev && st.st_ino == d.st_ino)
            return true;
        if (p == p.root_path()) break;
    }
    return false;
}

} // namespace ls
