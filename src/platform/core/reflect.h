// Reflection of component fields and methods. Each component declares its
// fields once, in a static reflect(Reflector<T>&); that one list serves scene
// loading, validation, cloning (with references remapped) and dumps.
//
//   class Door : public Behaviour {
//       LS_COMPONENT(Door)
//       float speed = 2;          // units per second
//       Ref<GameObject> panel;
//       static void reflect(Reflector<Door>& r) {
//           r.field("speed", &Door::speed);
//           r.field("panel", &Door::panel);
//           r.method("open", &Door::open);
//       }
//   };
//   LS_COMPONENT_TYPE(Door)       // in door.cpp
//   registerComponent<Door>();    // in the game's list: scenes may name it
#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace ls {

using Json = nlohmann::json;

// Resolves a path written in a scene file: "/Root/Child" from the scene root,
// "./Child" from the owning object, "prefab:name" for a template.
class PathResolver {
public:
    virtual ~PathResolver() = default;
    // Null with `error` set when the path names nothing.
    virtual GameObject* resolve(const std::string& path, GameObject& owner, std::string& error) = 0;
};

// Loading state for one component's fields: references are resolved after the
// whole tree exists, through the deferred list.
struct FieldLoad {
    GameObject& owner;
    // Each entry returns an empty string or an error. The entries hold raw pointers to the owner
    // and to the fields they fill, so neither may move or be destroyed before the list has run.
    std::vector<std::function<std::string(PathResolver&)>>& deferred;
    // A problem that does not stop the load (a sound that plays as silence):
    // reported with the file, object and field, fatal only to the scene check.
    std::string note;
};

// Maps objects of a copied tree to their copies.
struct Remap {
    std::unordered_map<const Object*, Object*> map;
    // An object without an entry maps to itself, so a reference that leads out of the copied tree
    // keeps its original target. Null stays null.
    Object* operator()(Object* o) const {
        if (!o) return nullptr;
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    }
};

// Declared without a body, so reflecting a member of a type that has no specialisation fails to
// compile. A specialisation supplies name(), load(), save() and copy(); load() returns an empty
// string on success and an error message otherwise.
template <class V, class = void> struct FieldTraits;

namespace detail {
template <class N> std::string loadNumber(N& out, const Json& j, const char* what) {
    if (!j.is_number()) return std::string("expected ") + what + ", got " + j.type_name();
    if constexpr (std::is_integral_v<N>) {
        if (!j.is_number_integer()) {
            double d = j.get<double>();
            if (d != static_cast<double>(static_cast<long long>(d)))
                return std::string("expected ") + what + ", got a fraction";
        }
    }
    if constexpr (std::is_integral_v<N>) {
        // Compared as doubles: a value past the type's range would wrap.
        double d = j.get<double>();
        if (d < static_cast<double>(std::numeric_limits<N>::lowest()) ||
            d > static_cast<double>(std::numeric_limits<N>::max()))
            return std::string("expected ") + what + ", got a value out of range";
    } else {
        if (!std::isfinite(static_cast<N>(j.get<double>())))
            return std::string("expected ") + what + ", got a value out of range";
    }
    out = j.get<N>();
    return {};
}
template <int N> std::string loadFloats(float* out, const Json& j) {
    if (!j.is_array() || j.size() != N)
        return "expected an array of " + std::to_string(N) + " numbers";
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) return "expected an array of " + std::to_string(N) + " numbers";
        // Past float range a value would become infinite.
        double d = j[i].get<double>();
        if (!(std::abs(d) <= std::numeric_limits<float>::max()))
            return "expected an array of " + std::to_string(N) + " numbers, got " + j.dump();
        out[i] = static_cast<float>(d);
    }
    return {};
}
} // namespace detail

template <> struct FieldTraits<bool> {
    static const char* name() { return "bool"; }
    static std::string load(bool& v, const Json& j, FieldLoad&) {
        // JSON numbers are refused, so 0 and 1 do not stand for false and true.
        if (!j.is_boolean()) return std::string("expected bool, got ") + j.type_name();
        v = j.get<bool>();
        return {};
    }
    static Json save(const bool& v) { return v; }
    static void copy(const bool& s, bool& d, const Remap&) { d = s; }
};
template <> struct FieldTraits<int> {
    static const char* name() { return "int"; }
    static std::string load(int& v, const Json& j, FieldLoad&) {
        return detail::loadNumber(v, j, "int");
    }
    static Json save(const int& v) { return v; }
    static void copy(const int& s, int& d, const Remap&) { d = s; }
};
template <> struct FieldTraits<float> {
    static const char* name() { return "float"; }
    static std::string load(float& v, const Json& j, FieldLoad&) {
        return detail::loadNumber(v, j, "float");
    }
    static Json save(const float& v) { return v; }
    static void copy(const float& s, float& d, const Remap&) { d = s; }
};
template <> struct FieldTraits<std::string> {
    static const char* name() { return "string"; }
    static std::string load(std::string& v, const Json& j, FieldLoad&) {
        if (!j.is_string()) return std::string("expected string, got ") + j.type_name();
        v = j.get<std::string>();
        return {};
    }
    static Json save(const std::string& v) { return v; }
    static void copy(const std::string& s, std::string& d, const Remap&) { d = s; }
};
template <> struct FieldTraits<Vec2> {
    static const char* name() { return "vector2"; }
    static std::string load(Vec2& v, const Json& j, FieldLoad&) {
        return detail::loadFloats<2>(&v.x, j);
    }
    // The braces make a JSON array, the shape loadFloats reads back.
    static Json save(const Vec2& v) { return {v.x, v.y}; }
    static void copy(const Vec2& s, Vec2& d, const Remap&) { d = s; }
};
template <> struct FieldTraits<Vec3> {
    static const char* name() { return "vector3"; }
    static std::string load(Vec3& v, const Json& j, FieldLoad&) {
        return detail::loadFloats<3>(&v.x, j);
    }
    static Json save(const Vec3& v) { return {v.x, v.y, v.z}; }
    static void copy(const Vec3& s, Vec3& d, const Remap&) { d = s; }
};
template <> struct FieldTraits<Vec4> {
    static const char* name() { return "vector4"; }
    static std::string load(Vec4& v, const Json& j, FieldLoad&) {
        return detail::loadFloats<4>(&v.x, j);
    }
    static Json save(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
    static void copy(const Vec4& s, Vec4& d, const Remap&) { d = s; }
};
// Colours: [r, g, b], [r, g, b, a] (0…1) or "#rrggbb" / "#rrggbbaa". parseColor is
// the same reading for other JSON files (materials); "" or an error message.
std::string parseColor(Color& v, const Json& j);
template <> struct FieldTraits<Color> {
    static const char* name() { return "colour"; }
    static std::string load(Color& v, const Json& j, FieldLoad&);
    // Written as four numbers whichever form was loaded: a colour given as "#ff0000" is saved as
    // [1, 0, 0, 1].
    static Json save(const Color& v) { return {v.r, v.g, v.b, v.a}; }
    static void copy(const Color& s, Color& d, const Remap&) { d = s; }
};
template <> struct FieldTraits<Event> {
    static const char* name() { return "event"; }
    static std::string load(Event& v, const Json& j, FieldLoad& ctx);
    static Json save(const Event& v);
    static void copy(const Event& s, Event& d, const Remap& r);
};

// References to objects and components: a path string, or null.
template <class T> struct FieldTraits<Ref<T>> {
    static const char* name() {
        if constexpr (std::is_same_v<T, GameObject>)
            return "object reference";
        else
            return "component reference";
    }
    // Null clears the reference at once. A path is only checked for being a string here; whether
    // it names something, and whether that object has the component, is found out when the queued
    // function runs. Until then the field keeps its old value, and it must stay at its address.
    static std::string load(Ref<T>& v, const Json& j, FieldLoad& ctx) {
        if (j.is_null()) {
            v.reset();
            return {};
        }
        if (!j.is_string()) return std::string("expected a path string, got ") + j.type_name();
        std::string path = j.get<std::string>();
        GameObject* owner = &ctx.owner;
        Ref<T>* slot = &v;
        ctx.deferred.push_back([path, owner, slot](PathResolver& r) -> std::string {
            std::string err;
            GameObject* go = r.resolve(path, *owner, err);
            if (!go) return err;
            // T decides what the path yields: the object itself, its transform, or a component
            // looked up on it. The last may be absent even though the object exists, hence its own
            // error.
            if constexpr (std::is_same_v<T, GameObject>) {
                *slot = Ref<GameObject>(go);
            } else if constexpr (std::is_same_v<T, Transform>) {
                *slot = Ref<Transform>(&go->transform());
            } else {
                T* c = go->getComponent<T>();
                if (!c) return "'" + path + "' has no " + T::staticType().name;
                *slot = Ref<T>(c);
            }
            return {};
        });
        return {};
    }
    static Json save(const Ref<T>& v);
    // The map deals in plain Objects and the cast back to T is unchecked, so a component must be
    // mapped to a copy of its own type.
    static void copy(const Ref<T>& s, Ref<T>& d, const Remap& r) {
        d = Ref<T>(static_cast<T*>(r(s.get())));
    }
};

template <class V> struct FieldTraits<std::vector<V>> {
    static const char* name() { return "list"; }
    static std::string load(std::vector<V>& v, const Json& j, FieldLoad& ctx) {
        if (!j.is_array()) return std::string("expected a list, got ") + j.type_name();
        v.clear();
        // The list gets its full length before any element loads. An element that is a reference
        // or an event queues a pointer into this storage, and appending one by one would leave
        // earlier pointers dangling when the vector grew.
        v.resize(j.size());
        std::string first; // one note per field: the first element's
        for (size_t i = 0; i < j.size(); ++i) {
            // Cleared for each element, so that a note left by one is not taken for the next
            // one's.
            ctx.note.clear();
            std::string e = FieldTraits<V>::load(v[i], j[i], ctx);
            // The first bad element ends the load. Nested lists add one prefix per level, as in
            // "element 2: element 0: expected int, got string".
            if (!e.empty()) return "element " + std::to_string(i) + ": " + e;
            if (first.empty() && !ctx.note.empty())
                first = "element " + std::to_string(i) + ": " + ctx.note;
        }
        // Puts back the first note found, in place of whatever the last element left, or clears it
        // if there was none.
        ctx.note = first;
        return {};
    }
    static Json save(const std::vector<V>& v) {
        Json a = Json::array();
        for (auto& e : v)
            a.push_back(FieldTraits<V>::save(e));
        return a;
    }
    // Copies element by element rather than as a whole vector, so that references inside the list
    // go through the remap too.
    static void copy(const std::vector<V>& s, std::vector<V>& d, const Remap& r) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i)
            FieldTraits<V>::copy(s[i], d[i], r);
    }
};

// One field with its C++ type hidden behind three functions. Each casts the Component it is given
// to the type that declared the field, without a check, so pass only components of that type.
struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<std::string(Component&, const Json&, FieldLoad&)> load;
    std::function<Json(const Component&)> save;
    std::function<void(const Component&, Component&, const Remap&)> copy;
};

// A method callable by name with a JSON argument. argType is what an event's "arg" is checked
// against at load time; `call` itself compares nothing with it.
struct MethodInfo {
    std::string name;
    std::string argType; // "" for none
    std::function<void(Component&, const Json&)> call;
};

// A check of the scene content a component needs ("an object named score").
// Returns an error message, or "" when satisfied.
using Requirement = std::function<std::string(const Component&)>;

// What the engine knows of one component type. registerComponent fills it and then gives it to the
// registry, which hands it out as const, so it does not change afterwards.
struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component*)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<Requirement> requirements;
    // Which frame hooks the type overrides: the world only calls those.
    bool hasFixedUpdate = false, hasUpdate = false, hasLateUpdate = false;
    // Any collision or trigger hook: contacts are only sent to those.
    bool hasContactHooks = false;

    const FieldInfo* field(const std::string& n) const;
    const MethodInfo* method(const std::string& n) const;
};

// The component types scenes may name: filled by the composition lists
// (registerEngine, registerGame, a test's own), never before main.
namespace TypeRegistry {
void add(const TypeInfo& info);
const TypeInfo* find(const std::string& name);
std::vector<const TypeInfo*> all();
} // namespace TypeRegistry

// Fills a TypeInfo from a component's reflect(). Each call adds one entry and returns the
// reflector for chaining. The stored functions capture member pointers, names and checks but not
// the reflector, so it may be a local that ends with registration; the TypeInfo must outlive it.
template <class T> class Reflector {
public:
    explicit Reflector(TypeInfo& info) : info_(info) {}

    template <class V> Reflector& field(const std::string& name, V T::*member) {
        FieldInfo f;
        f.name = name;
        f.typeName = FieldTraits<V>::name();
        // The member pointer is bound to no object, so the one function serves every instance of
        // T.
        f.load = [member](Component& c, const Json& j, FieldLoad& ctx) {
            return FieldTraits<V>::load(static_cast<T&>(c).*member, j, ctx);
        };
        f.save = [member](const Component& c) {
            return FieldTraits<V>::save(static_cast<const T&>(c).*member);
        };
        f.copy = [member](const Component& s, Component& d, const Remap& r) {
            FieldTraits<V>::copy(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, r);
        };
        add(std::move(f));
        return *this;
    }

    // An enum written by name; names[i] is the enumerator of value i.
    template <class E>
    requires std::is_enum_v<E> Reflector& field(const std::string& name, E T::*member,
                                                std::vector<std::string> names) {
        FieldInfo f;
        f.name = name;
        f.typeName = "enum";
        // Takes a number or a name. A name's position is its value, so the enumerators must count
        // up from 0 without gaps. With two names, 1 and the second name both store value 1, while
        // -1 and 2 are refused.
        f.load = [member, names](Component& c, const Json& j, FieldLoad&) -> std::string {
            if (j.is_number_integer()) {
                int v = j.get<int>();
                if (v < 0 || v >= static_cast<int>(names.size()))
                    return "enum value " + std::to_string(v) + " out of range";
                static_cast<T&>(c).*member = static_cast<E>(v);
                return {};
            }
            if (!j.is_string()) return "expected one of the names " + joined(names);
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == j.get<std::string>()) {
                    static_cast<T&>(c).*member = static_cast<E>(i);
                    return {};
                }
            return "'" + j.get<std::string>() + "' is not one of " + joined(names);
        };
        f.save = [member, names](const Component& c) -> Json {
            // A value beyond the names is saved as its number. A negative one turns into a huge
            // size_t, so it takes that branch too, and the cast to int brings the negative number
            // back.
            size_t i = static_cast<size_t>(static_cast<const T&>(c).*member);
            return i < names.size() ? Json(names[i]) : Json(static_cast<int>(i));
        };
        f.copy = [member](const Component& s, Component& d, const Remap&) {
            static_cast<T&>(d).*member = static_cast<const T&>(s).*member;
        };
        add(std::move(f));
        return *this;
    }

    // A field kept by accessors (a transform's Euler angles, a computed value).
    template <class G, class S>
    Reflector& property(const std::string& name, G (T::*getter)() const, void (T::*setter)(S)) {
        using D = std::decay_t<G>;
        FieldInfo f;
        f.name = name;
        f.typeName = FieldTraits<D>::name();
        f.load = [setter](Component& c, const Json& j, FieldLoad& ctx) {
            // Loads into a local and calls the setter only on success, so a refused value has no
            // effect on the component. The local is gone by the time queued functions run, so the
            // property's type must be one that loads at once, not a reference or an event.
            D v{};
            std::string e = FieldTraits<D>::load(v, j, ctx);
            if (e.empty()) (static_cast<T&>(c).*setter)(v);
            return e;
        };
        f.save = [getter](const Component& c) {
            return FieldTraits<D>::save((static_cast<const T&>(c).*getter)());
        };
        // Goes through the setter, so the copy also gets whatever else the setter does. The value
        // is passed on without remapping.
        f.copy = [getter, setter](const Component& s, Component& d, const Remap&) {
            (static_cast<T&>(d).*setter)((static_cast<const T&>(s).*getter)());
        };
        add(std::move(f));
        return *this;
    }

    Reflector& method(const std::string& name, void (T::*fn)()) {
        info_.methods.push_back(
            {name, "", [fn](Component& c, const Json&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class A> Reflector& method(const std::string& name, void (T::*fn)(A)) {
        using D = std::decay_t<A>;
        info_.methods.push_back({name, FieldTraits<D>::name(), [fn](Component& c, const Json& j) {
                                     D v{};
                                     // A null argument calls the method with D's empty value: 0,
                                     // false or an empty string. get() throws when the JSON type
                                     // does not fit, so callers must have checked the argument
                                     // against argType.
                                     if (!j.is_null()) v = j.get<D>();
                                     (static_cast<T&>(c).*fn)(v);
                                 }});
        return *this;
    }
    // A routine started by name (a timed sequence bound to a button).
    template <class... A> Reflector& routine(const std::string& name, Routine (T::*fn)(A...)) {
        // A call carries a single JSON argument, so a routine can take one parameter at most.
        static_assert(sizeof...(A) <= 1);
        // A parameter is announced and read as an int whatever A is, then cast to A. Without an
        // argument the routine starts with 0.
        info_.methods.push_back(
            {name, sizeof...(A) ? "int" : "", [fn](Component& c, const Json& j) {
                 T& t = static_cast<T&>(c);
                 if constexpr (sizeof...(A) == 0)
                     t.startRoutine((t.*fn)());
                 else
                     t.startRoutine((t.*fn)(static_cast<A>(j.is_null() ? 0 : j.get<int>())...));
             }});
        return *this;
    }

    // Only stores the check. It runs later, against a component whose fields are loaded.
    Reflector& require(Requirement check) {
        info_.requirements.push_back(std::move(check));
        return *this;
    }
    // The scene must hold an active or inactive object of this name.
    Reflector& requireObjectNamed(const std::string& objectName);
    // The reference field must be set in the level design.
    template <class V> Reflector& requireSet(const std::string& name, Ref<V> T::*member) {
        // A reference reads as empty until the deferred list has run, so this check gives a true
        // answer only after that.
        info_.requirements.push_back([name, member](const Component& c) -> std::string {
            return (static_cast<const T&>(c).*member) ? "" : "field '" + name + "' must be set";
        });
        return *this;
    }

private:
    // A field described twice keeps its first position but takes the later description. Methods
    // are simply appended, and TypeInfo::method() returns the first of a repeated name.
    void add(FieldInfo f) {
        for (auto& e : info_.fields)
            if (e.name == f.name) {
                e = std::move(f);
                return;
            }
        info_.fields.push_back(std::move(f));
    }
    static std::string joined(const std::vector<std::string>& names) {
        std::string s;
        for (auto& n : names)
            s += (s.empty() ? "" : ", ") + n;
        return s;
    }
    TypeInfo& info_;
};

// Not a template, so its body can stay in reflect.cpp with the world.h include it needs.
std::string requireObjectNamedCheck(const Component& c, const std::string& objectName);

template <class T> Reflector<T>& Reflector<T>::requireObjectNamed(const std::string& objectName) {
    info_.requirements.push_back(
        [objectName](const Component& c) { return requireObjectNamedCheck(c, objectName); });
    return *this;
}

// An empty or destroyed target gives null, which load() reads back as a cleared reference. For a
// component only its object's path is written, because T already tells load() which component to
// look for there.
template <class T> Json FieldTraits<Ref<T>, void>::save(const Ref<T>& v) {
    if (!v) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
        return v->path();
    else
        return v->gameObject().path();
}

// The type's description, built once on first use; scenes find it by name
// only once it is registered.
template <class T> const TypeInfo& describeComponent(const char* name) {
    static std::unique_ptr<TypeInfo> info = std::make_unique<TypeInfo>();
    info->name = name;
    info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        // A hook the type does not declare itself has the base's member type.
        info->hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>;
        info->hasUpdate = !std::is_same_v<decltype(&T::update), void (Behaviour::*)()>;
        info->hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>;
        using OnCollision = void (Behaviour::*)(const Collision&);
        using OnTrigger = void (Behaviour::*)(Collider&);
        info->hasContactHooks = !std::is_same_v<decltype(&T::onCollisionEnter), OnCollision> ||
                                !std::is_same_v<decltype(&T::onCollisionStay), OnCollision> ||
                                !std::is_same_v<decltype(&T::onCollisionExit), OnCollision> ||
                                !std::is_same_v<decltype(&T::onTriggerEnter), OnTrigger> ||
                                !std::is_same_v<decltype(&T::onTriggerStay), OnTrigger> ||
                                !std::is_same_v<decltype(&T::onTriggerExit), OnTrigger>;
    }
    Reflector<T> r(*info);
    T::reflect(r);
    return *info;
}

// Lets scenes name the component by its class name.
template <class T> void registerComponent() {
    TypeRegistry::add(T::staticType());
}

} // namespace ls

// In the component's .cpp, inside its namespace: its type information under
// its class name. registerComponent<T>() makes it known to scenes.
#define LS_COMPONENT_TYPE(T)                                                                       \
    const ::ls::TypeInfo& T::staticType() {                                                        \
        static const ::ls::TypeInfo& info = ::ls::describeComponent<T>(#T);                        \
        return info;                                                                               \
    }
