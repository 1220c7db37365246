/*
 * Prints a one-line notice to standard output and exits with success.
 */
#include <cstdio>

int main() {
    std::puts("windsock-sim: not built yet");
    return 0;
}
