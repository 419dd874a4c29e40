#include "table/GameManager.h"

namespace krvo {

GameManager& GameManager::Instance() {
    static GameManager instance;
    return instance;
}

void GameManager::ResetData() {
    BaseMananger::ResetData();
    _isNewTurn = false;
    _myTurn = false;
    _canAction = false;
    _myPlayerId = -1;
}

}  // namespace krvo
