/*
 * Evaluates a chain of conditions against a room's variables and converts the chain to and from a
 * ParamArray. The constructor, And and Or append to _conditions, whose order decides the result.
 * Matches finds the actual value for each condition and folds the answers of Holds, which compares
 * two values by kind. FromParamArray checks what it reads, so that an expression it returns has at
 * least one condition and known logic and operator numbers.
 */
#include "platform/realtime/MatchExpression.h"

#include <cmath>
#include <variant>

#include "platform/realtime/ParamObject.h"

namespace platform {

namespace {

// A number of any width, kept exact for integers so that large chip amounts compare right.
struct Number {
    // When true, whole is the exact value and real its nearest double; when false, only real
    // counts. The integers 9007199254740992 and 9007199254740993 become the same double, but whole
    // still tells them apart.
    bool integral = true;
    int64_t whole = 0;
    double real = 0;
};

// A bool gives nothing here, as does a string, so neither compares as a number; Holds treats those
// kinds separately.
std::optional<Number> AsNumber(const ParamValue& value) {
    return std::visit(
        [](const auto& v) -> std::optional<Number> {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int8_t> || std::is_same_v<V, int16_t> ||
                          std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t>) {
                return Number{true, static_cast<int64_t>(v), static_cast<double>(v)};
            } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
                return Number{false, 0, static_cast<double>(v)};
            } else {
                return std::nullopt;
            }
        },
        value.Raw());
}

// -1, 0 or 1, or nothing when either side is NaN.
std::optional<int> Compare(const Number& a, const Number& b) {
    // Two integers compare exactly whatever their widths. With a floating-point value on either
    // side both are compared as doubles, so 5 equals 5.0.
    if (a.integral && b.integral) {
        return a.whole < b.whole ? -1 : (a.whole > b.whole ? 1 : 0);
    }
    if (std::isnan(a.real) || std::isnan(b.real)) {
        return std::nullopt;
    }
    return a.real < b.real ? -1 : (a.real > b.real ? 1 : 0);
}

bool Holds(const MatchExpression::Condition& condition, const ParamValue& actual) {
    const std::optional<Number> left = AsNumber(actual);
    const std::optional<Number> right = AsNumber(condition.value);
    if (left && right) {
        const std::optional<int> order = Compare(*left, *right);
        if (!order) {
            // NaN is unequal to everything, itself included, so NotEquals holds and the other
            // operators do not.
            return condition.op == MatchOperator::NotEquals;
        }
        switch (condition.op) {
            case MatchOperator::Equals:
                return *order == 0;
            case MatchOperator::NotEquals:
                return *order != 0;
            case MatchOperator::Greater:
                return *order > 0;
            case MatchOperator::GreaterOrEqual:
                return *order >= 0;
            case MatchOperator::Less:
                return *order < 0;
            case MatchOperator::LessOrEqual:
                return *order <= 0;
        }
        return false;
    }
    const bool comparable = (actual.Find<std::string>() && condition.value.Find<std::string>()) ||
                            (actual.Find<bool>() && condition.value.Find<bool>());
    // Values of different kinds fail every operator, NotEquals too: the number 5 against the
    // string "5" gives false both ways.
    if (!comparable) {
        return false;
    }
    switch (condition.op) {
        case MatchOperator::Equals:
            return actual == condition.value;
        case MatchOperator::NotEquals:
            return !(actual == condition.value);
        // Strings and bools have no order here, so Greater, Less and their variants do not hold.
        default:
            return false;
    }
}

}  // namespace

// The And stored with the first condition is only a filler, since Matches ignores the logic of
// index 0.
MatchExpression::MatchExpression(std::string name, MatchOperator op, ParamValue value) {
    _conditions.push_back({MatchLogic::And, std::move(name), op, std::move(value)});
}

MatchExpression& MatchExpression::And(std::string name, MatchOperator op, ParamValue value) {
    _conditions.push_back({MatchLogic::And, std::move(name), op, std::move(value)});
    return *this;
}

MatchExpression& MatchExpression::Or(std::string name, MatchOperator op, ParamValue value) {
    _conditions.push_back({MatchLogic::Or, std::move(name), op, std::move(value)});
    return *this;
}

// Folds strictly from left to right, without giving And precedence: for true Or true And false the
// result is (true || true) && false, which is false. An expression without conditions matches
// nothing.
bool MatchExpression::Matches(const Room& room) const {
    const ParamValue freeSlots(room.HasFreePlayerSlots());
    bool result = false;
    for (size_t i = 0; i < _conditions.size(); ++i) {
        const Condition& condition = _conditions[i];
        // The reserved name is answered from the room's state, so a room variable with that name
        // is not consulted.
        const ParamValue* actual =
            condition.name == HAS_FREE_PLAYER_SLOTS ? &freeSlots : room.GetVariable(condition.name);
        // A variable the room lacks makes its condition false, even with NotEquals.
        const bool holds = actual != nullptr && Holds(condition, *actual);
        if (i == 0) {
            result = holds;
        } else if (condition.logic == MatchLogic::And) {
            result = result && holds;
        } else {
            result = result || holds;
        }
    }
    return result;
}

ParamArray MatchExpression::ToParamArray() const {
    ParamArray array;
    for (const Condition& condition : _conditions) {
        ParamObject item;
        // The enums travel as their numbers, so renumbering them would change the meaning of
        // arrays already sent to a peer.
        item.PutByte("l", static_cast<int8_t>(condition.logic))
            .PutUtfString("n", condition.name)
            .PutByte("o", static_cast<int8_t>(condition.op))
            .Put("v", condition.value);
        array.AddParamObject(std::move(item));
    }
    return array;
}

// One bad item rejects the whole array; dropping it alone would leave an expression with a
// different meaning.
std::optional<MatchExpression> MatchExpression::FromParamArray(const ParamArray& array) {
    if (array.IsEmpty()) {
        return std::nullopt;
    }
    MatchExpression expression;
    for (const ParamValue& item : array.Items()) {
        const ParamObject* object = item.Find<ParamObject>();
        if (object == nullptr) {
            return std::nullopt;
        }
        const int8_t* logic = object->Find<int8_t>("l");
        const std::string* name = object->Find<std::string>("n");
        const int8_t* op = object->Find<int8_t>("o");
        const ParamValue* value = object->Lookup("v");
        // Both numbers are range-checked before the casts below, with LessOrEqual taken as the
        // highest operator. The lookups ask for a byte, so a number stored in another width counts
        // as missing. The value may be of any kind; one that cannot be compared simply never
        // holds.
        if (!logic || !name || !op || !value || *logic < 0 || *logic > 1 || *op < 0 ||
            *op > static_cast<int8_t>(MatchOperator::LessOrEqual)) {
            return std::nullopt;
        }
        expression._conditions.push_back(
            {static_cast<MatchLogic>(*logic), *name, static_cast<MatchOperator>(*op), *value});
    }
    return expression;
}

}  // namespace platform
