#pragma once

#include "core/UserError.h"

/// A JSON-RPC error that an agent answered. Its own message, in English, is left out.
class ACPRemoteError : public UserError
{
public:
    static constexpr qint64 authenticationRequired = -32000;
    static constexpr qint64 internalError = -32603;

    ACPRemoteError(qint64 code, const QString &service)
        : UserError(description(code, service))
    {
    }

private:
    static QString description(qint64 code, const QString &service)
    {
        if (code == authenticationRequired)
            return "Connectez votre compte dans les réglages de l’assistant (" + service + ").";
        return service + " a refusé la demande (code " + QString::number(code)
               + "). Vérifiez votre connexion, votre quota et la version de l’outil.";
    }
};
