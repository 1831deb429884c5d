#pragma once

#include "core/Binding.h"

#include <QDialog>

/// A dialog over one window, which it blocks while the others stay usable. Make it with `new` and call
/// `open()`: it deletes itself once closed, and Escape closes it.
///
/// It belongs to the window of `opener`, so it outlives a card that goes away meanwhile.
class Sheet : public QDialog
{
    Q_OBJECT

public:
    Sheet(const QString &title, QWidget *opener);

    /// A sheet opens in the middle of its window, and whole on the screen, even one larger than a small screen.
    void setVisible(bool visible) override;

protected:
    /// One that grows, as a proposal or a list comes, stays whole on the screen: its buttons stay within reach.
    void resizeEvent(QResizeEvent *event) override;

    /// The sheet opens at its ideal size, or smaller where the window or the screen lacks room.
    void setSizes(QSize minimum, QSize ideal);

    /// For a sheet that edits a moment or an activity: once an undo or a merge has taken it away, whatever
    /// the teacher did next would go nowhere. A sheet that is open over this one is left to say so itself.
    template <typename Record>
    void closeWhenGone(const Binding<Record> &item)
    {
        connect(item.notifier(), &ChangeNotifier::changed, this, [this, item] {
            if (item.get() == Record() && !findChild<Sheet *>())
                close();
        });
    }

private:
    void lendUndo();
};
