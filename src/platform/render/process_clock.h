// How long this process has been running, from its start (exec) where the
// system says, so cold-start figures include loading the program itself.
#pragma once

namespace ls {

// Seconds since the process started; since the first call where the start
// time cannot be read.
double secondsSinceProcessStart();

} // namespace ls
