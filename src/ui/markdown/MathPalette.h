#pragma once

#include <QList>
#include <QString>

struct MathTemplate
{
    QString label;
    QString code; ///< LaTeX.
};

/// The ready-made formulas of the formula assistant.
namespace MathPalette {

struct Category
{
    QString name;
    QList<MathTemplate> items;
};

[[nodiscard]] const QList<Category> &categories();

}
