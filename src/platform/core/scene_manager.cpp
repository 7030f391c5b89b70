/*
 * Queues scene loads and carries them out at frame end. Requests join pending_, and endOfFrame
 * works on the front entry alone: it reads the scene, builds its pieces, then swaps scenes through
 * activate. An entry with an operation is spread over frames, one without is done in a single
 * call. New objects are built under their own scene id beside the running scene, so a load that
 * fails leaves the active scene in place.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine_context.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/core/world.h"

namespace ls {

struct SceneManager::Pending {
    SceneInfo info;
    std::shared_ptr<AsyncOperation> op; // null for an immediate load
    std::unique_ptr<PreparedScene> scene;
    // Zero until prepare takes an id from the world.
    int sceneId = 0;
    // Pieces attempted so far, also the index of the next one; a piece that fails is counted too.
    int built = 0;
    int frames = 0; // frames spent loading, for an asynchronous load
    bool finished = false;
    bool failed = false;
};

namespace {
// Lets the manager set the progress of the operations it hands out.
struct SceneLoadOperation : AsyncOperation {
    void set(float p, bool done) {
        progress_ = p;
        done_ = done;
    }
};
// The cast holds because each operation stored in a Pending was made by loadSceneAsync as a
// SceneLoadOperation.
void setProgress(AsyncOperation& op, float p, bool done) {
    static_cast<SceneLoadOperation&>(op).set(p, done);
}
// An asynchronous load is spread over about this many frames, so a loading
// screen shows it moving.
constexpr int kLoadFrames = 8;
} // namespace

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

bool SceneManager::lookup(const std::string& nameOrPath, SceneInfo& out) const {
    for (auto& s : build_)
        if (s.name == nameOrPath) {
            out = s;
            return true;
        }
    // Scenes outside the build list, by name in the scene folder or by path.
    bool isPath = nameOrPath.find('/') != std::string::npos ||
                  (nameOrPath.size() > 5 && nameOrPath.ends_with(".json"));
    // From here the info is derived: "cave" gives scenes/cave.json under the asset root, while
    // "a/cave.json" keeps its path and gets the name "cave".
    out = {};
    out.buildIndex = -1;
    if (isPath) {
        out.path = nameOrPath;
        size_t slash = nameOrPath.find_last_of('/');
        std::string file = slash == std::string::npos ? nameOrPath : nameOrPath.substr(slash + 1);
        out.name = file.ends_with(".json") ? file.substr(0, file.size() - 5) : file;
    } else {
        out.name = nameOrPath;
        out.path = context().assetRoot + "/scenes/" + nameOrPath + ".json";
    }
    // A path that belongs to the build list takes that entry's index and name in place of the
    // derived ones.
    for (auto& s : build_)
        if (s.path == out.path) out = s;
    return true;
}

bool SceneManager::refuseIndex(int buildIndex) const {
    if (buildIndex >= 0 && buildIndex < sceneCountInBuildSettings()) return false;
    Log::error("Scene with build index " + std::to_string(buildIndex) +
               " could not be loaded: the build list has " + std::to_string(build_.size()) +
               " scenes");
    return true;
}

void SceneManager::request(const SceneInfo& info, std::shared_ptr<AsyncOperation> op) {
    auto p = std::make_unique<Pending>();
    p->info = info;
    p->op = std::move(op);
    trace().emit("scene", {{"event", "load"}, {"index", info.buildIndex}, {"name", info.name}});
    // An immediate load replaces whatever was pending.
    if (!p->op) cancelAll();
    pending_.push_back(std::move(p));
}

// Operations of cancelled loads are marked done by discard, so their waiters are released.
void SceneManager::cancelAll() {
    for (auto& p : pending_)
        discard(*p);
    pending_.clear();
}

bool SceneManager::loadScene(int buildIndex) {
    if (refuseIndex(buildIndex)) return false;
    request(build_[static_cast<size_t>(buildIndex)], nullptr);
    return true;
}

bool SceneManager::loadScene(const std::string& nameOrPath) {
    SceneInfo info;
    if (!lookup(nameOrPath, info)) return false;
    request(info, nullptr);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    if (refuseIndex(buildIndex)) return nullptr;
    auto op = std::make_shared<SceneLoadOperation>();
    request(build_[static_cast<size_t>(buildIndex)], op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& nameOrPath) {
    SceneInfo info;
    if (!lookup(nameOrPath, info)) return nullptr;
    auto op = std::make_shared<SceneLoadOperation>();
    request(info, op);
    return op;
}

bool SceneManager::loading() const {
    return !pending_.empty();
}

// Works on a local entry that never enters the queue, and gives the result directly instead of at
// frame end.
bool SceneManager::loadNow(const SceneInfo& info) {
    cancelAll();
    trace().emit("scene", {{"event", "load"}, {"index", info.buildIndex}, {"name", info.name}});
    Pending p;
    p.info = info;
    return activate(p);
}

namespace {
// A scene's problems come one to a line: each is its own error line.
void logLines(const std::string& text) {
    size_t at = 0;
    for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
        Log::error(std::string_view(text).substr(at, nl - at));
    Log::error(std::string_view(text).substr(at));
}
} // namespace

// Reads the scene file of `p` once; a failure is logged and marks it failed.
void SceneManager::prepare(Pending& p) {
    // endOfFrame calls this every frame and activate calls it again, so a scene already read, or
    // one that failed, is left alone.
    if (p.scene || p.failed) return;
    std::string err;
    p.sceneId = world().newSceneId();
    p.scene = source_ ? source_->prepare(p.info, world(), p.sceneId, err) : nullptr;
    if (!p.scene) {
        logLines(err.empty() ? "no scene source" : err);
        p.failed = true;
    }
}

// Removes what a failed load built and ends its operation.
void SceneManager::discard(Pending& p) {
    if (p.scene)
        for (GameObject* g : p.scene->roots())
            world().destroyImmediate(g);
    // Progress stays where it stopped; only done changes.
    if (p.op) setProgress(*p.op, p.op->progress(), true);
}

// Builds whatever is left of `p`, then swaps scenes.
bool SceneManager::activate(Pending& p) {
    World& w = world();
    prepare(p);
    // An immediate load builds everything here; an asynchronous one arrives with its pieces
    // already built and skips the loop.
    while (!p.failed && p.built < p.scene->pieceCount()) {
        if (!p.scene->buildPiece(p.built++)) {
            logLines(p.scene->error());
            p.failed = true;
        }
    }
    if (!p.failed && !p.finished) {
        p.finished = true;
        if (!p.scene->finish()) {
            logLines(p.scene->error());
            p.failed = true;
        }
    }
    // Last way out before the old scene is touched: past this point the swap goes through.
    if (p.failed) {
        discard(p);
        return false;
    }
    auto& ctx = context();
    // Modules hear of the unload while the old scene's objects still exist.
    for (auto* m : ctx.modules)
        m->sceneUnloading();
    w.unloadScene(activeSceneId_);
    w.setCurrentSceneId(p.sceneId);
    activeSceneId_ = p.sceneId;
    active_ = p.info;
    trace().emit("scene",
                 {{"event", "active"}, {"index", active_.buildIndex}, {"name", active_.name}});
    // Collected after the unload, keeping only roots that a Ref still resolves.
    std::vector<GameObject*> roots;
    for (GameObject* g : p.scene->roots())
        if (Ref<GameObject>(g)) roots.push_back(g);
    w.activateDormant(roots);
    if (p.op) setProgress(*p.op, 1.0f, true);
    for (auto* m : ctx.modules)
        m->sceneActivated();
    return true;
}

void SceneManager::endOfFrame() {
    if (pending_.empty()) return;
    Pending& p = *pending_.front();
    if (!p.op) {
        // Taken off the queue first, so a load requested during activation can change pending_
        // without destroying the entry in use.
        auto keep = std::move(pending_.front());
        pending_.erase(pending_.begin());
        activate(*keep);
        return;
    }
    prepare(p);
    if (!p.failed) {
        // Spread the build over kLoadFrames frames, however small the scene,
        // so progress moves the same way for every load.
        int total = p.scene->pieceCount();
        // Stops at kLoadFrames, so a load held back keeps its full target and its 0.9 progress.
        p.frames = std::min(p.frames + 1, kLoadFrames);
        // With 20 pieces the target is 3 after one frame (2.5 rounded up), 5 after two and 20
        // after eight. Rounding up makes even a one-piece scene start in its first frame.
        int target =
            static_cast<int>(std::ceil(total * p.frames / static_cast<double>(kLoadFrames)));
        while (p.built < target && !p.failed)
            if (!p.scene->buildPiece(p.built++)) {
                logLines(p.scene->error());
                p.failed = true;
            }
        if (!p.failed) setProgress(*p.op, 0.9f * static_cast<float>(p.frames) / kLoadFrames, false);
    }
    if (p.failed) {
        discard(p);
        pending_.erase(pending_.begin());
        return;
    }
    // Three pieces are all built by the sixth frame, but progress is then 0.675, so the swap still
    // waits for the eighth. While allowSceneActivation is false the entry stays at the front and
    // the loads behind it wait.
    if (p.built >= p.scene->pieceCount() && p.op->allowSceneActivation &&
        p.op->progress() >= 0.9f) {
        auto keep = std::move(pending_.front());
        pending_.erase(pending_.begin());
        activate(*keep);
    }
}

SceneManager& sceneManager() {
    return *context().scenes;
}

} // namespace ls
