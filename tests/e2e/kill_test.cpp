// The kill harness: the game is killed at every disk sync of every path that
// writes progress (a first run, a shop run, a won challenge, the settings
// panel, the review quota and a progress reset), and the store it leaves
// must be whole, hold every write the trace saw commit, and keep each
// action's writes together.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sqlite3.h>
#include <sys/wait.h>

#include "support/run_binary.h"
#include "support/store_files.h"

namespace ls::test {
namespace kill_test {
namespace fs = std::filesystem;
using Store = std::map<std::string, nlohmann::json>;

// What one run under the shim left behind. The status stays -1 when the shell did not exit
// normally, and syncs stays 0 when the count file could not be read.
struct Killed {
    int status = -1;
    bool killed = false;
    std::vector<nlohmann::json> prefsLines; // the trace's prefs lines, in order
    long syncs = 0;
};

// One run of the game with the shim preloaded; killAt 0 counts the syncs.
Killed runWithShim(const std::string& dir, const std::string& args, long killAt) {
    std::string trace = dir + "/trace.jsonl", count = dir + "/syncs";
    // A run killed before it writes these files would otherwise be judged by the lines and the
    // count of the run before it.
    fs::remove(trace);
    fs::remove(count);
    // The sanitizer runtime would insist on being loaded before the shim.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The caller's own sanitizer options are kept and the added one stands last. The quotes let
    // paths with spaces through the shell; `args` goes in as it is, so the scenarios quote their
    // own paths.
    std::string cmd = "ASAN_OPTIONS='" + std::string(asan ? asan : "") +
                      ":verify_asan_link_order=0' LD_PRELOAD='" LS_KILL_SHIM "' LS_KILL_AT_SYNC=" +
                      std::to_string(killAt) + " LS_SYNC_COUNT_FILE='" + count +
                      "' LASTSTANDING_ASSETS='" LS_SOURCE_DIR "/assets' '" LS_BINARY "' " + args +
                      " --prefs '" + dir + "/p.db' --trace '" + trace + "' >/dev/null 2>&1";
    // std::system returns a wait status, so the exit code has to be taken out with the W macros. A
    // game ended by SIGKILL, signal 9, shows up as the shell's code 128 + 9 = 137.
    int st = std::system(cmd.c_str());
    Killed k;
    k.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    k.killed = WIFEXITED(st) && WEXITSTATUS(st) == 128 + SIGKILL; // as the shell reports it
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        // A kill can cut the last line short. Parsing without exceptions turns such a line into a
        // discarded value, which is no object and is skipped.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("k", "") == "prefs") k.prefsLines.push_back(j);
    }
    std::ifstream(count) >> k.syncs;
    return k;
}

// The prefs table as the game would read it, after SQLite's own recovery;
// "" in `integrity` when the check passes.
Store readStore(const std::string& path, std::string& integrity) {
    // The error text is set before opening and replaced by the check's own first row, so a file
    // that cannot be opened or checked does not pass for a whole one.
    Store out;
    sqlite3* db = nullptr;
    integrity = "cannot open";
    // Opened for writing because recovery may have to change the file, but without the create
    // flag: a missing store is then an error and not a new empty one.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed as
        // well.
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    // A failed prepare leaves the statement null. The step is then skipped, `integrity` keeps its
    // text, and finalizing null does nothing.
    if (st && sqlite3_step(st) == SQLITE_ROW)
        integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (integrity == "ok") integrity.clear();
    sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The stored value's own type decides, not the table's type column, so that integers and
        // floats come back as JSON numbers and can be compared with the traced values.
        switch (sqlite3_column_type(st, 1)) {
        case SQLITE_INTEGER:
            out[key] = sqlite3_column_int64(st, 1);
            break;
        case SQLITE_FLOAT:
            out[key] = sqlite3_column_double(st, 1);
            break;
        default:
            out[key] = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Replays one traced line on a copy of the store. Operations other than these three, such as a
// read, leave it as it was.
void applyLine(Store& s, const nlohmann::json& line) {
    if (line.value("failed", false)) return; // not kept
    const std::string op = line["op"];
    if (op == "set") s[line["key"]] = line["value"];
    if (op == "delete") s.erase(line["key"].get<std::string>());
    if (op == "deleteAll") s.clear();
}

// With equal sizes, finding every key of `a` in `b` proves that the key sets are the same, so no
// second pass over `b` is needed. Numbers are compared as doubles, which makes a stored 1 equal to
// a traced 1.0, while a string "1" stays different from the number.
bool sameValues(const Store& a, const Store& b) {
    if (a.size() != b.size()) return false;
    for (auto& [k, v] : a) {
        auto it = b.find(k);
        if (it == b.end()) return false;
        bool equal = v.is_number() && it->second.is_number()
                         ? v.get<double>() == it->second.get<double>()
                         : v == it->second;
        if (!equal) return false;
    }
    return true;
}

// The 17 keys that a first run must write as one unit: a store holding only some of them counts as
// a fault.
const char* const kFirstRunKeys[] = {
    "count",       "coin",      "level", "playerCounter", "live",  "firsttime",
    "pourcentage", "activSkin", "skin0", "skin1",         "skin2", "skin3",
    "skin4",       "skin5",     "skin6", "skin7",         "skin8"};
// The shop's prices, character by character (the menu scene's carPrice).
const int kPrices[] = {0, 50, 100, 150, 200, 250, 300, 400, 500};

// One way of writing progress. `prepare` runs once, `wholeRun` judges the run that is not killed,
// and `check` runs for the stores left by the kills. `check` reports by filling `fault` and leaves
// it empty when the store is good, so the caller can put the number of the sync in front of the
// message.
struct Scenario {
    const char* name;
    std::string args;
    // Fills base.db (or leaves none: a fresh install).
    std::function<void(const std::string& dir)> prepare;
    // What the whole run must show, so the kills cut into real work.
    std::function<void(const Store& before, const Store& after)> wholeRun;
    // What must hold of any store a kill leaves.
    std::function<void(const Store& before, const Store& left, std::string& fault)> check;
};

// A store after its first run, then the given values (SQL literals; a
// quoted one is a string, anything else an int).
void firstRunStore(const std::string& dir, const std::map<std::string, std::string>& values) {
    // The game itself creates the store, so that the table and the keys are as it writes them, and
    // the wanted values are put over them afterwards.
    RunResult r = runGame("--headless --frames 10 --prefs '" + dir + "/base.db'", false);
    ASSERT_EQ(r.status, 0) << r.output;
    // For {"coin", "1000"} this inserts type 0 and value 1000, for {"cNumber", "'456'"} type 2 and
    // the string 456. A key the first run has already written takes the conflict branch, which
    // replaces both its type and its value.
    for (auto& [key, value] : values)
        runSql(dir + "/base.db", "INSERT INTO prefs(key, type, value) VALUES('" + key + "', " +
                                     (value[0] == '\'' ? "2" : "0") + ", " + value +
                                     ") ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                                     "value = excluded.value");
}

// An absent key counts as no coins, so a store without it can be compared like the others.
int coinsOf(const Store& s) {
    auto it = s.find("coin");
    return it == s.end() ? 0 : it->second.get<int>();
}

// A key's value as text, "-" when absent.
std::string valueOf(const Store& s, const std::string& key) {
    // A number is printed as a double, so 1 becomes "1.000000" whether it was stored as an integer
    // or a float, and values to compare with must be built with std::to_string on a double. A
    // string keeps the quotes of its JSON form.
    auto it = s.find(key);
    if (it == s.end()) return "-";
    return it->second.is_number() ? std::to_string(it->second.get<double>()) : it->second.dump();
}

// The reset's keys and what it writes; the progress before it differs in
// every one of them.
const std::map<std::string, std::string> kResetValues = {
    {"count", "1"},     {"coin", "0"},  {"pourcentage", "0"}, {"live", "0"},  {"level", "0"},
    {"activSkin", "0"}, {"skin1", "0"}, {"skin2", "0"},       {"skin3", "0"}, {"skin4", "0"},
    {"skin5", "0"},     {"skin6", "0"}, {"skin7", "0"},       {"skin8", "0"}};
// Each key of the reset has another value here, since a key equal in both tables would count as
// old and as reset at once. The last two entries are not among the reset's keys.
const std::map<std::string, std::string> kProgress = {
    {"count", "7"}, {"coin", "1000"},   {"pourcentage", "40"}, {"live", "2"},
    {"level", "5"}, {"activSkin", "3"}, {"skin1", "1"},        {"skin2", "1"},
    {"skin3", "1"}, {"skin4", "1"},     {"skin5", "1"},        {"skin6", "1"},
    {"skin7", "1"}, {"skin8", "1"},     {"cNumber", "'456'"},  {"Best(soccer)", "12"}};

// The four settings as the panel saves them, in the order the script
// changes them: effects off, music off, the battery saver on.
std::string settingsOf(const Store& s) {
    // Each value is followed by a space, the last one too, so the strings compared with this must
    // end in one. An absent setting shows as "-".
    std::string out;
    for (const char* k :
         {"settings.effects", "settings.music", "settings.volume", "settings.batterySaver"})
        out += valueOf(s, k) + " ";
    return out;
}

// The lambdas capture nothing and get the directory as an argument, so they stay valid after this
// function's locals are gone. The script files named in the arguments have to be written before a
// scenario runs.
std::vector<Scenario> scenarios(const std::string& dir) {
    const std::string shopScript = dir + "/shop.txt";
    return {
        {"first run", "--headless --frames 30", [](const std::string&) {},
         [](const Store&, const Store& after) { EXPECT_EQ(after.count("skin8"), 1u); },
         [](const Store&, const Store& left, std::string& fault) {
             // Killed before the first run's writes are committed, the store has none of the keys;
             // killed after, all 17. A number in between means they were not committed together.
             size_t present = 0;
             for (const char* k : kFirstRunKeys)
                 present += left.count(k);
             if (present != 0 && present != std::size(kFirstRunKeys))
                 fault = std::to_string(present) + " of the first-run keys";
         }},
        {"shop run", "--headless --seconds 20 --script '" + shopScript + "'",
         [](const std::string& dir) {
             // The script presses Buy twice, and 1000 coins cover even the two dearest characters,
             // 400 + 500.
             firstRunStore(dir, {{"coin", "1000"}});
         },
         [](const Store& before, const Store& after) {
             EXPECT_LT(coinsOf(after), coinsOf(before)) << "the script buys characters";
         },
         [](const Store& before, const Store& left, std::string& fault) {
             // Adds up the prices of the characters that became owned since the start and compares
             // the sum with the coins gone. Character 1 bought from 1000 coins leaves 950, so 50
             // spent equals 50 owned; 950 coins without the character, or the character with 1000
             // coins, is a purchase cut in two.
             int prices = 0;
             for (int k = 0; k < 9; ++k) {
                 std::string key = "skin" + std::to_string(k);
                 // before.at throws on a missing key, so the store must come from firstRunStore,
                 // whose first run writes skin0 to skin8.
                 if (left.count(key) && left.at(key) == 1 && before.at(key) != 1)
                     prices += kPrices[k];
             }
             int spent = coinsOf(before) - coinsOf(left);
             if (spent != prices)
                 fault = std::to_string(spent) + " coins spent for characters worth " +
                         std::to_string(prices);
         }},
        {"won challenge", "--headless --scene 1 --autoplay win --seconds 75",
         [](const std::string& dir) {
             firstRunStore(dir, {{"coin", "0"}});
         },
         [](const Store& before, const Store& after) {
             EXPECT_GT(coinsOf(after), coinsOf(before)) << "the bot picks up coins";
         },
         [](const Store& before, const Store& left, std::string& fault) {
             if (coinsOf(left) < coinsOf(before)) fault = "coins lost";
         }},
        {"settings panel", "--headless --seconds 10 --script '" + dir + "/settings.txt'",
         [](const std::string& dir) { firstRunStore(dir, {}); },
         [](const Store&, const Store& after) {
             EXPECT_EQ(valueOf(after, "settings.batterySaver"), std::to_string(1.0));
         },
         [](const Store& before, const Store& left, std::string& fault) {
             const std::string one = std::to_string(1.0), zero = std::to_string(0.0);
             // The moments the script passes through. In the order effects, music, volume, battery
             // saver they are the values from before, then 0 1 1 0, 0 0 1 0 and 0 0 1 1. A
             // mixture, such as one setting written and the other three still absent, means that a
             // save was split.
             const std::string shown[] = {settingsOf(before),
                                          zero + " " + one + " " + one + " " + zero + " ",
                                          zero + " " + zero + " " + one + " " + zero + " ",
                                          zero + " " + zero + " " + one + " " + one + " "};
             if (std::find(std::begin(shown), std::end(shown), settingsOf(left)) == std::end(shown))
                 fault = "settings no panel showed: " + settingsOf(left);
         }},
        {"review quota", "--headless --seconds 4",
         [](const std::string& dir) { firstRunStore(dir, {}); },
         [](const Store&, const Store& after) {
             EXPECT_EQ(after.count("services.reviewShownAt"), 1u) << "the prompt showed";
         },
         [](const Store& before, const Store& left, std::string& fault) {
             // The run's own count is one above the count before it. A store without the prompt's
             // time passes with either count, as the kill may have come before both writes.
             std::string runs = valueOf(left, "services.runs");
             std::string counted = std::to_string(before.at("services.runs").get<double>() + 1);
             if (left.count("services.reviewShownAt") && runs != counted)
                 fault = "a prompt noted in a run that was not counted";
         }},
        {"progress reset",
         "--headless --seconds 10 --settings '" + dir + "/debug.json' --script '" + dir +
             "/reset.txt'",
         [](const std::string& dir) { firstRunStore(dir, kProgress); },
         [](const Store&, const Store& after) {
             EXPECT_EQ(coinsOf(after), 0);
             EXPECT_EQ(after.count("firsttime"), 1u) << "the first run is done again";
             EXPECT_EQ(valueOf(after, "cNumber"), "\"456\"") << "the reset keeps the number";
         },
         [](const Store& before, const Store& left, std::string& fault) {
             // Counts how many of the 14 keys still hold the old value and how many the reset one;
             // only 14 of either is whole. A level of 1 is taken for reset as well, which stays
             // unambiguous because the old level is 5.
             int old = 0, reset = 0;
             for (auto& [key, value] : kResetValues) {
                 old += valueOf(left, key) == valueOf(before, key) ? 1 : 0;
                 bool written = valueOf(left, key) == std::to_string(std::stod(value));
                 // The menu the reset reloads raises a level of 0 to 1.
                 if (key == "level") written = written || valueOf(left, key) == std::to_string(1.0);
                 reset += written ? 1 : 0;
             }
             int all = static_cast<int>(kResetValues.size());
             // A store with all reset values passes with or without the first-run marker, since
             // the kill may fall between the reset and the new first run. With the old progress
             // the marker has to be there.
             if (old != all && reset != all)
                 fault = std::to_string(old) + " old and " + std::to_string(reset) +
                         " reset values of " + std::to_string(all);
             else if (old == all && !left.count("firsttime"))
                 fault = "the first-run marker gone with the old progress kept";
         }},
    };
}

// Each scenario runs once in full to count its disk syncs and record its writes, then once more
// for each sync from the same starting store, killed at that sync. With 20 syncs and no faults the
// game starts 41 times after the preparation: the full run, 20 kills and 20 restarts on what they
// left. The number n finds the same point again only as long as a repeated run syncs in the same
// order.
TEST(KillHarness, EverySyncPointLeavesAWholeStoreWithEachActionAllOrNone) {
    std::string dir = tempDir("kill");
    writeFile(dir + "/shop.txt", "wait 1\n"
                                 "click /Canvas/Menu/Extras/ShopButton\nwait 0.5\n"
                                 "click /Canvas/ShopPanel/RightArrow\nwait 0.6\n"
                                 "click /Canvas/ShopPanel/BuyButton\nwait 0.5\n"
                                 "click /Canvas/Menu/Extras/ShopButton\nwait 0.5\n"
                                 "click /Canvas/ShopPanel/RightArrow\nwait 0.6\n"
                                 "click /Canvas/ShopPanel/RightArrow\nwait 0.6\n"
                                 "click /Canvas/ShopPanel/BuyButton\nwait 0.5\nquit\n");
    writeFile(dir + "/settings.txt",
              "wait 1\nclick /Canvas/SettingsButton\nwait 0.2\n"
              "click /Canvas/SettingsPanel/Card/Effects\nwait 0.2\n"
              "click /Canvas/SettingsPanel/Card/Music\nwait 0.2\n"
              "click /Canvas/SettingsPanel/Card/Battery\nwait 0.2\n"
              "click /Canvas/SettingsPanel/Card/DoneButton\nwait 0.2\nquit\n");
    writeFile(dir + "/debug.json", R"({"debugKeys": true})");
    writeFile(dir + "/reset.txt", "wait 1\nkey down a\nkey up a\nwait 1.5\nquit\n");
    for (const Scenario& sc : scenarios(dir)) {
        SCOPED_TRACE(sc.name);
        // A -wal or -shm file left by the previous scenario must not lie beside the new store, and
        // a fresh install needs base.db itself gone.
        for (auto f : {"base.db", "base.db-wal", "base.db-shm"})
            fs::remove(dir + "/" + f);
        sc.prepare(dir);
        std::string integrity;
        Store before =
            fs::exists(dir + "/base.db") ? readStore(dir + "/base.db", integrity) : Store{};
        auto fresh = [&] {
            for (auto f : {"p.db", "p.db-wal", "p.db-shm"})
                fs::remove(dir + "/" + f);
            // Only the main file is copied, so base.db must hold everything by now, with nothing
            // left waiting in a -wal file.
            if (fs::exists(dir + "/base.db")) fs::copy_file(dir + "/base.db", dir + "/p.db");
        };
        fresh();
        Killed whole = runWithShim(dir, sc.args, 0);
        ASSERT_EQ(whole.status, 0);
        // With no syncs the kill loop below would not run once, and the scenario would pass
        // untested.
        ASSERT_GT(whole.syncs, 0);
        sc.wholeRun(before, readStore(dir + "/p.db", integrity));
        // The states the store passes through, one traced write at a time.
        std::vector<Store> states{before};
        // states[i] is the store after the first i traced lines, with states[0] the store before
        // the run. A line that changes nothing repeats the state, which keeps the index equal to
        // the number of lines.
        for (auto& line : whole.prefsLines) {
            states.push_back(states.back());
            applyLine(states.back(), line);
        }
        int faults = 0;
        for (long n = 1; n <= whole.syncs; ++n) {
            fresh();
            Killed k = runWithShim(dir, sc.args, n);
            std::string at = std::string(sc.name) + ", sync " + std::to_string(n) + ": ";
            // A run that outlived its sync point shows nothing about a kill there, so it counts as
            // a fault and its store is not examined.
            if (!k.killed) {
                ADD_FAILURE() << at << "not killed (status " << k.status << ")";
                ++faults;
                continue;
            }
            Store left = readStore(dir + "/p.db", integrity);
            std::string fault = integrity.empty() ? "" : "integrity: " + integrity;
            // Every write the trace saw is kept: the store is where the
            // whole run was at that line or later (the write being synced
            // when the kill came may have reached the file).
            size_t seen = k.prefsLines.size();
            bool matches = false;
            // After three traced lines states[3] or a later one is accepted, while states[2] would
            // mean that a write the trace reported was lost. A trace longer than the whole run's
            // has no state to match and fails too.
            for (size_t i = seen; i < states.size() && !matches; ++i)
                matches = sameValues(states[i], left);
            if (fault.empty() && !matches) {
                fault = "the store is not the state after " + std::to_string(seen) +
                        " traced writes or a later one; it differs from the last in";
                // The last state serves only to make the message readable: "key=value" for what is
                // new or different in the store, "-key" for what is missing.
                for (auto& [key, v] : left)
                    if (!states.back().count(key) || states.back().at(key) != v)
                        fault += " " + key + "=" + v.dump();
                for (auto& [key, v] : states.back())
                    if (!left.count(key)) fault += " -" + key;
            }
            // Each further check runs only while `fault` is empty, so the message names the first
            // thing found wrong.
            if (fault.empty()) sc.check(before, left, fault);
            // And the game starts on what was left, taking nothing for damage.
            if (fault.empty()) {
                // This start may itself write to p.db, so it comes after the store has been read
                // and checked. fresh() replaces the file before the next kill.
                RunResult again =
                    runGame("--headless --frames 2 --prefs '" + dir + "/p.db'", false);
                if (again.status != 0 || again.output.find("moved aside") != std::string::npos)
                    fault = "the next start says: " + again.output.substr(0, 300);
            }
            // ADD_FAILURE does not end the test, so one run reports every faulty sync point and
            // goes on to the next scenario.
            if (!fault.empty()) {
                ADD_FAILURE() << at << fault;
                ++faults;
            }
        }
        std::printf("%s: %ld sync points, %d faults\n", sc.name, whole.syncs, faults);
        EXPECT_EQ(faults, 0);
    }
}

} // namespace kill_test
} // namespace ls::test
