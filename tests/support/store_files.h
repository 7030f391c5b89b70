// Files of the preference store as tests make and inspect them from
// outside the game.
#pragma once

#include <string>

namespace ls::test {

// Every byte of a file ("" when there is none).
std::string fileBytes(const std::string& path);
// Runs SQL on a database file, as another program would; fails the test
// when SQLite refuses it.
void runSql(const std::string& path, const std::string& sql);

} // namespace ls::test
