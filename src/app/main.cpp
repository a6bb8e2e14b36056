/*
 * Runs the game, unless parsing the options already settled the exit status.
 */
#include "app/game_app.hpp"
#include "app/options.hpp"

int main(int argc, char** argv) {
    crumb::Options options;
    if (auto status = crumb::parse_options(argc, argv, options)) return *status;
    return crumb::run_game(options);
}
