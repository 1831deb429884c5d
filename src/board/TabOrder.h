#pragma once

#include <QWidgetList>

/// The order in which Tab visits widgets that were not built in reading order.
namespace TabOrder {

/// Makes Tab go from `first` through the controls of each of `parts`, in the order of their layouts.
void chain(QWidget *first, const QWidgetList &parts);

}
