// Runs a call that must not take its caller down with it: a throw is logged at error as
// "<what>: <message>" and reported as false. Any thread; the call runs on the caller's thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
// Inside a catch block: logs "<what>: <message>", or what followed by `unknown` for a throw
// that is not a std::exception.
void LogCurrentFailure(std::string_view what, std::string_view unknown);
}  // namespace detail

// `what` is text, or a callable that makes it, so a hot path builds it only on failure.
// `unknown` follows `what` when the throw is not a std::exception.
template <class What, class F>
bool GuardedCall(What&& what, F&& fn, std::string_view unknown = ": unknown exception") {
    try {
        std::invoke(std::forward<F>(fn));
        return true;
    } catch (...) {
        if constexpr (std::is_invocable_v<What>) {
            const std::string text = std::invoke(what);
            detail::LogCurrentFailure(text, unknown);
        } else {
            detail::LogCurrentFailure(std::string_view(what), unknown);
        }
        return false;
    }
}

}  // namespace engine
