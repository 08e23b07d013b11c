// Field forms for references, so that components can hold them as reflected
// fields: Ref<Object>/Ref<Component type> (scene references, remapped inside a
// copied tree), vectors of those, and std::shared_ptr<Asset type> or
// std::shared_ptr<Object> (resources: data assets and templates, by path).
#pragma once

#include <type_traits>
#include <vector>

#include "resources/asset.h"
#include "scene/object.h"

namespace eng {

namespace detail {
// A reference value in content: "path" or {"object": "path", "component": "Type"}.
template <class T>
T* ResolveRef(const json& j, LoadContext& ctx, std::string_view field) {
    // Null is a valid value and means no reference; a path that finds nothing is reported as a
    // failure instead.
    if (j.is_null()) return nullptr;
    std::string path;
    std::string comp;
    if (j.is_string()) {
        path = j.get<std::string>();
    } else if (j.is_object() && j.contains("object")) {
        path = j.at("object").get<std::string>();
        if (j.contains("component")) comp = j.at("component").get<std::string>();
    } else {
        ctx.Fail(field, "expected an object path or {\"object\": ..., \"component\": ...}");
    }
    Object* o = ctx.FindObject(path);
    if (!o) ctx.Fail(field, "no object at path '" + path + "'");
    if constexpr (std::is_same_v<T, Object>) {
        return o;
    } else {
        // Without a component name, the first component that casts to T is taken. With one, the
        // reflected type name must match exactly and the cast must succeed too, so a name of an
        // unrelated type ends in the failure below.
        for (auto& c : o->components()) {
            if (!comp.empty() && c->type().name != comp) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        ctx.Fail(field,
                 "object '" + path + "' has no " + (comp.empty() ? T::StaticType().name : comp));
        return nullptr;
    }
}

// A component is written as the path of its object alone, so reading that back picks the object's
// first component that casts to T.
template <class T>
json DumpRef(const T* p) {
    if (!p) return nullptr;
    if constexpr (std::is_same_v<T, Object>)
        return p->path();
    else
        return p->gameObject().path();
}
}  // namespace detail

template <class T>
struct FieldTraits<Ref<T>> {
    static void Load(Ref<T>& v, const json& j, LoadContext& ctx) {
        // Resolving is handed to the context because the target object may not exist yet while
        // fields are being read. The closure holds its own copy of j but only references to v and
        // ctx, so both must stay alive and at the same address until it runs.
        ctx.Defer([&v, j, &ctx] { v = RefOf(detail::ResolveRef<T>(j, ctx, "")); });
    }
    static void Copy(const Ref<T>& src, Ref<T>& dst, CloneContext& ctx) {
        T* p = src.get();
        // A source that is empty or whose target is gone clears the destination, so no stale
        // target is left there and Map gets only live pointers.
        if (!p) {
            dst.reset();
            return;
        }
        // Map chooses the counterpart of the target for the copy; RefOf then turns the raw pointer
        // into a weak handle, or a null one if nothing owns it.
        dst = RefOf(static_cast<T*>(ctx.Map(p)));
    }
    static json Dump(const Ref<T>& v) { return detail::DumpRef<T>(v.get()); }
};

template <class T>
struct FieldTraits<std::vector<Ref<T>>> {
    static void Load(std::vector<Ref<T>>& v, const json& j, LoadContext& ctx) {
        v.clear();
        // Sized in full before any element loads, because each deferred load keeps a reference to
        // its v[i] and later growth could move the elements. A null value has size 0 and gives an
        // empty list.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldTraits<Ref<T>>::Load(v[i], j[i], ctx);
    }
    static void Copy(const std::vector<Ref<T>>& src, std::vector<Ref<T>>& dst, CloneContext& ctx) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldTraits<Ref<T>>::Copy(src[i], dst[i], ctx);
    }
    static json Dump(const std::vector<Ref<T>>& v) {
        json a = json::array();
        for (auto& r : v) a.push_back(FieldTraits<Ref<T>>::Dump(r));
        return a;
    }
};

// Resources by path: data assets and templates.
template <class T>
requires(std::is_base_of_v<Asset, T> ||
         std::is_same_v<T, Object>) struct FieldTraits<std::shared_ptr<T>> {
    // Unlike a Ref, a resource is looked up at once and held by an owning pointer, so the field
    // keeps it alive.
    static void Load(std::shared_ptr<T>& v, const json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        std::string path;
        if (j.is_string())
            path = j.get<std::string>();
        else if (j.is_object() && j.contains("resource"))
            path = j.at("resource").get<std::string>();
        else
            ctx.Fail("", "expected a resource path");
        auto r = ctx.LoadResource(path);
        if (!r) ctx.Fail("", "resource not found: '" + path + "'");
        // The lookup returns a general type, so the cast checks that the resource really is a T; a
        // wrong type and a missing resource get separate messages.
        v = std::dynamic_pointer_cast<T>(r);
        if (!v) ctx.Fail("", "resource '" + path + "' is not of the expected type");
    }
    static void Copy(const std::shared_ptr<T>& src, std::shared_ptr<T>& dst, CloneContext&) {
        // The copy shares the same resource, and the clone context is not consulted: a template or
        // asset is not remapped into the copied tree.
        dst = src;
    }
    static json Dump(const std::shared_ptr<T>& v) {
        if (!v) return nullptr;
        if constexpr (std::is_same_v<T, Object>)
            return v->name();
        else
            return v->name;
    }
};

template <class T>
requires(std::is_base_of_v<Asset, T> ||
         std::is_same_v<T, Object>) struct FieldTraits<std::vector<std::shared_ptr<T>>> {
    static void Load(std::vector<std::shared_ptr<T>>& v, const json& j, LoadContext& ctx) {
        v.assign(j.size(), nullptr);
        for (size_t i = 0; i < j.size(); ++i)
            FieldTraits<std::shared_ptr<T>>::Load(v[i], j[i], ctx);
    }
    static void Copy(const std::vector<std::shared_ptr<T>>& src,
                     std::vector<std::shared_ptr<T>>& dst, CloneContext&) {
        // Copies the pointers only, so both lists share their resources, as with the single field.
        dst = src;
    }
    static json Dump(const std::vector<std::shared_ptr<T>>& v) {
        json a = json::array();
        for (auto& r : v) a.push_back(FieldTraits<std::shared_ptr<T>>::Dump(r));
        return a;
    }
};

}  // namespace eng
