// A room search condition: comparisons of room variables (or the free-player-slot property)
// joined by AND/OR and read strictly left to right. Built by the client, sent with a find-rooms
// request and evaluated by the server. Plain value: any thread may use its own copies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/realtime/ParamArray.h"
#include "platform/realtime/Room.h"

namespace platform {

// Wire numbers: never renumber.
enum class MatchOperator : uint8_t {
    Equals = 0,
    NotEquals = 1,
    Greater = 2,
    GreaterOrEqual = 3,
    Less = 4,
    LessOrEqual = 5,
};

enum class MatchLogic : uint8_t { And = 0, Or = 1 };

class MatchExpression {
public:
    // The room property true while the room has fewer users than its maximum.
    static constexpr const char* HAS_FREE_PLAYER_SLOTS = "$hasFreePlayerSlots";

    struct Condition {
        MatchLogic logic = MatchLogic::And;  // how it joins the result so far; unused on the first
        std::string name;
        MatchOperator op = MatchOperator::Equals;
        ParamValue value;

        friend bool operator==(const Condition&, const Condition&) = default;
    };

    MatchExpression(std::string name, MatchOperator op, ParamValue value);

    MatchExpression& And(std::string name, MatchOperator op, ParamValue value);
    MatchExpression& Or(std::string name, MatchOperator op, ParamValue value);

    [[nodiscard]] const std::vector<Condition>& Conditions() const { return _conditions; }

    // Equals and NotEquals compare strings with strings, bools with bools and numbers of any
    // width with each other; the ordered operators take numbers only. A comparison with a
    // missing variable or of other types is false.
    [[nodiscard]] bool Matches(const Room& room) const;

    [[nodiscard]] ParamArray ToParamArray() const;
    // Nothing when the array is not a well-formed expression.
    [[nodiscard]] static std::optional<MatchExpression> FromParamArray(const ParamArray& array);

    friend bool operator==(const MatchExpression&, const MatchExpression&) = default;

private:
    MatchExpression() = default;

    std::vector<Condition> _conditions;
};

}  // namespace platform
