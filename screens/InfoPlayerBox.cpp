/*
 * Passes an account's figures to the boxes that display them. SetBoxes stores the targets and
 * SetData then pushes the current figures, so the boxes have to be set first; a box that is
 * missing is skipped without disturbing the others.
 */
#include "screens/InfoPlayerBox.h"

namespace krvo {
namespace {

// Shared path of the eight plain counters, which gives them one null check and one duration.
void Count(const engine::Ref<ValueBox>& box, int64_t value) {
    if (ValueBox* b = box.Get()) {
        b->UpdateValue(value, InfoPlayerBox::COUNT_TIME);
    }
}

}  // namespace

void InfoPlayerBox::SetBoxes(const Boxes& boxes) {
    _chipBox = boxes.chip;
    _gemBox = boxes.gem;
    _winBox = boxes.win;
    _totalBox = boxes.total;
    _chopPigBox = boxes.chopPig;
    _keepPigBox = boxes.keepPig;
    _whiteWinBox = boxes.whiteWin;
    _fourOfKindBox = boxes.fourOfKind;
    _combStraightBox = boxes.combStraight;
    _eloBox = boxes.elo;
}

void InfoPlayerBox::SetData(const Account& account) {
    if (ChipBox* chip = _chipBox.Get()) {
        chip->UpdateData(account.chip);
    }
    if (GemBox* gem = _gemBox.Get()) {
        gem->UpdateData(account.gem);
    }
    const Statistics& s = account.statistics;
    Count(_winBox, s.gamesWon);
    Count(_totalBox, s.games);
    Count(_chopPigBox, s.chopPig);
    Count(_keepPigBox, s.keepPig);
    Count(_whiteWinBox, s.whiteWin);
    Count(_fourOfKindBox, s.fourOfKind);
    Count(_combStraightBox, s.combStraight);
    // Elo is a field of the account itself, unlike the counts above.
    Count(_eloBox, account.elo);
}

}  // namespace krvo
