#pragma once

#include "core/Binding.h"
#include "ui/HoverButton.h"

/// A titled row with a chevron, which opens and closes what follows it. Showing that is up to the caller.
class Disclosure : public HoverButton
{
    Q_OBJECT

public:
    Disclosure(const QString &title, const Binding<bool> &isOpen, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintFace(QPainter &painter) override;
};
