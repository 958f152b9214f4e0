#include "app/Commands.h"

// The whole program, windows and toolkit included.
int main(int argc, char** argv) { return vkr::app::dispatch(argc, argv); }
