// The analytics service's start-up call. Main thread only.
// LocalAnalytics is the stand-in: it writes "Analytics started" on its first start-up and counts
// every call, so that repeated start-ups show in tests without repeated log lines.
#pragma once

#include <cstddef>

namespace platform {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void Initialize() = 0;
};

class LocalAnalytics final : public IAnalytics {
public:
    void Initialize() override;
    [[nodiscard]] size_t InitializeCount() const { return _initializeCount; }
    [[nodiscard]] bool IsStarted() const { return _initializeCount > 0; }

private:
    size_t _initializeCount = 0;
};

}  // namespace platform
