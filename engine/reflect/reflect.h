// Reflection: a type declares its serialized fields once; the same table loads
// JSON content, clones templates (remapping references inside the copy) and
// prints state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/glm_json.h"
#include "reflect/enum_names.h"
#include "scene/ref.h"

namespace eng {

using json = nlohmann::json;

class Object;
class Component;
class Reflected;
struct TypeInfo;

// Raised for malformed content: which file, which object path, which field.
struct ContentError : std::runtime_error {
    ContentError(std::string file, std::string objectPath, std::string field, std::string what)
        : std::runtime_error(file + ": " + objectPath +
                             (field.empty() ? "" : ": field '" + field + "'") + ": " + what),
          file(std::move(file)),
          objectPath(std::move(objectPath)),
          field(std::move(field)) {}
    std::string file, objectPath, field;
};

// What a field loader may ask of the content loader.
class LoadContext {
  public:
    virtual ~LoadContext() = default;
    // The field being loaded; Fail("") names it. Deferred fixups see the
    // field (and object) that was current when they were deferred.
    std::string field;
    // Runs after the whole tree of the file exists (for references).
    virtual void Defer(std::function<void()> fixup) = 0;
    // An object of this file by path from the file's root ("" is the root, "a/b" a descendant).
    virtual Object* FindObject(std::string_view path) = 0;
    // A resource by path (an asset or a template). Null when missing.
    virtual std::shared_ptr<Shared> LoadResource(std::string_view path) = 0;
    [[noreturn]] virtual void Fail(std::string_view field, std::string_view what) = 0;
};

// Maps the originals of a cloned tree to their copies.
class CloneContext {
  public:
    virtual ~CloneContext() = default;
    virtual Shared* Map(Shared* original) = 0;  // the copy, or `original` if outside the tree
};

struct FieldInfo {
    std::string name;
    virtual ~FieldInfo() = default;
    virtual void Load(Reflected& obj, const json& j, LoadContext& ctx) const = 0;
    virtual void Copy(const Reflected& src, Reflected& dst, CloneContext& ctx) const = 0;
    virtual json Dump(const Reflected& obj) const = 0;
};

// How one field type loads, copies and prints. The primary form covers every
// type nlohmann-json converts (numbers, strings, enums without names as integers, glm
// vectors, vectors and maps of those); scene/ref_fields.h adds references.
template <class T, class Enable = void>
struct FieldTraits {
    static void Load(T& v, const json& j, LoadContext&) { v = j.get<T>(); }
    static void Copy(const T& src, T& dst, CloneContext&) { dst = src; }
    static json Dump(const T& v) { return json(v); }
};

// Enums with a name table load by name, or by number for older content; they
// print as their JSON form (the number, unless the enum makes the name it).
template <class E>
struct FieldTraits<E, std::enable_if_t<NamedEnum<E>>> {
    static void Load(E& v, const json& j, LoadContext&) { EnumFromJson(j, v, true); }
    static void Copy(const E& src, E& dst, CloneContext&) { dst = src; }
    static json Dump(const E& v) { return json(v); }
};

template <class E>
struct FieldTraits<std::vector<E>, std::enable_if_t<NamedEnum<E>>> {
    static void Load(std::vector<E>& v, const json& j, LoadContext&) {
        if (!j.is_array()) throw json::type_error::create(302, "expected a list", &j);
        v.assign(j.size(), E{});
        for (size_t i = 0; i < j.size(); ++i) EnumFromJson(j[i], v[i], true);
    }
    static void Copy(const std::vector<E>& src, std::vector<E>& dst, CloneContext&) { dst = src; }
    static json Dump(const std::vector<E>& v) { return json(v); }
};

template <class C, class T>
struct MemberField final : FieldInfo {
    T C::*member;
    void Load(Reflected& o, const json& j, LoadContext& ctx) const override {
        ctx.field = name;
        try {
            FieldTraits<T>::Load(static_cast<C&>(o).*member, j, ctx);
        } catch (const json::exception& e) {
            ctx.Fail(name, e.what());
        }
    }
    void Copy(const Reflected& s, Reflected& d, CloneContext& ctx) const override {
        FieldTraits<T>::Copy(static_cast<const C&>(s).*member, static_cast<C&>(d).*member, ctx);
    }
    json Dump(const Reflected& o) const override {
        return FieldTraits<T>::Dump(static_cast<const C&>(o).*member);
    }
};

template <class C>
class Fields {
  public:
    explicit Fields(std::vector<std::shared_ptr<const FieldInfo>>& out) : out_(out) {}
    template <class T, class Owner>
    Fields& operator()(std::string name, T Owner::*m) {
        auto f = std::make_shared<MemberField<C, T>>();
        f->name = std::move(name);
        f->member = static_cast<T C::*>(m);
        out_.push_back(std::move(f));
        return *this;
    }

  private:
    std::vector<std::shared_ptr<const FieldInfo>>& out_;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::shared_ptr<Reflected>()> create;    // null for abstract types
    std::vector<std::shared_ptr<const FieldInfo>> fields;  // base fields first
    // The language's own test (a dynamic_cast); IsA on an object's type agrees with it.
    bool (*isInstance)(const Reflected&) = nullptr;
    int depth = 0;  // bases up to Reflected
    const FieldInfo* Field(std::string_view n) const {
        for (auto& f : fields)
            if (f->name == n) return f.get();
        return nullptr;
    }
    // Component lookups ask this of every component they pass: a type sits
    // at one depth of the chain, so only that step up is compared.
    bool IsA(const TypeInfo& other) const {
        if (other.depth > depth) return false;
        const TypeInfo* t = this;
        for (int d = depth - other.depth; d > 0; --d) t = t->base;
        return t == &other;
    }
};

// Base of every reflected thing: components and data assets.
class Reflected : public Shared {
  public:
    virtual const TypeInfo& type() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo t{"Reflected", nullptr, nullptr, {}};
        return t;
    }
    static void Reflect(Fields<Reflected>&) {}
};

namespace detail {
template <class T>
concept HasOwnReflect = requires(Fields<T>& f) {
    T::Reflect(f);
};

template <class T>
TypeInfo BuildType(const char* name) {
    static_assert(std::is_base_of_v<typename T::Super, T>, "ENG_TYPE names a base it lacks");
    TypeInfo t;
    t.name = name;
    t.base = &T::Super::StaticType();
    t.fields = t.base->fields;
    t.depth = t.base->depth + 1;
    t.isInstance = [](const Reflected& r) { return dynamic_cast<const T*>(&r) != nullptr; };
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        t.create = [] { return std::static_pointer_cast<Reflected>(std::make_shared<T>()); };
    if constexpr (HasOwnReflect<T>) {
        Fields<T> f(t.fields);
        T::Reflect(f);
    }
    return t;
}
}  // namespace detail

// Put in the public part of every reflected class: ENG_TYPE(Map, KSBehaviour).
// Fields are declared by an optional `static void Reflect(eng::Fields<Map>& f)`.
#define ENG_TYPE(Type, Base)                                                    \
  public:                                                                       \
    using Super [[maybe_unused]] = Base;                                        \
    using EngType [[maybe_unused]] = Type;                                      \
    static const ::eng::TypeInfo& StaticType() {                                \
        static const ::eng::TypeInfo t = ::eng::detail::BuildType<Type>(#Type); \
        return t;                                                               \
    }                                                                           \
    const ::eng::TypeInfo& type() const override {                              \
        return StaticType();                                                    \
    }                                                                           \
                                                                                \
  private:

// Name -> type, for content files. Each World has one; subsystems register
// their types explicitly at start-up.
class TypeRegistry {
  public:
    template <class T>
    const TypeInfo& Register() {
        const TypeInfo& t = T::StaticType();
        types_[t.name] = &t;
        return t;
    }
    const TypeInfo* Find(std::string_view name) const {
        auto it = types_.find(std::string(name));
        return it == types_.end() ? nullptr : it->second;
    }
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (auto& [name, type] : types_) fn(*type);
    }

  private:
    std::unordered_map<std::string, const TypeInfo*> types_;
};

// Every field of `obj` by name (for state dumps and debugging).
json DumpFields(const Reflected& obj);

}  // namespace eng
