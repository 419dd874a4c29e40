/*
 * Lends out one process-wide record, built on demand; setting null makes the next Instance() build
 * fresh defaults.
 */
#include "backend/QorvexSetting.h"

namespace krvo {

std::shared_ptr<QorvexSetting> QorvexSetting::Instance() {
    if (!_instance)
        _instance = std::make_shared<QorvexSetting>();
    return _instance;
}

void QorvexSetting::SetInstance(std::shared_ptr<QorvexSetting> settings) {
    _instance = std::move(settings);
}

}  // namespace krvo
