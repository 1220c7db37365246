#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

class Scene;

// The scenes the game can load, each registered by name with the function that builds it.
class SceneCatalogue {
  public:
    using Builder = std::function<void(Scene&)>;

    void add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
    bool contains(std::string_view name) const { return builders_.find(name) != builders_.end(); }
    const Builder* find(std::string_view name) const {
        auto it = builders_.find(name);
        return it == builders_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, builder] : builders_) {
            out.push_back(name);
        }
        return out;
    }

  private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace ws
