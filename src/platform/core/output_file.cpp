/*
 * Writes text or bytes through C stdio and turns the first failure into one logged error. The
 * failed state then stays set, so later writes and flushes return false at once until open()
 * starts another file.
 */
#include "platform/core/output_file.h"

#include <cerrno>
#include <cstring>

#include "platform/core/log.h"

namespace ls {

OutputFile::~OutputFile() {
    close();
}

bool OutputFile::open(const std::string& what, const std::string& path) {
    close();
    what_ = what;
    path_ = path;
    failed_ = false;
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

bool OutputFile::fail() {
    if (failed_) return false;
    // Set first: the message may come back here, through the trace.
    failed_ = true;
    // Read errno before logging, as the logger's own calls may change it.
    std::string why = std::strerror(errno);
    Log::error(what_ + " " + path_ + ": cannot be written (" + why + "); the file is incomplete");
    return false;
}

bool OutputFile::write(std::string_view bytes) {
    if (!file_ || failed_) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return fail();
    return true;
}

bool OutputFile::flush() {
    if (!file_ || failed_) return false;
    return std::fflush(file_) == 0 || fail();
}

bool OutputFile::close() {
    if (!file_) return !failed_;
    std::FILE* f = file_;
    // Buffered bytes may meet a full disk only here; after an earlier failure the flush is
    // skipped.
    bool flushed = failed_ || std::fflush(f) == 0;
    if (!flushed) fail();
    file_ = nullptr;
    if (std::fclose(f) != 0) fail();
    return !failed_;
}

} // namespace ls
