#pragma once

#include <QPainter>

/// What a button shows: a title, a symbol (see `Icons`), or the symbol before the title.
struct ActionLabel
{
    QString title;
    QString icon;

    [[nodiscard]] int width(const QFont &font) const;

    /// Centred in `rect`, in the painter's font; the title ends in "…" when it lacks room.
    void paint(QPainter &painter, const QRect &rect, const QColor &color) const;
};
