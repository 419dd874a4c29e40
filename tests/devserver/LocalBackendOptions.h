// The local web-service backend as tests and benchmarks start it: free loopback ports for both
// listeners, its data in the given folder, a cheap password hash so that logins are quick, and
// the public half of the tests' own store key, whose private half signs the tests' receipts, and a
// seeded lottery.
#pragma once

#include <filesystem>

#include "devserver/webservice/WebServiceServer.h"
#include "platform/services/StoreSignature.h"

namespace testing_support {

// One pair per test process.
inline const platform::StoreSignature::KeyPair& TestStoreKeys() {
    static const platform::StoreSignature::KeyPair keys = platform::StoreSignature::Generate();
    return keys;
}

inline devserver::WebServiceOptions LocalBackendOptions(const std::filesystem::path& dataDir) {
    devserver::WebServiceOptions options;
    options.port = 0;
    options.httpPort = 0;
    options.dataDir = dataDir;
    options.passwordIterations = 1000;
    options.storePublicKeyPem = TestStoreKeys().publicPem;
    options.lottery.randomSeed = 7;
    return options;
}

}  // namespace testing_support
