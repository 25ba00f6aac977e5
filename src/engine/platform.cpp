#include "engine/platform.hpp"

namespace engine {

// Codes as the save file's device binding writes them.
int os_type_code(OsType t) {
    switch (t) {
        case OsType::Windows: return 0;
        case OsType::MacOS: return 1;
        case OsType::IOS: return 3;
        case OsType::Android: return 4;
        case OsType::Linux: return 6;
    }
    return -1;
}

const char* os_type_name(OsType t) {
    switch (t) {
        case OsType::Windows: return "Windows";
        case OsType::MacOS: return "macOS";
        case OsType::IOS: return "iOS";
        case OsType::Android: return "Android";
        case OsType::Linux: return "Linux";
    }
    return "unknown";
}

}  // namespace engine
