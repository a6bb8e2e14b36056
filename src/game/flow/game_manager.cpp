#include "game/flow/game_manager.hpp"

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
    if (!instance) instance = new GameManager();  // lives as long as the process
    return *instance;
}

void GameManager::reset_for_new_run() {
    Instance() = GameManager();
}
