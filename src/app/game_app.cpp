#include "app/game_app.hpp"

int crumb::run_game(const Options&) { return 0; }
