// A file the game writes besides the store: the trace, a recording, a
// screenshot. A write that fails (a full disk, a file size limit) is said
// once, naming the file; the file takes no more writes after it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace ls {

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();
    // `what` names the file in messages ("trace", "recording", "screenshot").
    bool open(const std::string& what, const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    // False once any write has failed.
    bool write(std::string_view bytes);
    bool flush();
    // False when any write failed, or the last ones did on closing.
    bool close();
    bool failed() const { return failed_; }

private:
    bool fail();
    std::FILE* file_ = nullptr;
    std::string what_, path_;
    bool failed_ = false;
};

} // namespace ls
