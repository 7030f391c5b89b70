// The files a run writes (--trace, --record, --screenshot and a script's
// screenshots) are checked before anything is opened for writing: each must
// be a regular file or not exist yet, and none may be a file the run reads
// (the store and its -wal and -shm, the script, the settings, the assets)
// or another output. Files are told apart by device and inode.
#pragma once

#include <string>

#include "platform/app/engine_options.h"

namespace ls {

// "" when `path` may be written as the output `flag`, else why not.
std::string outputRefusal(const EngineOptions& options, const std::string& flag,
                          const std::string& path);
// The same for every output flag of the run; false with `error` at the first refused.
bool checkOutputs(const EngineOptions& options, std::string& error);

} // namespace ls
