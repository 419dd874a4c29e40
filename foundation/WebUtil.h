// Fetches a text over HTTP(S) with a 5 s limit. Main thread only; the callback runs on the main
// thread (through engine::MainThread) once the fetch ends.
#pragma once

#include <functional>
#include <string>

namespace krvo {

class WebUtil {
public:
    static constexpr int TIME_OUT_MS = 5000;

    // callback(ok, text): ok is false after a network error or an HTTP error status (400 and
    // above), each logged; text is whatever body was received, also on error.
    static void GetText(const std::string& url,
                        std::function<void(bool, const std::string&)> callback);
};

}  // namespace krvo
