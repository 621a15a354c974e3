// The yardstick of the engine benchmark: a program with the engine's line I/O and nothing else.
// Every line read is answered with itself, flushed as the engine flushes its answers.
#include <iostream>
#include <string>

int main() {
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);  // the answers are flushed below, not before every read
    std::string line;
    while (std::getline(std::cin, line)) {
        std::cout << line << '\n';
        if (std::cin.rdbuf()->in_avail() <= 0) std::cout.flush();
    }
    return 0;
}
