#pragma once

#include <QString>

class QWidget;

/// What stands where a feature that this version lacks would be shown.
namespace Placeholder {

[[nodiscard]] QWidget *make(const QString &feature, const QString &icon);

void openSheet(const QString &feature, const QString &icon, QWidget *opener);

}
