/*
 * Keeps preferences in an ordered map from key to variant, so they last only as long as the object
 * and every write reports success. The typed getters and setters share two templates, read and
 * put, and the variant's current alternative serves as the key's type. Groups keep the base
 * class's defaults: each write takes effect at once and none is rolled back.
 */
#include <map>
#include <variant>

#include "platform/prefs/prefs_store.h"

namespace ls {
namespace {

class MemoryPrefsStore final : public PrefsStore {
public:
    int getInt(const std::string& k, int def) override { return read<int>(k, def); }
    float getFloat(const std::string& k, float def) override { return read<float>(k, def); }
    std::string getString(const std::string& k, const std::string& def) override {
        return read<std::string>(k, def);
    }
    bool setInt(const std::string& k, int v) override { return put(k, v); }
    bool setFloat(const std::string& k, float v) override { return put(k, v); }
    bool setString(const std::string& k, const std::string& v) override { return put(k, v); }
    bool hasKey(const std::string& k) override { return values_.count(k) > 0; }
    // True even for an absent key: the result says whether the store kept the change, not whether
    // the key existed.
    bool deleteKey(const std::string& k) override {
        values_.erase(k);
        return true;
    }
    bool deleteAll() override {
        values_.clear();
        return true;
    }
    std::vector<PrefsEntry> entries() override {
        std::vector<PrefsEntry> out;
        for (auto& [k, v] : values_) {
            PrefsEntry e;
            e.key = k;
            // One of the three tests matches; an int needs no kind, since Int is the default.
            if (auto* i = std::get_if<int>(&v)) e.i = *i;
            if (auto* f = std::get_if<float>(&v)) e.kind = PrefsEntry::Kind::Float, e.f = *f;
            if (auto* s = std::get_if<std::string>(&v)) e.kind = PrefsEntry::Kind::String, e.s = *s;
            out.push_back(std::move(e));
        }
        return out;
    }

private:
    // Replaces the old type too: after setInt("a", 1) and setString("a", "x"), getInt("a", 7)
    // gives 7.
    template <class T> bool put(const std::string& k, const T& v) {
        values_[k] = v;
        return true;
    }
    template <class T> T read(const std::string& k, const T& def) {
        auto it = values_.find(k);
        if (it == values_.end()) return def;
        if (auto* v = std::get_if<T>(&it->second)) return *v;
        return def;
    }
    std::map<std::string, std::variant<int, float, std::string>> values_;
};

} // namespace

std::unique_ptr<PrefsStore> makeMemoryPrefs() {
    return std::make_unique<MemoryPrefsStore>();
}

} // namespace ls
