#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/entity.hpp"

namespace engine {

// Entity classes by name; filled by ENGINE_REGISTER at static initialisation.
class EntityRegistry {
public:
    using Factory = std::function<std::unique_ptr<Entity>()>;
    static bool add(std::string_view name, Factory f);
    static std::unique_ptr<Entity> make(std::string_view name);
    static bool known(std::string_view name);
    static std::vector<std::string> names();

private:
    static std::map<std::string, Factory, std::less<>>& table();
};

}  // namespace engine
