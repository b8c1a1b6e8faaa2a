// Desktop entry point. Grows into the window and headless runner of the game.
#include <cstdio>

int main()
{
    std::puts("DorvRunel: engine layer under construction");
    return 0;
}
