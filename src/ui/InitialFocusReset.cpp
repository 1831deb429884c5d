#include "ui/InitialFocusReset.h"

namespace {

class FirstActivation : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *window, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            static_cast<QWidget *>(window)->setFocus();
            window->removeEventFilter(this);
        }
        return false;
    }
};

}

void InitialFocusReset::apply(QWidget *window)
{
    // With no focus widget at all, Qt would pick one at every activation: the window itself takes that place.
    if (window == QApplication::activeWindow())
        window->setFocus();
    else
        window->installEventFilter(new FirstActivation(window));
}
