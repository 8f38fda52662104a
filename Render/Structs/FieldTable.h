#pragma once
// Field tables of the game-data records: one table per record drives reading a record from JSON,
// writing it back with all of its keys, and merging records field by field.
//
// A record R declares `static const Fields::Table<R>& Fields();` listing its fields with F<&R::member>(key).
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Ascii.h"
#include "Engine/Core/Json.h"
#include "Render/Structs/RecordTypes.h"

namespace Render {

// Game data that does not fit its records. The path names where: "scenes[2].elements[0].style".
class GameDataError : public std::runtime_error {
public:
    GameDataError(std::string path, std::string problem);
    const std::string& Path() const { return path_; }
    const std::string& Problem() const { return problem_; }
    // The same error seen from the enclosing value: segment is a key or "[n]".
    GameDataError Within(std::string_view segment) const;

private:
    std::string path_;
    std::string problem_;
};

namespace Fields {

template <class T>
struct Codec;

template <class T>
concept Record = requires { T::Fields(); };

// How a field takes part in MergeRecord.
enum class MergeRule {
    Never,     // never replaced
    Present,   // replaced when the source's value is present (not null)
    NotBlank,  // text replaced when the source's text is not blank
    Nested,    // merged with the nested record's own table
};

template <class R>
struct FieldDef {
    std::string_view key;
    void (*read)(R&, const Engine::Json&) = nullptr;
    Engine::Json (*write)(const R&) = nullptr;
    void (*merge)(R&, const R&) = nullptr;
    const char* absentText = nullptr;  // text put in place when the key is absent

    constexpr FieldDef WithDefault(const char* text) const {
        FieldDef f = *this;
        f.absentText = text;
        return f;
    }
    constexpr FieldDef WithMerge(void (*fn)(R&, const R&)) const {
        FieldDef f = *this;
        f.merge = fn;
        return f;
    }
};

template <class R>
class Table {
public:
    Table(std::initializer_list<FieldDef<R>> defs) : defs_(defs) {
        for (int i = 0; i < static_cast<int>(defs_.size()); ++i) {
            exact_.emplace(std::string(defs_[i].key), i);
            lower_.emplace(Engine::Ascii::Lower(defs_[i].key), i);
        }
    }
    const std::vector<FieldDef<R>>& Defs() const { return defs_; }
    int Exact(std::string_view key) const {
        auto it = exact_.find(std::string(key));
        return it == exact_.end() ? -1 : it->second;
    }
    int IgnoringCase(std::string_view key) const {
        auto it = lower_.find(Engine::Ascii::Lower(key));
        return it == lower_.end() ? -1 : it->second;
    }

private:
    std::vector<FieldDef<R>> defs_;
    std::unordered_map<std::string, int> exact_;
    std::unordered_map<std::string, int> lower_;
};

[[noreturn]] void ThrowMismatch(const char* expected, const Engine::Json& got);
// How deep objects and arrays may nest in game data; real stories stay far below it.
inline constexpr int kMaxDepth = 512;
// Throws GameDataError naming the first value nested deeper than kMaxDepth (walks without recursion).
void CheckDepth(const Engine::Json& doc);
// The invariant text of a text, number or boolean ("1", "0.5", "True"); none for other values.
std::optional<std::string> ScalarText(const Engine::Json& v);

template <auto M>
struct MemberOf;
template <class R, class T, T R::*M>
struct MemberOf<M> {
    using Record = R;
    using Type = T;
};

template <auto M, class C>
void ReadMember(typename MemberOf<M>::Record& r, const Engine::Json& v) {
    C::Read(r.*M, v);
}
template <auto M, class C>
Engine::Json WriteMember(const typename MemberOf<M>::Record& r) {
    return C::Write(r.*M);
}
template <auto M, class C>
void MergeIfPresent(typename MemberOf<M>::Record& obj, const typename MemberOf<M>::Record& src) {
    if (C::Present(src.*M)) obj.*M = src.*M;
}
template <auto M>
void MergeIfNotBlank(typename MemberOf<M>::Record& obj, const typename MemberOf<M>::Record& src) {
    if (!IsBlank(src.*M)) obj.*M = src.*M;
}
template <class R>
void MergeRecord(R& obj, const R& src);
template <auto M>
void MergeNestedMember(typename MemberOf<M>::Record& obj, const typename MemberOf<M>::Record& src) {
    MergeRecord(obj.*M, src.*M);
}

// One field: F<&Element::url, MergeRule::Present>("url").
template <auto M, MergeRule Rule = MergeRule::Never, class C = Codec<typename MemberOf<M>::Type>>
FieldDef<typename MemberOf<M>::Record> F(std::string_view key) {
    FieldDef<typename MemberOf<M>::Record> f;
    f.key = key;
    f.read = &ReadMember<M, C>;
    f.write = &WriteMember<M, C>;
    if constexpr (Rule == MergeRule::Present) f.merge = &MergeIfPresent<M, C>;
    if constexpr (Rule == MergeRule::NotBlank) f.merge = &MergeIfNotBlank<M>;
    if constexpr (Rule == MergeRule::Nested) f.merge = &MergeNestedMember<M>;
    return f;
}

// Reads the members of JSON object `obj` into `r` (a fresh record): a key binds to the field of the
// same name, else to the field whose name equals it ignoring case; other keys are ignored.
template <class R>
void ReadFields(R& r, const Engine::Json& obj) {
    const Table<R>& table = R::Fields();
    const auto& defs = table.Defs();
    std::vector<const Engine::Json*> bound(defs.size(), nullptr);
    bool anyUnmatched = false;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        int i = table.Exact(it.key());
        if (i >= 0)
            bound[i] = &it.value();
        else
            anyUnmatched = true;
    }
    if (anyUnmatched) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            if (table.Exact(it.key()) >= 0) continue;
            int i = table.IgnoringCase(it.key());
            if (i >= 0 && bound[i] == nullptr) bound[i] = &it.value();
        }
    }
    for (size_t i = 0; i < defs.size(); ++i) {
        try {
            if (bound[i])
                defs[i].read(r, *bound[i]);
            else if (defs[i].absentText)
                defs[i].read(r, Engine::Json(defs[i].absentText));
        } catch (const GameDataError& e) {
            throw e.Within(defs[i].key);
        }
    }
}

template <class R>
Engine::Json WriteFields(const R& r) {
    Engine::Json out = Engine::Json::object();
    for (const auto& f : R::Fields().Defs()) out[std::string(f.key)] = f.write(r);
    return out;
}

// Patches `obj` with `src` by the merge rule of each field.
template <class R>
void MergeRecord(R& obj, const R& src) {
    for (const auto& f : R::Fields().Defs())
        if (f.merge) f.merge(obj, src);
}

// ---- codecs ----

template <>
struct Codec<OptStr> {
    static void Read(OptStr& out, const Engine::Json& v);
    static Engine::Json Write(const OptStr& v);
    static bool Present(const OptStr& v) { return v.has_value(); }
};

// Text elements of a list: null reads as the empty text.
template <>
struct Codec<std::string> {
    static void Read(std::string& out, const Engine::Json& v);
    static Engine::Json Write(const std::string& v) { return v; }
    static bool Present(const std::string&) { return true; }
};

template <>
struct Codec<int> {
    static void Read(int& out, const Engine::Json& v);
    static Engine::Json Write(int v) { return v; }
    static bool Present(int) { return true; }
};

template <>
struct Codec<double> {
    static void Read(double& out, const Engine::Json& v);
    static Engine::Json Write(double v) { return v; }
    static bool Present(double) { return true; }
};

template <>
struct Codec<bool> {
    static void Read(bool& out, const Engine::Json& v);
    static Engine::Json Write(bool v) { return v; }
    static bool Present(bool) { return true; }
};

template <>
struct Codec<Engine::Json> {
    static void Read(Engine::Json& out, const Engine::Json& v) { out = v; }
    static Engine::Json Write(const Engine::Json& v) { return v; }
    static bool Present(const Engine::Json& v) { return !v.is_null(); }
};

template <>
struct Codec<JsonMap> {
    static void Read(JsonMap& out, const Engine::Json& v);
    static Engine::Json Write(const JsonMap& v) { return v ? *v : Engine::Json(); }
    static bool Present(const JsonMap& v) { return v != nullptr; }
};

template <class T>
struct Codec<List<T>> {
    static void Read(List<T>& out, const Engine::Json& v) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_array()) ThrowMismatch("a list", v);
        auto list = std::make_shared<std::vector<T>>();
        list->reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            try {
                T item{};
                Codec<T>::Read(item, v[i]);
                list->push_back(std::move(item));
            } catch (const GameDataError& e) {
                throw e.Within("[" + std::to_string(i) + "]");
            }
        }
        out = std::move(list);
    }
    static Engine::Json Write(const List<T>& v) {
        if (!v) return nullptr;
        Engine::Json out = Engine::Json::array();
        for (const auto& item : *v) out.push_back(Codec<T>::Write(item));
        return out;
    }
    static bool Present(const List<T>& v) { return v != nullptr; }
};

template <class T>
struct Codec<Map<T>> {
    static void Read(Map<T>& out, const Engine::Json& v) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_object()) ThrowMismatch("a map", v);
        auto map = MakeMap<T>();
        for (auto it = v.begin(); it != v.end(); ++it) {
            try {
                T item{};
                Codec<T>::Read(item, it.value());
                map->emplace(it.key(), std::move(item));
            } catch (const GameDataError& e) {
                throw e.Within(it.key());
            }
        }
        out = std::move(map);
    }
    static Engine::Json Write(const Map<T>& v) {
        if (!v) return nullptr;
        Engine::Json out = Engine::Json::object();
        for (const auto& [key, item] : *v) out[key] = Codec<T>::Write(item);
        return out;
    }
    static bool Present(const Map<T>& v) { return v != nullptr; }
};

// A nested record: an object; null reads as the empty record.
template <Record R>
struct Codec<R> {
    static void Read(R& out, const Engine::Json& v) {
        out = R{};
        if (v.is_null()) return;
        if (!v.is_object()) ThrowMismatch("an object", v);
        ReadFields(out, v);
    }
    static Engine::Json Write(const R& v) { return WriteFields(v); }
};

// A list of JSON objects (table rows).
struct ObjectListCodec {
    static void Read(List<Engine::Json>& out, const Engine::Json& v);
    static Engine::Json Write(const List<Engine::Json>& v);
    static bool Present(const List<Engine::Json>& v) { return v != nullptr; }
};

}  // namespace Fields

// Reads a record (or list, map...) from JSON by the game-data reading rules; throws GameDataError,
// also for JSON nested too deep to read.
template <class T>
T FromJson(const Engine::Json& json) {
    Fields::CheckDepth(json);
    T out{};
    Fields::Codec<T>::Read(out, json);
    return out;
}

// Writes a record with all of its keys, absent values as null.
template <class T>
Engine::Json ToJson(const T& value) {
    return Fields::Codec<T>::Write(value);
}

}  // namespace Render
