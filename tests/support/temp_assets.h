// TempAssets: a throwaway asset folder whose build list holds the given
// scene files, for tests that load scenes by build index.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace ls::test {

class TempAssets {
public:
    // scenes[i]: the JSON text of build index i; "" for an empty scene.
    explicit TempAssets(const std::vector<std::string>& scenes) {
        static int serial = 0;
        root = (std::filesystem::temp_directory_path() /
                ("ls-assets-" + std::to_string(::getpid()) + "-" + std::to_string(serial++)))
                   .string();
        std::filesystem::create_directories(root + "/scenes");
        std::filesystem::create_directories(root + "/prefabs");
        std::string list;
        for (size_t i = 0; i < scenes.size(); ++i) {
            std::string file = "s" + std::to_string(i) + ".json";
            list += (i ? ", \"" : "\"") + file + "\"";
            std::ofstream(root + "/scenes/" + file)
                << (scenes[i].empty()
                        ? "{\"name\": \"s" + std::to_string(i) + "\", \"objects\": []}"
                        : scenes[i]);
        }
        std::ofstream(root + "/scenes/build.json") << "{\"scenes\": [" << list << "]}";
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // A file in a fresh folder of its own under the root.
    std::string write(const std::string& name, const std::string& text) const {
        std::string path = root + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    std::string root;
};

} // namespace ls::test
