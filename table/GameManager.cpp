#include "table/GameManager.h"

#include "platform/engine/RunScope.h"

namespace krvo {

GameManager& GameManager::Instance() {
    static engine::RunLocal<GameManager> instance;
    return instance.Get();
}

void GameManager::ResetData() {
    BaseMananger::ResetData();
    _isNewTurn = false;
    _myTurn = false;
    _canAction = false;
    _myPlayerId = -1;
}

}  // namespace krvo
