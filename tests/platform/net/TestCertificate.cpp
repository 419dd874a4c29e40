/*
 * Builds a small certificate chain in memory with OpenSSL: a self-signed authority, then a server
 * certificate signed by it, both written out as PEM text. Make runs once behind Get, so the server
 * and the client's trust settings work from the same authority. Owned pointers free the OpenSSL
 * objects on each path, including when a step throws.
 */
#include "TestCertificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace nettest {
namespace {

struct Free {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
};
template <class T>
using Owned = std::unique_ptr<T, Free>;

Owned<EVP_PKEY> MakeKey() {
    Owned<EVP_PKEY> key(EVP_EC_gen("P-256"));
    if (!key)
        throw std::runtime_error("key generation failed");
    return key;
}

// X509_add_ext stores a copy, so the extension made here is freed here; the position -1 appends
// it.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        throw std::runtime_error("extension failed");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

Owned<X509> MakeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                     long serial, bool isCa) {
    Owned<X509> cert(X509_new());
    // The field counts from zero, so 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Valid from an hour ago, which tolerates small clock differences, until 7 days ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7 * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // Without an issuer the certificate names itself, so the common name must be in place before
    // this line copies it.
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    X509* issuerCert = issuer ? issuer : cert.get();
    if (isCa) {
        AddExtension(cert.get(), issuerCert, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert.get(), issuerCert, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), issuerCert, NID_subject_alt_name, "DNS:localhost");
        AddExtension(cert.get(), issuerCert, NID_ext_key_usage, "serverAuth");
    }
    // Signing comes last because the signature covers the fields and extensions set above.
    if (!X509_sign(cert.get(), issuerKey, EVP_sha256()))
        throw std::runtime_error("sign failed");
    return cert;
}

std::string ToPem(X509* cert) {
    Owned<BIO> bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), cert);
    char* data = nullptr;
    // The pointer refers to memory that the BIO owns, so the text is copied into the string before
    // the BIO is freed.
    long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

std::string ToPem(EVP_PKEY* key) {
    Owned<BIO> bio(BIO_new(BIO_s_mem()));
    // No cipher is given, so the key is written unencrypted and loads without a password.
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

TestCertificate Make() {
    auto caKey = MakeKey();
    auto ca = MakeCert(caKey.get(), "krvo test authority", nullptr, caKey.get(), 1, true);
    auto leafKey = MakeKey();
    auto leaf = MakeCert(leafKey.get(), "localhost", ca.get(), caKey.get(), 2, false);
    TestCertificate out;
    out.caPem = ToPem(ca.get());
    out.serverPem = ToPem(leaf.get()) + out.caPem;
    out.keyPem = ToPem(leafKey.get());
    return out;
}

}  // namespace

const TestCertificate& TestCertificate::Get() {
    // Initialised once even when threads race. That matters because the server calls this on its
    // I/O thread and tests call it on theirs, and two separate authorities would not match.
    static const TestCertificate made = Make();
    return made;
}

}  // namespace nettest
