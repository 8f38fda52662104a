/*
 * Turns font names into Font objects through a JSON table that is read on first use. Load, Names
 * and Reload share one Table under its mutex, and the first two call EnsureRead before touching
 * it. Load builds the primary face, adds the table's fallback faces and caches the result by name.
 */
#include "Engine/Text/FontTable.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include <fmt/format.h>

#include "Engine/Core/Console.h"
#include "Engine/Core/Json.h"
#include "Engine/IO/Files.h"

namespace Engine::Text {
namespace {

struct Table {
    std::mutex mutex;
    // Path of the table now in memory; empty forces a read.
    std::string loadedFrom;
    Json fonts = Json::object();
    std::vector<std::string> fallbacks;
    std::map<std::string, std::shared_ptr<Font>> loaded;
    std::set<std::string> reported;  // names already logged as missing
};

Table& GetTable() {
    static auto* table = new Table();
    return *table;
}

// Caller holds the lock.
void EnsureRead(Table& t) {
    // The path is worked out at each call, so a changed content folder is noticed without Reload.
    std::string path = Files::Combine(Files::ContentPath(), "Resources/fonts.json");
    if (t.loadedFrom == path) return;
    // Set before parsing, so a broken table is reported once and not read again at each call.
    t.loadedFrom = path;
    t.fonts = Json::object();
    t.fallbacks.clear();
    t.loaded.clear();
    t.reported.clear();
    auto text = Files::ReadText(path);
    // Parsing without exceptions yields a discarded value on bad input, which fails the is_object
    // test just as the null of a missing file does.
    Json doc = text ? Json::parse(*text, nullptr, false) : Json();
    if (!doc.is_object() || !doc.contains("fonts") || !doc["fonts"].is_object()) {
        Console::Error(fmt::format("Font: the font table {0} is missing or unreadable", path));
        return;
    }
    t.fonts = doc["fonts"];
    if (doc.contains("fallbacks") && doc["fallbacks"].is_array())
        for (const auto& f : doc["fallbacks"])
            if (f.is_string()) t.fallbacks.push_back(f.get<std::string>());
}

std::shared_ptr<FontFace> OpenFace(const Table& t, const std::string& name) {
    auto it = t.fonts.find(name);
    if (it == t.fonts.end() || !it->is_object() || !it->contains("file") || !(*it)["file"].is_string()) return nullptr;
    std::string file = (*it)["file"].get<std::string>();
    // Normalising "../a.ttf" against the table's folder gives one spelling per path, which matters
    // because FontFace caches by that string.
    if (!file.empty() && file.front() != '/')
        file = (std::filesystem::path(t.loadedFrom).parent_path() / file).lexically_normal().string();
    std::string family = it->contains("family") && (*it)["family"].is_string() ? (*it)["family"].get<std::string>() : "";
    return FontFace::Open(file, family);
}

}  // namespace

std::shared_ptr<Font> FontTable::Load(const std::string& name) {
    auto& t = GetTable();
    std::lock_guard lock(t.mutex);
    EnsureRead(t);
    if (auto it = t.loaded.find(name); it != t.loaded.end()) return it->second;
    auto primary = OpenFace(t, name);
    if (!primary) {
        // Failures are logged once per name but not cached, so a later Load tries to open the face
        // again.
        if (t.reported.insert(name).second) Console::Error(fmt::format("Font: no font named \"{0}\"", name));
        return nullptr;
    }
    std::vector<std::shared_ptr<FontFace>> fallbacks;
    // The font itself is skipped as its own fallback, and fallbacks that do not open are left out.
    // OpenFace takes TextLock while the table mutex is held, so Load must not be called by a
    // thread that already holds TextLock.
    for (const auto& f : t.fallbacks)
        if (f != name)
            if (auto face = OpenFace(t, f)) fallbacks.push_back(std::move(face));
    auto font = std::make_shared<Font>(name, std::move(primary), std::move(fallbacks));
    t.loaded.emplace(name, font);
    return font;
}

std::vector<std::string> FontTable::Names() {
    auto& t = GetTable();
    std::lock_guard lock(t.mutex);
    EnsureRead(t);
    std::vector<std::string> names;
    for (const auto& [name, entry] : t.fonts.items()) names.push_back(name);
    return names;
}

void FontTable::Reload() {
    auto& t = GetTable();
    std::lock_guard lock(t.mutex);
    // Only marks the table as unread; the next EnsureRead clears the caches. Fonts already handed
    // out live on through their shared pointers.
    t.loadedFrom.clear();
}

}  // namespace Engine::Text
