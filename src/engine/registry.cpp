/*
 * Keeps a table from names to factories; make() calls the factory found, or returns null for an
 * unknown name.
 */
#include "engine/registry.hpp"

namespace engine {

// Built on first use, so registrations during static initialisation find it ready whatever order
// the source files start in.
std::map<std::string, EntityRegistry::Factory, std::less<>>& EntityRegistry::table() {
    static std::map<std::string, Factory, std::less<>> t;
    return t;
}

bool EntityRegistry::add(std::string_view name, Factory f) {
    // A repeated name replaces the earlier factory.
    table()[std::string(name)] = std::move(f);
    return true;
}

std::unique_ptr<Entity> EntityRegistry::make(std::string_view name) {
    auto it = table().find(name);
    if (it == table().end()) return nullptr;
    return it->second();
}

bool EntityRegistry::known(std::string_view name) { return table().count(name) != 0; }

std::vector<std::string> EntityRegistry::names() {
    std::vector<std::string> out;
    for (auto& [k, v] : table()) out.push_back(k);
    return out;
}

}  // namespace engine
