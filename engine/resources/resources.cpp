/*
 * Turns JSON files under a content directory into object trees or data assets. A load goes from
 * LoadResource through ReadFile, ParseText and Parse to ParseWith, which fills an asset or has a
 * FileLoader build the tree. The loader calls back into Resources for templates and other
 * resources, so loads nest, and loading_ is the stack of paths in progress. Work given to Defer
 * waits until the file's fields are loaded. Malformed content throws ContentError, a missing file
 * gives null, and only a finished result enters the cache.
 */
#include "resources/resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "scene/layer_names.h"
#include "scene/world.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Resource paths come from content and code; still, never leave content/.
bool SafePath(std::string_view p) {
    // A backslash is a separator on Windows, and the split on '/' below would not see it.
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The test is <= so that a trailing slash still yields a last, empty part: for "Maps/" start
    // becomes 5, the size, and the path is refused.
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        std::string_view part =
            p.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

// A link that resolves to itself (directly or through others) can never be
// read; it is refused as malformed content rather than taken as missing.
bool IsLinkLoop(const fs::path& p) {
    std::error_code ec;
    (void)fs::status(p, ec);
    return ec == std::errc::too_many_symbolic_link_levels;
}

// Object trees load recursively; a hostile file must not be able to exhaust
// the stack. Shipped content nests about 20 levels.
constexpr int kMaxNesting = 200;

// The deepest bracket nesting of JSON text, outside strings; stops counting
// once past `limit`.
int NestingDepth(std::string_view text, int limit) {
    // For {"a": ["}"]} the depth goes 1, 2, 1, 0 and the result is 2; the brace in the string is
    // skipped.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // The early result is limit + 1, so callers must compare with > limit and not take it
            // as the true depth.
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Far above the largest content file; a bigger one is a broken copy.
constexpr std::uintmax_t kMaxContentFileBytes = 64u << 20;

// Nothing when there is no such file. A content file that is not a regular
// file (a pipe would block the loader, a device would never end) or is too
// large is a content error.
std::optional<std::string> ReadFile(const fs::path& p) {
    std::error_code ec;
    // With an error code, status() does not throw. A link loop also ends up as "does not exist"
    // here, which is why LoadResource asks IsLinkLoop after getting nothing.
    const fs::file_status st = fs::status(p, ec);
    if (!fs::exists(st)) return std::nullopt;
    if (!fs::is_regular_file(st))
        throw ContentError(p.string(), "(root)", "", "not a regular file");
    const std::uintmax_t size = fs::file_size(p, ec);
    if (ec || size > kMaxContentFileBytes)
        throw ContentError(p.string(), "(root)", "",
                           "larger than " + std::to_string(kMaxContentFileBytes) + " bytes");
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(std::size_t(size), '\0');
    in.read(text.data(), std::streamsize(size));
    // The file may have shrunk since its size was taken; without this the text would end in zero
    // bytes.
    text.resize(std::size_t(in.gcount()));
    return text;
}

std::string LastPart(std::string_view path) {
    size_t s = path.rfind('/');
    return std::string(s == std::string_view::npos ? path : path.substr(s + 1));
}

// One loader serves one Parse call. It carries the current object path and field as it goes, and
// the Fail methods build their messages from them, so both must be up to date before a step that
// can fail.
class FileLoader final : public LoadContext {
  public:
    FileLoader(World& w, Resources& r, std::string file)
        : world_(w), res_(r), file_(std::move(file)) {}

    std::string objectPath;  // of the object being loaded, for messages
    // The file's top object, set by LoadObject. It stays null while an asset loads, so FindObject
    // then finds nothing.
    Object* root = nullptr;

    void Defer(std::function<void()> fixup) override {
        // The field and path are stored with the fixup because the loader has moved on to other
        // objects by the time it runs.
        fixups_.push_back({std::move(fixup), field, objectPath});
    }
    Object* FindObject(std::string_view path) override { return root ? root->Find(path) : nullptr; }
    std::shared_ptr<Shared> LoadResource(std::string_view path) override {
        return res_.LoadResource(path);
    }
    [[noreturn]] void Fail(std::string_view f, std::string_view what) override {
        throw ContentError(file_, objectPath.empty() ? "(root)" : objectPath,
                           std::string(f.empty() ? field : f), std::string(what));
    }
    [[noreturn]] void FailObject(std::string_view what) {
        throw ContentError(file_, objectPath.empty() ? "(root)" : objectPath, "",
                           std::string(what));
    }
    // The string under `key` of `j`, or `def` when absent; any other type is
    // a mistake of that field.
    std::string StringKey(const json& j, const char* key, std::string def = {}) {
        auto it = j.find(key);
        if (it == j.end()) return def;
        if (!it->is_string()) Fail(key, "must be a string");
        return it->get<std::string>();
    }

    void RunFixups() {
        // A fixup must not call Defer, as that would grow the vector being walked here.
        for (auto& f : fixups_) {
            field = f.field;
            objectPath = f.objectPath;
            f.fn();
        }
        fixups_.clear();
    }

    void LoadFields(Reflected& target, const json& fields) {
        if (!fields.is_object()) Fail("", "\"fields\" must be an object");
        const TypeInfo& t = target.type();
        // Fields that the JSON leaves out are not touched, so a template copy keeps its values for
        // them.
        for (auto& [key, value] : fields.items()) {
            const FieldInfo* f = t.Field(key);
            if (!f) {
                field = key;
                Fail(key, "unknown field of " + t.name);
            }
            f->Load(target, value, *this);
        }
    }

    // Builds one object and, by recursion, its children. The result is not yet attached: the
    // caller sets the parent and applies a child's "active".
    std::shared_ptr<Object> LoadObject(const json& j, const std::string& parentPath) {
        if (!j.is_object()) {
            objectPath = parentPath;
            FailObject("an object must be a JSON object");
        }
        // Until the name has been read, mistakes are reported against the parent.
        objectPath = parentPath;
        std::string name = StringKey(j, "name");
        std::shared_ptr<Object> obj;
        if (j.contains("template")) {
            objectPath = parentPath.empty() ? name : parentPath + "/" + name;
            std::string tp = StringKey(j, "template");
            auto proto = res_.LoadTemplate(tp);
            if (!proto) FailObject("template not found: '" + tp + "'");
            // The overrides below go to a copy, so the cached template stays as its file describes
            // it.
            obj = world_.CloneDetached(*proto);
            // With no name of its own the copy takes the template's: {"template": "Enemies/Troop"}
            // under "Map0" gets the path "Map0/Troop" if that file names its root "Troop" or gives
            // no name.
            if (name.empty()) name = proto->name();
        } else {
            obj = world_.CreateTemplate(name);
        }
        obj->setName(name);
        const std::string myPath = parentPath.empty() ? name : parentPath + "/" + name;
        objectPath = myPath.empty() ? name : myPath;
        static const char* kKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                      "rotation", "scale", "components", "children", "template"};
        // Unknown keys are refused so that a misspelt one, such as "postion", is reported rather
        // than silently ignored.
        for (auto& [key, v] : j.items()) {
            if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
                Fail(key, "unknown key of an object");
        }
        // Checked here so that the error names the field. The parent's loop reads "active" with
        // value(), whose type error Parse could only report without one.
        if (j.contains("active") && !j.at("active").is_boolean())
            Fail("active", "must be true or false");
        try {
            if (j.contains("tag")) obj->setTag(StringKey(j, "tag"));
            if (j.contains("layer")) {
                const json& l = j.at("layer");
                if (l.is_string()) {
                    const int layer = LayerFromName(l.get_ref<const std::string&>());
                    if (layer < 0) Fail("layer", "unknown layer '" + l.get<std::string>() + "'");
                    obj->setLayer(layer);
                } else {
                    obj->setLayer(l.get<int>());  // by number: older content
                }
            }
            if (j.contains("position"))
                obj->transform().setLocalPosition(j.at("position").get<glm::vec3>());
            if (j.contains("rotation"))
                obj->transform().setLocalRotation(j.at("rotation").get<glm::quat>());
            if (j.contains("scale")) obj->transform().setLocalScale(j.at("scale").get<glm::vec3>());
        } catch (const json::exception& e) {
            FailObject(e.what());
        }
        // Set before the recursion into children, so the outermost object is the one that stays. A
        // nested template file has its own loader and therefore its own root.
        if (!root) root = obj.get();
        if (j.contains("components")) {
            const json& comps = j.at("components");
            if (!comps.is_array()) Fail("components", "must be an array");
            for (const json& c : comps) {
                objectPath = myPath.empty() ? name : myPath;
                if (!c.is_object() || !c.contains("type"))
                    FailObject("a component needs a \"type\"");
                std::string tn = StringKey(c, "type");
                for (auto& [key, v] : c.items())
                    if (key != "type" && key != "fields") Fail(key, "unknown key of a component");
                const TypeInfo* t = world_.types().Find(tn);
                if (!t) FailObject("unknown component type '" + tn + "'");
                // A type without a create function cannot be instantiated, even if it derives from
                // Component.
                if (!t->IsA(Component::StaticType()) || !t->create)
                    FailObject("'" + tn + "' is not a component type");
                Component* target = nullptr;
                // In a template copy an entry changes the component of exactly that type, and a
                // base type does not match a derived one. If several match, the last takes the
                // fields; if none does, a new one is added. Without a template each entry adds a
                // component.
                if (j.contains("template"))
                    for (auto& existing : obj->components())
                        if (&existing->type() == t) target = existing.get();
                if (!target) {
                    auto nc = std::static_pointer_cast<Component>(t->create());
                    target = obj->AddComponent(std::move(nc));
                }
                if (c.contains("fields")) LoadFields(*target, c.at("fields"));
            }
        }
        if (j.contains("children")) {
            const json& ch = j.at("children");
            if (!ch.is_array()) Fail("children", "must be an array");
            // Listed children are added to the object; they are not matched by name with those a
            // template copy already has.
            for (const json& cj : ch) {
                auto child = LoadObject(cj, myPath);
                child->SetParent(obj.get(), false);
                if (!cj.value("active", true)) child->SetActive(false);
            }
        }
        // The recursion left the path at a descendant; later errors must name this object again.
        objectPath = myPath;
        return obj;
    }

  private:
    struct Fixup {
        std::function<void()> fn;
        std::string field, objectPath;
    };
    World& world_;
    Resources& res_;
    std::string file_;
    std::vector<Fixup> fixups_;
};

}  // namespace

Resources::Resources(World& world, fs::path contentDir)
    : world_(world), dir_(std::move(contentDir)) {}

bool Resources::Exists(std::string_view path) const {
    if (!SafePath(path)) return false;
    const fs::path file = dir_ / (std::string(path) + ".json");
    std::error_code ec;
    // A link loop counts as present: loading it then says what is wrong.
    return fs::exists(file, ec) || IsLinkLoop(file);
}

std::shared_ptr<Object> Resources::LoadTemplate(std::string_view path) {
    return std::dynamic_pointer_cast<Object>(LoadResource(path));
}

std::shared_ptr<Shared> Resources::LoadResource(std::string_view path) {
    std::string key(path);
    // The cache is asked before the path is checked, which works because only paths that passed
    // the check are ever stored.
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (!SafePath(path)) return nullptr;
    fs::path file = dir_ / (key + ".json");
    auto text = ReadFile(file);
    if (!text) {
        if (IsLinkLoop(file))
            throw ContentError(file.string(), "(root)", "", "a symbolic link loop, not a file");
        return nullptr;
    }
    // If A includes B and B includes A, loading_ is [A, B] when A is asked for again, and the load
    // stops here instead of recursing without end. Fixups and OnLoaded run before the entry is
    // popped, so a circular load made from them is refused too.
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end())
        throw ContentError(file.string(), "(root)", "", "template includes itself");
    loading_.push_back(key);
    std::shared_ptr<Shared> r;
    try {
        r = ParseText(*text, file.string(), LastPart(path));
    } catch (...) {
        // Without this pop a retry after a failed load would be mistaken for a file that includes
        // itself.
        loading_.pop_back();
        throw;
    }
    loading_.pop_back();
    // Failed and missing files are not stored, so the next request looks at the disk again.
    cache_[key] = r;
    return r;
}

namespace {
// An "asset" key makes the file a data asset; anything else is read as an object tree.
std::shared_ptr<Shared> ParseWith(FileLoader& loader, const json& root, const std::string& file,
                                  const std::string& name, World& world_) {
    if (!root.is_object())
        throw ContentError(file, "(root)", "", "a content file must hold a JSON object");
    if (root.contains("asset")) {
        if (!root.at("asset").is_string())
            throw ContentError(file, "(root)", "asset", "must be a string");
        std::string tn = root.at("asset").get<std::string>();
        const TypeInfo* t = world_.types().Find(tn);
        if (!t) throw ContentError(file, "(root)", "", "unknown asset type '" + tn + "'");
        if (!t->IsA(Asset::StaticType()) || !t->create)
            throw ContentError(file, "(root)", "", "'" + tn + "' is not an asset type");
        auto a = std::static_pointer_cast<Asset>(t->create());
        a->name = name;
        for (auto& [key, v] : root.items())
            if (key != "asset" && key != "fields")
                throw ContentError(file, "(root)", key, "unknown key of an asset");
        if (root.contains("fields")) loader.LoadFields(*a, root.at("fields"));
        // Fixups come before OnLoaded so that it sees the deferred fields filled in.
        loader.RunFixups();
        a->OnLoaded();
        return a;
    }
    auto obj = loader.LoadObject(root, "");
    // Applied after the tree is built, so paths in messages lack this name: a child of an unnamed
    // root in Troop.json is "Gun", not "Troop/Gun".
    if (obj->name().empty()) obj->setName(name);
    loader.RunFixups();
    return obj;
}
}  // namespace

std::shared_ptr<Shared> Resources::ParseText(std::string_view text, const std::string& file,
                                             const std::string& name) {
    // Tested on the raw text, before anything recurses over it. Each level of children costs two
    // brackets, its array and its object, so object n sits at depth 2n - 1 and the limit of 200
    // allows 100 nested objects.
    if (NestingDepth(text, kMaxNesting) > kMaxNesting)
        throw ContentError(file, "(root)", "",
                           "nested deeper than " + std::to_string(kMaxNesting) + " levels");
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        throw ContentError(file, "(root)", "", std::string("invalid JSON: ") + e.what());
    }
    return Parse(root, file, name);
}

std::shared_ptr<Shared> Resources::Parse(const json& root, const std::string& file,
                                         const std::string& name) {
    // A fresh loader for each call keeps the root, path and fixups of nested loads apart.
    FileLoader loader(world_, *this, file);
    try {
        return ParseWith(loader, root, file, name, world_);
    } catch (const json::exception& e) {
        // A value of the wrong JSON type that no check named: still the
        // file's mistake, never a crash.
        throw ContentError(file, loader.objectPath.empty() ? "(root)" : loader.objectPath, "",
                           e.what());
    }
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!SafePath(path)) return std::nullopt;
    // The .txt file wins when both exist. Text is not cached, so each call reads the file again.
    for (const char* ext : {".txt", ".json"})
        if (auto t = ReadFile(dir_ / (std::string(path) + ext))) return t;
    return std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view folder) const {
    std::vector<std::string> out;
    // An empty folder means the content directory itself, which SafePath would refuse.
    if (!folder.empty() && !SafePath(folder)) return out;
    std::error_code ec;
    fs::path d = dir_ / std::string(folder);
    // A missing folder sets ec and gives an empty list; an error midway ends the list with what
    // was found so far.
    for (fs::directory_iterator it(d, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        // Link loops are listed so that loading them reports them.
        std::error_code typeError;
        if (!it->is_regular_file(typeError) && !IsLinkLoop(it->path())) continue;
        std::string stem = it->path().stem().string();
        out.push_back(folder.empty() ? stem : std::string(folder) + "/" + stem);
    }
    // Directory order is unspecified; sorting makes the load order the same on every machine.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::shared_ptr<Object>> Resources::LoadAllTemplates(std::string_view folder) {
    std::vector<std::shared_ptr<Object>> out;
    // Data assets in the folder are loaded and cached as well, but left out of the result. One
    // malformed file ends the whole call with its ContentError.
    for (auto& p : List(folder))
        if (auto t = LoadTemplate(p)) out.push_back(std::move(t));
    return out;
}

size_t Resources::UnloadUnusedAssets() {
    // Counts calls, including those that drop nothing.
    ++unloads_;
    size_t dropped = 0;
    // A template may hold the last reference to an asset: repeat until stable.
    for (bool again = true; again;) {
        again = false;
        for (auto it = cache_.begin(); it != cache_.end();) {
            // A count of 1 means that only the cache holds it. Say a template is the sole other
            // holder of an asset: if the asset is visited first, at count 2, it stays; the
            // template goes, the asset falls to 1, and the second pass drops it.
            if (it->second.use_count() == 1) {
                it = cache_.erase(it);
                ++dropped;
                again = true;
            } else {
                ++it;
            }
        }
    }
    return dropped;
}

}  // namespace eng
