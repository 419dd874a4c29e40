// The local web-service backend as tests and benchmarks start it: free loopback ports for both
// listeners, its data in the given folder, and a cheap password hash so that logins are quick.
#pragma once

#include <filesystem>

#include "devserver/webservice/WebServiceServer.h"

namespace testing_support {

inline devserver::WebServiceOptions LocalBackendOptions(const std::filesystem::path& dataDir) {
    devserver::WebServiceOptions options;
    options.port = 0;
    options.httpPort = 0;
    options.dataDir = dataDir;
    options.passwordIterations = 1000;
    return options;
}

}  // namespace testing_support
