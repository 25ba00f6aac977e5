#include <cstdio>

int main() {
    std::puts("Quenvik: the window backends are not built yet.");
    return 0;
}
