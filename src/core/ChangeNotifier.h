#pragma once

#include <QObject>

/// The owner of some state, as its bindings see it: something that says when the state has changed.
class ChangeNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void changed();
};
