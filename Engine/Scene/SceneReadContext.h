#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

// What a field reader may look up while a scene file is read. Every object of the file exists by the
// time readers run, so references by path resolve.
class SceneReadContext {
public:
    SceneReadContext(const std::vector<std::shared_ptr<Object>>* roots, Object* self, std::string source)
        : roots_(roots), self_(self), source_(std::move(source)) {}
    // "Canvas/Loading" from the file's roots; null (with an error line) when absent.
    Object* FindObject(std::string_view path) const;
    Object* Self() const { return self_; }
    // The scene name and object path, for messages.
    const std::string& Source() const { return source_; }

private:
    const std::vector<std::shared_ptr<Object>>* roots_;
    Object* self_;
    std::string source_;
};

}  // namespace Engine
