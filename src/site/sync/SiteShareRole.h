#pragma once

#include <QString>

#include <optional>

/// What someone may do with a design: the owner does everything, an editor also saves, a viewer only reads.
class SiteShareRole
{
public:
    enum Case { Owner, Editor, Viewer };

    constexpr SiteShareRole(Case value = Owner)
        : m_case(value)
    {
    }

    constexpr operator Case() const { return m_case; }

    [[nodiscard]] static std::optional<SiteShareRole> fromRawValue(const QString &text);
    [[nodiscard]] QString rawValue() const;

    /// Whether a design on which the teacher has this role, as the site gives it, is someone else's shared with
    /// them. Case matters, and no role means the teacher's own.
    [[nodiscard]] static bool isSharedWithMe(const std::optional<QString> &role);

private:
    Case m_case;
};
