#pragma once

#include "ai/clients/AIProvider.h"

/// A provider, its endpoint and its model, as the teacher chose or typed them.
/// An address that cannot be formed is a `ScenarioError`.
struct AIConfiguration
{
    /// The provider that the text names; a compatible service when it names none.
    [[nodiscard]] AIProvider kind() const;

    /// Names the provider and the endpoint: the account of their API key, and the owner of a list of models.
    [[nodiscard]] QString accountTag() const;

    /// HTTPS anywhere, or HTTP on this computer.
    [[nodiscard]] QUrl baseURL() const;

    /// The base address followed by a relative path.
    [[nodiscard]] QUrl url(const QString &path) const;

    [[nodiscard]] QUrl requestURL() const;
    [[nodiscard]] QUrl modelsURL() const;

    /// Whether a request can be sent.
    [[nodiscard]] bool isReady() const;

    /// Whether the base address points at this computer.
    [[nodiscard]] bool isOnThisMac() const;

    bool operator==(const AIConfiguration &) const = default;

    /// A raw value, kept as text so that an unknown one survives.
    QString provider;
    QString endpoint;
    QString model;
};
