// Whether the web-service layer has loaded the services play needs, for the UI parts that wait
// for it (the app's popup queue, the home level box). Reads the registry when one exists and
// never makes one. Main thread only.
#pragma once

#include <functional>

namespace krvo {

class ServiceReadiness {
public:
    [[nodiscard]] static bool IsInitService();
    // Replaces the registry as the answer (tests); an empty source restores it.
    static void SetSource(std::function<bool()> source);
};

}  // namespace krvo
