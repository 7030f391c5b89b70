// SceneManager: the build list, and loads by index or name, immediate (at the
// end of this frame) or asynchronous (built over several frames, activation
// optionally held back at 0.9).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/async_operation.h"

namespace ls {

class GameObject;
class World;

struct SceneInfo {
    int buildIndex = -1; // -1 for scenes outside the build list
    std::string name;
    std::string path;
};

// A scene being built from its file, dormant until activated.
class PreparedScene {
public:
    virtual ~PreparedScene() = default;
    virtual int pieceCount() const = 0;
    // Builds piece i (a root entry of the file); false on error (see error()).
    virtual bool buildPiece(int i) = 0;
    // Resolves references once every piece is built; false on error.
    virtual bool finish() = 0;
    virtual std::vector<GameObject*> roots() const = 0;
    const std::string& error() const { return error_; }

protected:
    std::string error_;
};

class SceneSource {
public:
    virtual ~SceneSource() = default;
    // Null with `error` set when the scene cannot be read.
    virtual std::unique_ptr<PreparedScene> prepare(const SceneInfo& info, World& world, int sceneId,
                                                   std::string& error) = 0;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    void setSource(SceneSource* source) { source_ = source; }
    void setBuildList(std::vector<SceneInfo> list) { build_ = std::move(list); }
    const std::vector<SceneInfo>& buildList() const { return build_; }
    int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }

    const SceneInfo& activeScene() const { return active_; }
    // A build-list scene by name, or a scene file path (outside the list).
    bool lookup(const std::string& nameOrPath, SceneInfo& out) const;

    // Immediate loads happen at the end of this frame. False (and an error
    // line) when the index or name names no scene; nothing changes then.
    bool loadScene(int buildIndex);
    bool loadScene(const std::string& nameOrPath);
    // Null (and an error line) when refused.
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& nameOrPath);

    // Loads and activates at once, outside the frame loop (the first scene).
    bool loadNow(const SceneInfo& info);

    // Frame end: builds a slice of each pending asynchronous load, then runs
    // a pending activation.
    void endOfFrame();
    bool loading() const;

private:
    struct Pending;
    bool refuseIndex(int buildIndex) const;
    void request(const SceneInfo& info, std::shared_ptr<AsyncOperation> op);
    void prepare(Pending& p);
    void discard(Pending& p);
    bool activate(Pending& p);
    void cancelAll();

    SceneSource* source_ = nullptr;
    std::vector<SceneInfo> build_;
    SceneInfo active_;
    int activeSceneId_ = 0;
    std::vector<std::unique_ptr<Pending>> pending_;
};

SceneManager& sceneManager();

} // namespace ls
