#pragma once

#include "core/JSONValue.h"

#include <memory>

struct evp_pkey_st;

/// An RSA key, made at start, that really signs JSON web tokens.
class TokenSigner
{
public:
    explicit TokenSigner(int bits = 2048);

    /// The public half, as a key set lists it.
    [[nodiscard]] JSONObject publicKey() const;

    [[nodiscard]] static JSONObject usualHeader();
    [[nodiscard]] QString sign(const JSONValue &claims, const JSONObject &header = usualHeader()) const;

private:
    std::shared_ptr<evp_pkey_st> m_key;
};
