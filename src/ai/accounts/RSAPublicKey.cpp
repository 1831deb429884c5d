/*
 * Verifies RSA signatures with OpenSSL. The key is rebuilt from its two numbers at each check, and
 * a failure at any step ends as a null key or a false result.
 */
#include "ai/accounts/RSAPublicKey.h"

#include <QScopeGuard>

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

namespace {

// Pairs a pointer with its OpenSSL free function. The deleter is not called on null, so a failed
// allocation can be wrapped and tested later.
template <typename T>
using Owned = std::unique_ptr<T, void (*)(T *)>;

const unsigned char *bytesOf(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

Owned<BIGNUM> number(const QByteArray &bigEndian)
{
    // The null third argument makes OpenSSL allocate the number. The bytes 01 00 01 give 65537.
    return {BN_bin2bn(bytesOf(bigEndian), int(bigEndian.size()), nullptr), BN_free};
}

/// Null when OpenSSL refuses the numbers.
Owned<EVP_PKEY> imported(const RSAPublicKey &numbers)
{
    const Owned<BIGNUM> modulus = number(numbers.modulus);
    const Owned<BIGNUM> exponent = number(numbers.exponent);
    const Owned<OSSL_PARAM_BLD> builder(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
    const Owned<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);

    // Stays null unless the import succeeds, and that is how the caller learns of a refusal.
    EVP_PKEY *key = nullptr;
    if (modulus && exponent && builder && context
        && OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get()) == 1
        && OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get()) == 1) {
        // The builder refers to both numbers without copying them, so they must outlive this call.
        const Owned<OSSL_PARAM> parameters(OSSL_PARAM_BLD_to_param(builder.get()), OSSL_PARAM_free);
        if (parameters && EVP_PKEY_fromdata_init(context.get()) == 1)
            EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, parameters.get());
    }
    return {key, EVP_PKEY_free};
}

}

bool RSAPublicKey::hasSigned(const QByteArray &message, const QByteArray &signature) const
{
    // An error left in OpenSSL's queue would be blamed on the next TLS exchange of this thread.
    const auto forgetErrors = qScopeGuard(ERR_clear_error);
    const Owned<EVP_PKEY> key = imported(*this);
    const Owned<EVP_MD_CTX> digest(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Compared with 1 because OpenSSL also reports errors as negative values, which would count as
    // true. With no padding chosen, an RSA key uses PKCS #1 v1.5.
    return key && digest && EVP_DigestVerifyInit(digest.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1
           && EVP_DigestVerify(digest.get(), bytesOf(signature), signature.size(), bytesOf(message), message.size())
                  == 1;
}
