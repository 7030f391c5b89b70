// FullDisk: while it lives, SQLite databases opened in this process sit on a
// disk with `bytes` left: a write that would grow a file past what is left
// fails as on a full disk (SQLITE_FULL); writes inside a file's present
// size still succeed. No mount and no preloaded library, so it behaves the
// same for root and for anyone else.
#pragma once

namespace ls::test {

class FullDisk {
public:
    explicit FullDisk(long long bytes = 0);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    void setLeft(long long bytes);
};

} // namespace ls::test
