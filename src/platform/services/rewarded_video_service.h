// RewardedVideoService: the simulated rewarded-video ad service. Callers
// initialise it with a game identifier, listen for ready / error / start /
// finish / show-complete, test whether a placement is ready, load one, and
// show one (the default placement when none is named), optionally with a
// completion callback. Every answer comes on the main thread after the
// settings' delay, following the ad policy.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ls {

// Values as the service reports them.
enum class FinishResult { Failed = 0, Skipped = 1, Finished = 2 };
enum class ShowCompletion { Skipped = 0, Completed = 1, Other = 2 };

class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void onAdReady(const std::string& /*placement*/) {}
    virtual void onAdError(const std::string& /*message*/) {}
    virtual void onAdStart(const std::string& /*placement*/) {}
    virtual void onAdFinish(const std::string& /*placement*/, FinishResult) {}
    virtual void onShowComplete(const std::string& /*placement*/, ShowCompletion) {}
};

class RewardedVideoService {
public:
    static constexpr const char* kDefaultPlacement = "video";
    static constexpr float kVideoSeconds = 5; // the countdown of a video

    // The first call decides the game identifier; later ones are noted only.
    void initialize(const std::string& gameId, bool testMode);
    bool isInitialized() const { return initialized_; }
    const std::string& gameId() const { return gameId_; }

    // A listener must be removed before it is destroyed.
    void addListener(RewardedVideoListener* l);
    void removeListener(RewardedVideoListener* l);

    bool isReady(const std::string& placement = kDefaultPlacement) const;
    void load(const std::string& placement);
    void show(const std::string& placement = kDefaultPlacement);
    void show(const std::string& placement, std::function<void(FinishResult)> onFinish);
    bool showing() const { return showing_; }

private:
    void fail(const std::string& placement, const std::string& why,
              const std::function<void(FinishResult)>& onFinish);
    void finish(const std::string& placement, FinishResult result,
                const std::function<void(FinishResult)>& onFinish);
    template <class F> void notify(F f);

    std::vector<RewardedVideoListener*> listeners_;
    std::string gameId_;
    bool initialized_ = false;
    bool filled_ = false;  // the service has videos to show
    bool showing_ = false; // a show is on its way or on screen
};

} // namespace ls
