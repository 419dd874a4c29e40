/*
 * Makes Ed25519 key pairs, signs text and checks signatures through OpenSSL. Keys enter and leave
 * as PEM text through memory BIOs, and both Sign and Verify turn that text back into a key with
 * ReadKey on each call, so nothing is kept between calls. The smart pointers free OpenSSL's
 * objects on each way out, thrown exceptions included.
 */
#include "platform/services/StoreSignature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct MdFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Bio = std::unique_ptr<BIO, BioFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdFree>;

// The BIO reads straight from the caller's memory without copying it, so the text must outlive the
// BIO.
Bio ReadBio(std::string_view text) {
    return Bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

std::string BioText(BIO* bio) {
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(size));
}

// Null stands for failure: text that does not parse, or a key of another algorithm such as RSA.
// Sign turns that into an exception, Verify into false.
Key ReadKey(std::string_view pem, bool isPrivate) {
    Bio bio = ReadBio(pem);
    if (!bio)
        return nullptr;
    Key key(isPrivate ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                      : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (key && EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        return nullptr;
    return key;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

StoreSignature::KeyPair StoreSignature::Generate() {
    EVP_PKEY* raw = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    if (raw == nullptr)
        throw std::runtime_error("cannot make an Ed25519 key");
    Key key(raw);
    Bio priv(BIO_new(BIO_s_mem()));
    Bio pub(BIO_new(BIO_s_mem()));
    if (!priv || !pub ||
        PEM_write_bio_PrivateKey(priv.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) !=
            1 ||
        PEM_write_bio_PUBKEY(pub.get(), key.get()) != 1)
        throw std::runtime_error("cannot write an Ed25519 key");
    return KeyPair{BioText(priv.get()), BioText(pub.get())};
}

// Ed25519 hashes internally, so the digest argument stays null and the data goes through the
// one-shot call. The result is 64 bytes, written as 128 hex digits.
std::string StoreSignature::Sign(std::string_view privatePem, std::string_view data) {
    Key key = ReadKey(privatePem, true);
    if (!key)
        throw std::runtime_error("not an Ed25519 private key");
    MdCtx ctx(EVP_MD_CTX_new());
    std::vector<unsigned char> signature(64);
    size_t length = signature.size();
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), signature.data(), &length,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1)
        throw std::runtime_error("cannot sign");
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        hex.push_back(DIGITS[signature[i] >> 4]);
        hex.push_back(DIGITS[signature[i] & 0xF]);
    }
    return hex;
}

bool StoreSignature::Verify(std::string_view publicPem, std::string_view data,
                            std::string_view signatureHex) {
    // 64 bytes at two digits each; checking the length first keeps the indexing in the loop within
    // the text.
    if (signatureHex.size() != 128)
        return false;
    std::vector<unsigned char> signature(64);
    for (size_t i = 0; i < signature.size(); ++i) {
        int high = HexValue(signatureHex[2 * i]);
        int low = HexValue(signatureHex[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        // The digits "a7" give 10 * 16 + 7 = 167. HexValue takes capitals too, so "A7" is the same
        // byte, although Sign writes lower case.
        signature[i] = static_cast<unsigned char>(high * 16 + low);
    }
    Key key = ReadKey(publicPem, false);
    if (!key)
        return false;
    MdCtx ctx(EVP_MD_CTX_new());
    return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(ctx.get(), signature.data(), signature.size(),
                            reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
}

}  // namespace platform
