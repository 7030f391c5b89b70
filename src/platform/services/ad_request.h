// AdRequest: what a mobile-ads load asks for (test devices, keywords,
// targeting, extras), made with its Builder.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ls {

struct AdRequest {
    static constexpr const char* kTestDeviceSimulator = "SIMULATOR";
    enum class Gender { Unknown = 0, Male = 1, Female = 2 };
    struct Date {
        int year, month, day;
    };

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    Gender gender = Gender::Unknown;
    std::optional<Date> birthday;
    std::optional<bool> childDirected; // absent: not stated
    std::map<std::string, std::string> extras;

    // One line for the trace.
    std::string describe() const;

    class Builder;
};

// Gathers the fields in a private AdRequest; the add and set calls return the builder itself, so
// they can be chained and end in build().
class AdRequest::Builder {
public:
    Builder& addTestDevice(std::string id) {
        r_.testDevices.push_back(std::move(id));
        return *this;
    }
    Builder& addKeyword(std::string k) {
        r_.keywords.push_back(std::move(k));
        return *this;
    }
    Builder& setGender(Gender g) {
        r_.gender = g;
        return *this;
    }
    Builder& setBirthday(int year, int month, int day) {
        r_.birthday = Date{year, month, day};
        return *this;
    }
    // Either value makes the tag present. Leaving this call out keeps it absent, and describe()
    // then omits it.
    Builder& tagForChildDirectedTreatment(bool on) {
        r_.childDirected = on;
        return *this;
    }
    // A repeated key overwrites its earlier value, whereas repeated keywords and test devices are
    // appended again.
    Builder& addExtra(std::string key, std::string value) {
        r_.extras[std::move(key)] = std::move(value);
        return *this;
    }
    // Returns a copy, so the builder can be changed and built again without altering requests
    // already made.
    AdRequest build() const { return r_; }

private:
    AdRequest r_;
};

} // namespace ls
