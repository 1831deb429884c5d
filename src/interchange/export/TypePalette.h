#pragma once

#include <QString>

/// The colours of a learning type in a printed document, each as "RRGGBB".
struct TypePalette
{
    QString accent;
    QString tint; ///< Behind text.
    QString wash; ///< Paler still.
    QString deep; ///< For text on the tint.

    [[nodiscard]] static TypePalette of(const QString &type);
};
