/*
 * Answers from the source when one is set, otherwise from WebserviceManager. Nothing is cached, so
 * each call asks again.
 */
#include "ui/state/ServiceReadiness.h"

#include <utility>

#include "backend/WebserviceManager.h"

namespace krvo {
namespace {

std::function<bool()>& Source() {
    static std::function<bool()> source;
    return source;
}

}  // namespace

bool ServiceReadiness::IsInitService() {
    if (Source()) {
        return Source()();
    }
    return WebserviceManager::IsInitServiceLoaded();
}

void ServiceReadiness::SetSource(std::function<bool()> source) {
    Source() = std::move(source);
}

}  // namespace krvo
