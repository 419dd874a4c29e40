// A certificate authority and a server certificate for "localhost", made at test time with
// OpenSSL, so no key material is kept in the tree.
#pragma once

#include <string>

namespace nettest {

struct TestCertificate {
    std::string caPem;      // trust this to accept the server
    std::string serverPem;  // server certificate chain (leaf then CA)
    std::string keyPem;     // server private key

    // Leaf names: DNS "localhost" only, so "127.0.0.1" fails host-name verification.
    static const TestCertificate& Get();
};

}  // namespace nettest
