#pragma once

#include <QPaintDevice>

class QWidget;

/// A view, as a text document's layout sees it. For each line that a change moves, which in a long text is every
/// line after the change, the layout asks for the resolution, and the view's own answer looks for its screen each
/// time: this one keeps the answer until `refresh`.
class LayoutDevice : public QPaintDevice
{
public:
    explicit LayoutDevice(const QWidget *view);

    /// To be called at the view's events, which come before any change of its screen reaches the layout.
    void refresh();

    [[nodiscard]] QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    [[nodiscard]] int metric(PaintDeviceMetric metric) const override;

private:
    const QWidget *m_view;
    int m_dpiX = 0;
    int m_dpiY = 0;
};
