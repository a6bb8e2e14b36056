/*
 * Parses the command line, then runs the game unless parsing already yields an exit status.
 */
#include "app/game_app.hpp"
#include "app/session/options.hpp"

int main(int argc, char** argv) {
    crumb::Options options;
    if (auto status = crumb::parse_options(argc, argv, options)) return *status;
    return crumb::run_game(options);
}
