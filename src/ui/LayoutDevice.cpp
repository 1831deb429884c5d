/*
 * Answers a text layout's questions about its paint device on behalf of a view: the two logical
 * resolutions come from copies taken by `refresh`, the rest is asked of the view each time. The
 * view is not owned and must outlive its use here.
 */
#include "ui/LayoutDevice.h"

#include <QWidget>

LayoutDevice::LayoutDevice(const QWidget *view)
    : m_view(view)
{
    refresh();
}

void LayoutDevice::refresh()
{
    m_dpiX = m_view->logicalDpiX();
    m_dpiY = m_view->logicalDpiY();
}

int LayoutDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmDpiX:
        return m_dpiX;
    case PdmDpiY:
        return m_dpiY;
    case PdmWidth:
        return m_view->width();
    case PdmHeight:
        return m_view->height();
    case PdmWidthMM:
        return m_view->widthMM();
    case PdmHeightMM:
        return m_view->heightMM();
    case PdmNumColors:
        return m_view->colorCount();
    case PdmDepth:
        return m_view->depth();
    case PdmPhysicalDpiX:
        return m_view->physicalDpiX();
    case PdmPhysicalDpiY:
        return m_view->physicalDpiY();
    case PdmDevicePixelRatio:
        return int(m_view->devicePixelRatio());
    case PdmDevicePixelRatioScaled:
        // Qt reads this ratio as a scaled integer, so that 1.5 keeps the fraction that the case
        // above drops.
        return int(m_view->devicePixelRatio() * devicePixelRatioFScale());
    }
    return 0;
}
