/*
 * Signs JSON web tokens with an RSA key made in the constructor, and gives out its public half as
 * a JSON web key. Both that key and the usual header carry the same `kid`, by which a verifier
 * matches them.
 */
#include "support/TokenSigner.h"

#include "core/JSON.h"
#include "platform/Base64URL.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

namespace {

constexpr auto keyID = "key-1";

unsigned char *bytesOf(QByteArray &data)
{
    return reinterpret_cast<unsigned char *>(data.data());
}

QString parameter(const EVP_PKEY *key, const char *name)
{
    BIGNUM *number = nullptr;
    EVP_PKEY_get_bn_param(key, name, &number);
    // The bytes are big-endian without leading zeros, as a JSON web key wants them: the exponent
    // 65537 becomes 01 00 01, then "AQAB".
    QByteArray bytes(BN_num_bytes(number), 0);
    BN_bn2bin(number, bytesOf(bytes));
    BN_free(number);
    return Base64URL::encode(bytes);
}

}

TokenSigner::TokenSigner(int bits)
    : m_key(EVP_RSA_gen(bits), EVP_PKEY_free)
{
}

JSONObject TokenSigner::publicKey() const
{
    return {{"kid", keyID},
            {"kty", "RSA"},
            {"n", parameter(m_key.get(), OSSL_PKEY_PARAM_RSA_N)},
            {"e", parameter(m_key.get(), OSSL_PKEY_PARAM_RSA_E)}};
}

JSONObject TokenSigner::usualHeader()
{
    return {{"alg", "RS256"}, {"kid", keyID}};
}

QString TokenSigner::sign(const JSONValue &claims, const JSONObject &header) const
{
    QByteArray message = Base64URL::encode(JSON::compact(header)) + '.' + Base64URL::encode(JSON::compact(claims));
    QByteArray signature(EVP_PKEY_get_size(m_key.get()), 0);
    // It goes in as the room available and comes out as the length written; for RSA both are the
    // key's size, 256 bytes for 2048 bits.
    size_t length = signature.size();
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    EVP_DigestSignInit(context, nullptr, EVP_sha256(), nullptr, m_key.get());
    EVP_DigestSign(context, bytesOf(signature), &length, bytesOf(message), message.size());
    EVP_MD_CTX_free(context);
    return message + '.' + Base64URL::encode(signature);
}
