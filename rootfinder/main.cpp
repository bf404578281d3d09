// main.cpp -- the rootfinder program: the console dialogue on standard input and output.
#include <iostream>

#include "rootfinder/rootfinder.h"

int main() {
    return run_dialogue(std::cin, std::cout);
}
