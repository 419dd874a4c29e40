// The client check of the player's own play at an online table: types the selected cards and
// decides whether they may be sent against the last play. One object per turn of the player,
// asked again on every change of the selection. Main thread only.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "rules/Card.h"
#include "rules/HandType.h"

namespace krvo {

class CertificateHandType {
public:
    // smallestCard: a card name the play must contain (the opening play of a game), or empty.
    CertificateHandType(HandCardType lastHandCardType, std::span<const std::string> lastCards,
                        bool isNewTurn, std::string smallestCard);

    // IsOke() = CheckCards(cards); when valid, Cards() and CurrentHandCardType() describe the
    // typed selection. When invalid they keep the last valid selection: read IsOke() first.
    void SetCheckHandType(std::span<const std::string> cards);

    // Whether the names form a play that may be sent. A name that is not a card, or a card
    // named twice, makes the selection invalid.
    [[nodiscard]] bool CheckCards(std::span<const std::string> cards);

    // The kind of a selection sorted ascending, by its number of cards; None when it is no play.
    [[nodiscard]] static HandCardType GetHandCardType(CardSpan cards);

    [[nodiscard]] bool IsOke() const { return _isOke; }
    // The last valid selection's names, ascending.
    [[nodiscard]] const std::vector<std::string>& Cards() const { return _cards; }
    [[nodiscard]] HandCardType CurrentHandCardType() const { return _currentHandCardType; }

private:
    [[nodiscard]] bool Beats(const HandType& selection) const;

    bool _isOke = false;
    std::vector<std::string> _cards;
    HandCardType _currentHandCardType = HandCardType::None;

    HandType _currentHandType;
    HandType _lastHandType;
    bool _isNewTurn;
    std::string _smallestCard;
};

}  // namespace krvo
