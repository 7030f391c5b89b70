/*
 * Holds the name-to-type table that scene loading looks components up in, and the field readers
 * too long for the header. Events load in two steps: the JSON is checked against the registered
 * types at once, while target paths are queued in ctx.deferred and resolved when the object tree
 * exists. Loaders report problems as a returned string, empty on success. Types must therefore be
 * registered before a scene that names them in an event is loaded.
 */
#include "platform/core/reflect.h"

#include <algorithm>
#include <map>

#include "platform/core/world.h"

namespace ls {

namespace {
std::map<std::string, const TypeInfo*>& registry() {
    // A function-local static is built on the first call, so its use doesn't depend on
    // initialisation order between source files.
    static std::map<std::string, const TypeInfo*> r;
    return r;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

// The result points into the vector, so adding fields later may invalidate it.
const FieldInfo* TypeInfo::field(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(const std::string& n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

// Keeps the address, not a copy: info must outlive the registry's use of it. A second type under
// the same name replaces the first.
void TypeRegistry::add(const TypeInfo& info) {
    registry()[info.name] = &info;
}

const TypeInfo* TypeRegistry::find(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

// Sorted by name, since the map is ordered.
std::vector<const TypeInfo*> TypeRegistry::all() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : registry())
        out.push_back(t);
    return out;
}

std::string FieldTraits<Color>::load(Color& v, const Json& j, FieldLoad&) {
    return parseColor(v, j);
}

std::string parseColor(Color& v, const Json& j) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float ch[4] = {1, 1, 1, 1};
            // Each step reads the two digits after i. "#ff8000" runs with i = 0, 2, 4 and gives
            // 255, 128 and 0 over 255, so 1, about 0.502, and 0; alpha keeps its 1. v is assigned
            // after the loop, so a bad digit leaves it unchanged.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) return "bad colour '" + s + "'";
                ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            v = {ch[0], ch[1], ch[2], ch[3]};
            return {};
        }
        return "bad colour '" + s + "' (expected #rrggbb or #rrggbbaa)";
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float ch[4] = {1, 1, 1, 1};
        // Channels are taken as written, with no clamping to 0…1.
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return "expected colour channels as numbers";
            ch[i] = j[i].get<float>();
        }
        v = {ch[0], ch[1], ch[2], ch[3]};
        return {};
    }
    return std::string("expected a colour ([r, g, b, a] or \"#rrggbb\"), got ") + j.type_name();
}

std::string FieldTraits<Event>::load(Event& v, const Json& j, FieldLoad& ctx) {
    if (!j.is_array()) return "expected a list of calls";
    v.calls.clear();
    // Sized once before the loop: the deferred lambdas hold pointers to these elements, which
    // growing the vector would leave dangling.
    v.calls.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& c = j[i];
        std::string at = "call " + std::to_string(i) + ": ";
        if (!c.is_object() || !c.contains("target") || !c.contains("component") ||
            !c.contains("method") || !c["target"].is_string() || !c["component"].is_string() ||
            !c["method"].is_string())
            return at + "expected {\"target\", \"component\", \"method\"} strings";
        for (auto& [k, val] : c.items())
            if (k != "target" && k != "component" && k != "method" && k != "arg")
                return at + "unknown key '" + k + "'";
        std::string comp = c["component"].get<std::string>();
        std::string method = c["method"].get<std::string>();
        const TypeInfo* type = TypeRegistry::find(comp);
        if (!type) return at + "unknown component '" + comp + "'";
        const MethodInfo* m = type->method(method);
        if (!m) return at + comp + " has no method '" + method + "'";
        if (c.contains("arg")) {
            const Json& a = c["arg"];
            // An integer literal such as 3 also passes for a float, but 3.0 doesn't pass for an
            // int. A method without an argument accepts just an explicit null.
            bool ok = m->argType == "int"      ? a.is_number_integer()
                      : m->argType == "float"  ? a.is_number()
                      : m->argType == "bool"   ? a.is_boolean()
                      : m->argType == "string" ? a.is_string()
                                               : a.is_null();
            if (!ok)
                return at + comp + "." + method + " takes " +
                       (m->argType.empty() ? "no argument" : m->argType);
            v.calls[i].arg = a;
        }
        v.calls[i].component = comp;
        v.calls[i].method = method;
        std::string path = c["target"].get<std::string>();
        GameObject* owner = &ctx.owner;
        EventCall* slot = &v.calls[i];
        ctx.deferred.push_back([path, owner, slot, comp](PathResolver& r) -> std::string {
            std::string err;
            GameObject* go = r.resolve(path, *owner, err);
            if (!go) return err;
            const TypeInfo* t = TypeRegistry::find(comp);
            // Whether the target has the component can be told only now that the path is resolved.
            if (!go->getComponent(*t)) return "'" + path + "' has no " + comp;
            slot->target = Ref<GameObject>(go);
            return {};
        });
    }
    return {};
}

Json FieldTraits<Event>::save(const Event& v) {
    Json a = Json::array();
    for (auto& c : v.calls) {
        Json o = {{"target", c.target ? Json(c.target->path()) : Json(nullptr)},
                  {"component", c.component},
                  {"method", c.method}};
        // Left out when null, because load() rejects a null arg for a method that takes a value.
        if (!c.arg.is_null()) o["arg"] = c.arg;
        a.push_back(o);
    }
    return a;
}

// Calls aimed inside the copied tree move to the copies; targets outside it are kept, and dead
// ones become empty.
void FieldTraits<Event>::copy(const Event& s, Event& d, const Remap& r) {
    d.calls = s.calls;
    for (auto& c : d.calls)
        c.target = Ref<GameObject>(static_cast<GameObject*>(r(c.target.get())));
}

std::string requireObjectNamedCheck(const Component& c, const std::string& objectName) {
    // Objects of the component's own scene, dormant or not (validation runs
    // before activation).
    int scene = c.gameObject().sceneId();
    // The list may hold null entries. Persistent objects count whichever scene they came from.
    for (auto* g : c.gameObject().world().objects())
        if (g && g->name() == objectName && (g->sceneId() == scene || g->persistent())) return {};
    return "needs an object named '" + objectName + "' in the scene";
}

} // namespace ls
