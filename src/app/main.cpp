#include <cstdio>

int main() {
    std::puts("Pingwick v1.01 \u2022 for Windows 10 and 11");
    return 0;
}
