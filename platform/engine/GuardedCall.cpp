/*
 * Rethrows the exception being handled so that its type picks the log text; outside a handler, the
 * rethrow would end the process.
 */
#include "platform/engine/GuardedCall.h"

#include <exception>

#include "platform/engine/Log.h"

namespace engine::detail {

void LogCurrentFailure(std::string_view what, std::string_view unknown) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + std::string(unknown));
    }
}

}  // namespace engine::detail
